#pragma once

#include "common/ProgramWindows.h"

// The materials editor: one row of boxes per line of materials.txt.
class TFDataBase : public ProgramWindow
{
    Q_OBJECT
public:
    explicit TFDataBase(QWidget *owner);

    const QString &dataFolder() const { return m_dataFolder; }

private:
    void FormCreate();

    QString m_dataFolder;
};
