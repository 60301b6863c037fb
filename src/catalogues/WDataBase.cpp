/*
 * Sets up the works price window and, inside RunGuarded, stores the folder returned by
 * EnsureDataFolder, which dataFolder() then hands out.
 */
#include "catalogues/WDataBase.h"

#include "common/ErrorBox.h"
#include "shell/EnsureDataFolder.h"

TWDataBase::TWDataBase(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Стоимость работ"), QSize(792, 566), QSize(792, 566),
                    Placement::CentreOverOwnerOnce)
{
    setObjectName(QStringLiteral("WDataBase"));
    RunGuarded([this] { FormCreate(); });
}

void TWDataBase::FormCreate()
{
    m_dataFolder = EnsureDataFolder();
}
