#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QApplication;
class QWindow;

// Application-wide settings every window relies on: the title and the UI font
// (Tahoma at 11 px, with metric-compatible stand-ins where it is not installed).
void SetUpApplication(QApplication &application);

// The program's own windows (start window, editors, calculator, viewers). Only these
// count as "another window of the program" when an editor loses activation; message
// boxes and file dialogs do not.
void RegisterProgramWindow(QWidget *widget);
bool IsProgramWindow(const QWindow *window);

// A top-level window owned by the start window: it stays in front of it, has no task-bar
// entry of its own, and closing it only hides it.
class ProgramWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { CentreOverOwnerOnce, TopLeftOfScreen };

    ProgramWindow(QWidget *owner, const QString &caption, QSize clientSize, QSize minimumClientSize,
                  Placement placement, Qt::WindowFlags extraFlags = {});

protected:
    void showEvent(QShowEvent *event) override;

private:
    Placement m_placement;
    bool m_placed = false;
};

// The natural heights of the controls at the UI font.
inline constexpr int kEditHeight = 21;
inline constexpr int kCheckBoxHeight = 17;
inline constexpr int kButtonHeight = 25;
