/*
 * Builds the wall window and fetches its data folder through EnsureDataFolder, once at
 * construction and again on shows the program asks for, each time under RunGuarded.
 */
#include "wall/WallC.h"

#include "common/ErrorBox.h"
#include "common/EnsureDataFolder.h"

#include <QShowEvent>

TWallC::TWallC(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Расчет стоимости стены"), QSize(792, 566), QSize(792, 566),
                    Placement::CentreOverOwnerOnce)
{
    setObjectName(QStringLiteral("WallC"));
    RunGuarded([this] { FormCreate(); });
}

void TWallC::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // keep the folder already held.
    if (!event->spontaneous())
        RunGuarded([this] { FormCreate(); });
}

void TWallC::FormCreate()
{
    m_dataFolder = EnsureDataFolder();
}
