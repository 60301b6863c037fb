#include "core/io/DataFolder.h"
#include "core/io/TextFile.h"
#include "ui/app/ProgramClaim.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/app/WindowSystem.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QApplication>

#include <cstdio>
#include <memory>

using namespace wallcalc;

namespace
{

// The last line of defence: an error that escapes a handler is reported like any other
// and never crosses the event loop.
class WallApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        bool handled = false;
        RunGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    const QString noDisplay = MissingDisplayReason();
    if (!noDisplay.isEmpty()) {
        std::fputs((QStringLiteral("wallcalc: ") + noDisplay + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return 1;
    }
    ChooseWindowSystemOptions();
    WallApplication application(argc, argv);
    // One program per data folder: a later start brings the running one to the front and ends
    // here, before it has read or shown anything.
    const DataFolderPlace dataFolder = ProgramDataFolder();
    ProgramClaim claim(dataFolder);
    const ProgramClaim::Outcome claimed = claim.claim();
    if (claimed == ProgramClaim::Outcome::HandedOver)
        return 0;
    // Held: no other program, on this computer or another, is in the middle of a save there, so
    // a temporary file in the folder is what a killed save left behind.
    if (claimed == ProgramClaim::Outcome::Claimed)
        RemoveSaveLeftovers(dataFolder.folder);
    SetUpApplication(application);
    // Another computer's program edits the catalogues there: this one says so and ends, since two
    // editors of one catalogue would each overwrite what the other saved.
    if (claimed == ProgramClaim::Outcome::HeldElsewhere) {
        const QString text = claim.heldElsewhereText();
        std::fputs((QStringLiteral("wallcalc: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        ShowError(text);
        return 1;
    }
    std::unique_ptr<ProgramWindowSet> windows;
    RunGuarded([&claim, &windows, &dataFolder] {
        windows = std::make_unique<ProgramWindowSet>(dataFolder);
        StartWindow *start = windows->startWindow();
        QObject::connect(&claim, &ProgramClaim::frontRequested, start, [start] { ShowInFront(start); });
        start->show();
        QApplication::exec();
    });
    windows.reset();
    return 0;
}
