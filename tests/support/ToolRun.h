#pragma once

// A command-line program run as a user runs it, for the report tool's tests: its exit status and
// what it wrote to standard output and standard error.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace wallcalc
{

struct ToolRun final {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolRun RunProgram(const QString &program, const QStringList &arguments,
                          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return ToolRun{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace wallcalc
