#pragma once

#include <QString>

namespace wallcalc
{

// Where catalogues and saved walls live, and what a newly made folder starts with.
// Paths use "/" throughout.
struct DataFolderPlace final {
    QString folder;
    // An installed program's starter data, copied into `folder` when the program makes it;
    // empty for a program run from its build tree.
    QString starterData;
};

// The rule, from the program's own folder and the environment:
// - an installed program, recognised by its starter data installed beside it
//   (<program folder>/../share/wallcalc/examples), keeps its data in $XDG_DATA_HOME/wallcalc,
//   by default (unset, empty or not absolute) <home>/.local/share/wallcalc;
// - a program run from its build tree keeps it in "data" beside the executable.
DataFolderPlace ChooseDataFolder(const QString &programFolder, const QString &xdgDataHome, const QString &home);

// The rule on Windows, from the program's own folder, %LOCALAPPDATA% and the home folder:
// - an installed program, recognised by its starter data installed beside it
//   (<program folder>/examples), keeps its data in %LOCALAPPDATA%/wallcalc, by default (unset,
//   empty or not absolute) <home>/AppData/Local/wallcalc;
// - a portable copy, run from a folder without starter data, keeps it in "data" beside the
//   executable.
DataFolderPlace ChooseWindowsDataFolder(const QString &programFolder, const QString &localAppData, const QString &home);

// This program's place: the system's rule applied to the running executable and environment
// (DataFolder_linux.cpp, DataFolder_windows.cpp).
DataFolderPlace ProgramDataFolder();

// ProgramDataFolder().folder
QString DataFolder();

// Makes `place.folder` exist. True when it is a folder now; an existing folder is left exactly
// as it is. Without starter data only the last level is made (its parent must exist). With
// starter data the missing parents are made too, and the program that made the folder copies
// the starter files into it (readable and writable by the user); a starter file that cannot be
// copied is left out, the folder still serves.
bool CreateDataFolder(const DataFolderPlace &place);

} // namespace wallcalc
