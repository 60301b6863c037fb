#pragma once

// What the tests expect of the system they run on: its own words for the file failures they
// cause, and what its file system can hold. The one place where the tests tell Linux and Windows
// apart; the program itself does it in its <name>_linux.cpp and <name>_windows.cpp files.

#include <QString>

namespace wallcalc
{

enum class FileFailure {
    Missing,        // opening a file that is not there
    FolderAsFile,   // opening a folder as a file
    FolderInTheWay, // saving where a folder stands
    MissingFolder,  // saving into a folder that is not there
    FileAsFolder,   // saving into a "folder" that is a file
};

// The reason a message gives after the file's name, as the system words it (SystemFacts.cpp).
QString SystemReason(FileFailure failure);

#ifdef Q_OS_WIN
// Names differing only in letter case name one file; " < > : | ? * cannot stand in a name; a link made by
// QFile::link is a shortcut, an ordinary file; no program but Windows' own can be run; "\\"
// separates folders; a file a program holds open cannot be removed.
constexpr bool kNamesIgnoreCase = true;
constexpr bool kReservedCharactersInNames = false;
constexpr bool kSymbolicLinks = false;
constexpr bool kLinuxTools = false; // unzip, pdftotext
constexpr bool kBackslashSeparates = true;
constexpr bool kOpenFilesRemovable = false;
#else
constexpr bool kNamesIgnoreCase = false;
constexpr bool kReservedCharactersInNames = true;
constexpr bool kSymbolicLinks = true;
constexpr bool kLinuxTools = true;
constexpr bool kBackslashSeparates = false;
constexpr bool kOpenFilesRemovable = true;
#endif

} // namespace wallcalc
