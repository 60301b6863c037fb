#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QApplication;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWindow;

namespace wallcalc
{

// Application-wide settings every window relies on: the program's name, the UI font (Tahoma at
// 11 px, with metric-compatible stand-ins where it is not installed) and the language (the
// user's choice, else the system's: PreferredLanguage). Window captions stay exactly as each
// window sets them.
void SetUpApplication(QApplication &application);

// The program's own windows (start window, editors, calculator, viewers). Only these
// count as "another window of the program" when an editor loses activation; message
// boxes and file dialogs do not.
void RegisterProgramWindow(QWidget *widget);
bool IsProgramWindow(const QWindow *window);

// Shows a window in front of the others: a minimised one is restored first, then it is raised
// and activated. Every "show that window" command of the program goes through here.
void ShowInFront(QWidget *window);

// An edit box holds any text it is given: the default limit of 32767 characters would cut a
// long catalogue field when it is loaded, and the cut text would be saved.
void LiftLengthLimit(QLineEdit *box);

// A one-line box never holds a line break: of a text pasted, dropped or otherwise put in, only
// what comes before its first line break goes in (CutInsertionAtLineBreak). The text the box
// holds when this is called is left as it is.
void KeepOneLine(QLineEdit *box);

// Cuts every connection from `widget`'s children to it. A widget whose slots read its own members
// calls it from its destructor: the focus leaves its boxes, and they signal, only after that
// destructor, when the widget is no longer whole.
void DisconnectChildren(QWidget *widget);

// Where a window goes (its position as move() takes it) so that its whole frame lies inside
// `area`, the free part of its screen: `wanted` when it fits, otherwise moved in as little as
// needed; a window larger than the area keeps its top left (and title bar) inside. `size` is the
// client area's, `frame` the frame around it. A window manager may take the position for the
// frame's or for the client area's, so room is kept for the title bar either way.
QPoint PlaceInside(QPoint wanted, QSize size, const QMargins &frame, const QRect &area);

// The frame `window` has, or will have once it is shown: its own as the platform knows it; until
// it is first mapped the platform may know none, and `standIn`'s (another top-level window of the
// program) is taken.
QMargins ExpectedFrame(const QWidget *window, const QWidget *standIn);

// When a window that reads the catalogues (an editor, the calculator) first reads them: as it is
// made, or when asked (the program, once its start window is on the screen) or when the window
// is first shown, whichever comes first.
enum class CatalogueReading { AtOnce, WhenAsked };

// A top-level window owned by the start window: its platform window is transient for the
// start window's, so it stays in front of it and has no task-bar entry of its own. Closing
// it only hides it.
class ProgramWindow : public QWidget
{
    Q_OBJECT
public:
    // Centred over the owner, kept inside the owner's screen's free area (PlaceInside).
    enum class Placement { CentreOverOwnerOnce, TopLeftOfScreen };

    ProgramWindow(QWidget *owner, const QString &caption, QSize clientSize, QSize minimumClientSize,
                  Placement placement, Qt::WindowFlags extraFlags = {});

protected:
    void showEvent(QShowEvent *event) override;
    // A new language installed: the window sets its texts again (retranslate).
    void changeEvent(QEvent *event) override;
    // Sets every text the window shows in the language installed. A window calls it once its
    // controls are made and again at every change of language; it builds the texts from the
    // window's state, never from what a control shows.
    virtual void retranslate() {}

private:
    void attachToOwner();

    Placement m_placement;
    bool m_placed = false;
};

// The natural heights of the controls at the UI font.
inline constexpr int kEditHeight = 21;
inline constexpr int kCheckBoxHeight = 17;
inline constexpr int kButtonHeight = 25;
// A one-line label's height: the editors' column captions, the calculator's captions.
inline constexpr int kLabelHeight = 13;

// The windows' sizes as designed: the editors' and the calculator's first and smallest size,
// and the start window's fixed size (its picture's).
inline constexpr QSize kEditingWindowSize(792, 566);
// The materials editor's first size: wide enough for its thirteen columns, each at least as wide
// as it stood when the rows had ten, and still within a 1366 × 768 screen with the window's frame.
inline constexpr QSize kMaterialsEditorSize(1180, 566);
inline constexpr QSize kStartWindowSize(797, 600);

// A borderless panel of a window's frame (the top bar, the margins), named as designed.
QFrame *MakePanel(QWidget *parent, QLatin1String name);

// A label for a line of text a window builds, named `name`: plain text (names from the catalogue
// are never markup), wrapped, selectable with the mouse.
QLabel *MakeTextLine(QWidget *parent, QLatin1String name);

// A push button with its caption, named as designed, at `place` in its parent.
QPushButton *MakeButton(QWidget *parent, QLatin1String name, const QString &caption, const QRect &place);

// The frame of a window that scrolls its content: a bar across the top, margins on the left,
// the right and the bottom, and the scroll box filling what they leave. place() docks them
// to a client area of `size`; a part that would come out negative is empty.
struct DockedFrame final {
    QFrame *top = nullptr;
    QFrame *left = nullptr;
    QFrame *right = nullptr;
    QFrame *bottom = nullptr;
    QScrollArea *scrollBox = nullptr;
    int topHeight = 0;
    int margin = 0;

    void place(QSize size) const;
};

} // namespace wallcalc
