#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace wallcalc
{

// The one set of rules for the text files the program reads and writes (catalogues and
// wall files).
//
// Reading: a byte-order mark picks the encoding (FF FE UTF-16 LE, FE FF UTF-16 BE,
// EF BB BF UTF-8) and is skipped. Without a mark the bytes are UTF-8 when they are valid
// UTF-8, otherwise Windows-1251 (files from Russian Windows systems). A NUL character ends
// the text. CR LF, a lone CR and a lone LF each end a line; a break at the very end adds
// no empty line. Lines come back untrimmed.
QString DecodeText(const QByteArray &bytes);
QStringList SplitLines(const QString &text);
QStringList DecodeTextLines(const QByteArray &bytes);

// Reads a whole file (ReadFileBytes, core/io/SystemFile.h) and its lines; throws FileOpenError
// with the system's reason.
QStringList ReadTextLines(const QString &path);

// Writing: UTF-8 with the mark EF BB BF and CR LF after every line, the last one too.
QByteArray EncodeTextLines(const QStringList &lines);

// Replaces the file atomically: afterwards it holds the new content completely or is
// exactly as it was, and no temporary file is left. Works for every name the file system
// takes. Throws FileCreateError with the system's reason for the step that failed (opening,
// writing, syncing or putting the file in place: "No space left on device", "File name too
// long", "Read-only file system").
void WriteTextLines(const QString &path, const QStringList &lines);

// Writes raw bytes with the same atomic replacement and error (used for pictures too).
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

// The same replacement for a library that writes a file itself, by its name: `write` fills the
// file named `fileName` (an empty hidden file beside `path`, named in the system's 8-bit
// encoding: ReplacementFile::nameForLibrary) and
// throws WallError when it cannot; the old file is then as it was and the temporary file gone.
void WriteFileAtomicallyByName(const QString &path, const std::function<void(const QByteArray &fileName)> &write);

// A save's temporary file is named ".wallcalc-<1 to 8 lowercase hex digits>.tmp"; this is the
// name for a number. It is short whatever the target's name (a name near the 255-byte limit
// leaves no room for a suffix), hidden on Linux, and never a ".txt" the program would read.
QString SaveTemporaryName(quint32 number);

// A save's temporary file is named ".wallcalc-<1 to 8 lowercase hex digits>.tmp". A program
// killed between making it and putting it in place leaves it behind; this removes such leftovers
// from `folder`: regular files of exactly that name, and nothing else (no other hidden file, no
// folder or link of that name, nothing inside sub-folders). Call it only while no other program
// may be saving into the folder. Returns the names removed, sorted.
QStringList RemoveSaveLeftovers(const QString &folder);

} // namespace wallcalc
