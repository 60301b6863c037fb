#include "viewer/View.h"

// Outer size at least 210 x 297: a client area of 202 x 263 with the frame.
TView::TView(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Просмотр"), QSize(202, 263), QSize(202, 263),
                    Placement::TopLeftOfScreen, Qt::WindowStaysOnTopHint)
{
}
