/*
 * Sets the application's name and font, keeps a list of its windows, and places a top-level window
 * when it is created or first shown. The list lets a QWindow be traced back to a registered
 * widget.
 */
#include "common/ProgramWindows.h"

#include "common/ErrorBox.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <vector>

void SetUpApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("wallcalc"));
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("Tahoma"));
    // A size in pixels does not change with the screen's DPI, which the fixed control heights in
    // the header count on.
    font.setPixelSize(11);
    application.setFont(font);
}

namespace {
// QPointer turns null when its widget is destroyed, so a stale entry is skipped by the search
// instead of dangling.
std::vector<QPointer<QWidget>> &Registered()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}
} // namespace

void RegisterProgramWindow(QWidget *widget)
{
    Registered().emplace_back(widget);
}

bool IsProgramWindow(const QWindow *window)
{
    // A widget without a native window yet has a null handle, so a null argument would match it.
    if (window == nullptr)
        return false;
    for (const QPointer<QWidget> &widget : Registered()) {
        if (widget && widget->windowHandle() == window)
            return true;
    }
    return false;
}

ProgramWindow::ProgramWindow(QWidget *owner, const QString &caption, QSize clientSize, QSize minimumClientSize,
                             Placement placement, Qt::WindowFlags extraFlags)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint | extraFlags)
    , m_placement(placement)
{
    setWindowTitle(caption);
    resize(clientSize);
    setMinimumSize(minimumClientSize);
    setAutoFillBackground(true);
    if (placement == Placement::TopLeftOfScreen) {
        move(0, 0);
        m_placed = true;
    }
}

void ProgramWindow::showEvent(QShowEvent *event)
{
    if (!m_placed && m_placement == Placement::CentreOverOwnerOnce) {
        // Set even when there is no owner: later shows leave the window where the user put it.
        m_placed = true;
        if (QWidget *owner = parentWidget()) {
            const QRect area = owner->frameGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QWidget::showEvent(event);
}
