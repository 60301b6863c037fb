// The process the kill test kills: saves a large catalogue, wall or house file once, the way the
// program saves it, and says on standard output when the save starts and ends.
//
//   killsave_child catalogue|wall|house PATH LINES

#include "KillSaveContent.h"

#include "core/io/CatalogueFile.h"
#include "core/io/HouseFile.h"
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
    const KillSaveKind kind = KillSaveKindNamed(arguments.at(1));
    const QStringList lines = KillSaveLines(kind, true, arguments.at(3).toInt());
    // The house is read from its lines before the save begins, as the program holds it.
    const House house = kind == KillSaveKind::House ? HouseFromLines(lines) : House{};
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    if (kind == KillSaveKind::Catalogue)
        SaveCatalogueLines(arguments.at(2), lines);
    else if (kind == KillSaveKind::House)
        WriteHouseFile(arguments.at(2), house);
    else
        WriteWallFile(arguments.at(2), lines);
    std::fputs("saved\n", stdout);
    std::fflush(stdout);
    return 0;
}
