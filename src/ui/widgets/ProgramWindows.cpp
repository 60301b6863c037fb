#include "ui/widgets/ProgramWindows.h"

#include "core/render/Canvas.h"

#include "core/lang/Language.h"
#include "core/model/LineBreaks.h"
#include "ui/widgets/ErrorBox.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QValidator>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <vector>

namespace wallcalc
{

void SetUpApplication(QApplication &application)
{
    // The title names the program to the desktop (window class, task bar, error box). It is
    // never the display name: Qt would append that to every window's caption.
    QApplication::setApplicationName(ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("wallcalc"));
    // The menu entry's icon on every window too, also where no icon theme has it (a program
    // run from its build tree).
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/wallcalc-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Liberation Sans comes with the program where the system lacks it (Windows).
    LoadProgramFonts();
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    application.setFont(font);
    // The program's texts and the toolkit's own (file dialogs, standard buttons, the boxes'
    // context menus) in the user's language: the one chosen, else the system's.
    InstallLanguage(PreferredLanguage());
}

namespace
{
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
    if (window == nullptr)
        return false;
    for (const QPointer<QWidget> &widget : Registered()) {
        if (widget && widget->windowHandle() == window)
            return true;
    }
    return false;
}

void ShowInFront(QWidget *window)
{
    if (window == nullptr)
        return;
    // Shown again while minimised, a window would stay in the task bar's hidden corner, and
    // the windows owned by the start window have no task-bar entry to find it by.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void LiftLengthLimit(QLineEdit *box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}

namespace
{

// The box asks its validator about every new text before anyone hears of it, so the cut text
// is the only one the box's signals ever carry. It remembers the text as it stood before, to
// tell what went in.
class OneLineValidator final : public QValidator
{
public:
    explicit OneLineValidator(QLineEdit *box)
        : QValidator(box)
        , m_before(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    State validate(QString &input, int &caret) const override
    {
        CutInsertionAtLineBreak(m_before, input, caret);
        return Acceptable;
    }

private:
    QString m_before;
};

} // namespace

void KeepOneLine(QLineEdit *box)
{
    box->setValidator(new OneLineValidator(box));
}

// A dialog-type window: only for those does the X11 platform write WM_TRANSIENT_FOR, which
// keeps it in front of its owner and off the task bar. Title-bar buttons are set explicitly.
ProgramWindow::ProgramWindow(QWidget *owner, const QString &caption, QSize clientSize, QSize minimumClientSize,
                             Placement placement, Qt::WindowFlags extraFlags)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint | extraFlags)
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

void DisconnectChildren(QWidget *widget)
{
    const QList<QObject *> children = widget->findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, widget, nullptr);
}

QPoint PlaceInside(QPoint wanted, QSize size, const QMargins &frame, const QRect &area)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = 2 * frame.top() + frame.bottom();
    const int x =
        std::clamp(wanted.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width() - frameWidth));
    const int y = std::clamp(wanted.y(), area.top() + frame.top(),
                             std::max(area.top() + frame.top(), area.bottom() + 1 - size.height() - frameHeight));
    return {x, y};
}

QMargins ExpectedFrame(const QWidget *window, const QWidget *standIn)
{
    QMargins frame = window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && standIn != nullptr && standIn->windowHandle() != nullptr)
        frame = standIn->windowHandle()->frameMargins();
    return frame;
}

void ProgramWindow::showEvent(QShowEvent *event)
{
    // Sent after the platform window is made and before it is mapped: the window manager
    // sees the owner (WM_TRANSIENT_FOR, xdg_toplevel parent) from the first moment.
    attachToOwner();
    if (!m_placed && m_placement == Placement::CentreOverOwnerOnce) {
        m_placed = true;
        if (QWidget *owner = parentWidget()) {
            const QRect area = owner->frameGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
            if (const QScreen *screen = owner->screen())
                move(PlaceInside(pos(), size(), ExpectedFrame(this, owner), screen->availableGeometry()));
        }
    }
    QWidget::showEvent(event);
}

void ProgramWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RunGuarded([this] { retranslate(); });
    QWidget::changeEvent(event);
}

void ProgramWindow::attachToOwner()
{
    QWidget *owner = parentWidget();
    QWindow *handle = windowHandle();
    if (owner == nullptr || handle == nullptr)
        return;
    QWidget *ownerWindow = owner->window();
    ownerWindow->winId(); // makes the owner's platform window if it has none yet
    handle->setTransientParent(ownerWindow->windowHandle());
}

QFrame *MakePanel(QWidget *parent, QLatin1String name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

QLabel *MakeTextLine(QWidget *parent, QLatin1String name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton *MakeButton(QWidget *parent, QLatin1String name, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

void DockedFrame::place(QSize size) const
{
    const int w = size.width();
    const int h = size.height();
    const int middle = std::max(0, h - topHeight - margin);
    top->setGeometry(0, 0, w, topHeight);
    left->setGeometry(0, topHeight, margin, middle);
    right->setGeometry(std::max(margin, w - margin), topHeight, margin, middle);
    bottom->setGeometry(0, topHeight + middle, w, margin);
    scrollBox->setGeometry(margin, topHeight, std::max(0, w - 2 * margin), middle);
}

} // namespace wallcalc
