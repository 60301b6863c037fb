// The process the kill test kills: saves a large catalogue or wall file once, the way the
// program saves it, and says on standard output when the save starts and ends.
//
//   killsave_child catalogue|wall PATH LINES

#include "KillSaveContent.h"

#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"

#include <QCoreApplication>

#include <cstdio>

using namespace wallcalc;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const bool catalogue = arguments.at(1) == QStringLiteral("catalogue");
    const QStringList lines = KillSaveLines(catalogue, true, arguments.at(3).toInt());
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    if (catalogue)
        SaveCatalogueLines(arguments.at(2), lines);
    else
        WriteWallFile(arguments.at(2), lines);
    std::fputs("saved\n", stdout);
    std::fflush(stdout);
    return 0;
}
