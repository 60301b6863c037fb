#pragma once

#include "common/ProgramWindows.h"

// A zoomable viewer for one report page.
class TView : public ProgramWindow
{
    Q_OBJECT
public:
    explicit TView(QWidget *owner);
};
