#pragma once

// How the report tool speaks: its output, its failures and its exit statuses.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace wallcalc::report
{

constexpr int kDone = 0;
constexpr int kFailed = 1; // a wall not read or calculated, an output file not saved
constexpr int kUsage = 2;  // wrong usage

// Writes `bytes` as they are and flushes (on Windows, a console window gets them as text).
void Print(FILE *stream, const QByteArray &bytes);

// --data's help lines: where the program keeps its data on this system.
QStringList DataFolderHelp();

// Whether `path` ends in `extension` (".pdf"), letter case ignored: how an output's kind is told.
bool HasExtension(const QString &path, const char *extension);

// A failure on standard error, worded as the program's error box words it; kFailed.
int Failure(const QString &message);
// The failure the exception being handled stands for; kFailed.
int CurrentFailure();

// "wallcalc-report: <problem>" and the usage text on standard error; kUsage.
int UsageError(const QString &problem);
// The usage text UsageError shows, set once by main from the modes it runs.
void SetUsageText(const QString &text);

} // namespace wallcalc::report
