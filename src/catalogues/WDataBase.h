#pragma once

#include "common/ProgramWindows.h"

// The works editor: one row of boxes per line of works.txt.
class TWDataBase : public ProgramWindow
{
    Q_OBJECT
public:
    explicit TWDataBase(QWidget *owner);

    const QString &dataFolder() const { return m_dataFolder; }

private:
    void FormCreate();

    QString m_dataFolder;
};
