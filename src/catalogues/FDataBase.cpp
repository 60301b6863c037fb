#include "catalogues/FDataBase.h"

#include "common/ErrorBox.h"
#include "shell/EnsureDataFolder.h"

// Outer size at least 800 x 600: with the frame that is a client area of 792 x 566.
TFDataBase::TFDataBase(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Стеновые материалы: редактирование"), QSize(792, 566), QSize(792, 566),
                    Placement::CentreOverOwnerOnce)
{
    setObjectName(QStringLiteral("FDataBase"));
    RunGuarded([this] { FormCreate(); });
}

void TFDataBase::FormCreate()
{
    m_dataFolder = EnsureDataFolder();
}
