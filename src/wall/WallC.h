#pragma once

#include "common/ProgramWindows.h"

// The calculator: composes a wall from the catalogues and previews its report page.
class TWallC : public ProgramWindow
{
    Q_OBJECT
public:
    explicit TWallC(QWidget *owner);

    const QString &dataFolder() const { return m_dataFolder; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The show reset: runs when the window is created and every time it is shown.
    void FormCreate();

    QString m_dataFolder;
};
