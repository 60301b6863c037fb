/*
 * Builds a fixed-size start window whose three buttons bring other windows to the front. The
 * constructor lays out the picture and buttons, setTargets supplies the windows, and each click
 * handler passes its stored pointer to one shared helper. Closing this window quits the
 * application.
 */
#include "shell/MainForm.h"

#include "common/Colors.h"
#include "common/ErrorBox.h"
#include "common/PictureBox.h"
#include "common/Pictures.h"
#include "common/ProgramWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// A null window is skipped, so a button whose target was set to null does nothing.
void ShowWindow(QWidget *window)
{
    if (window == nullptr)
        return;
    window->show();
    // Showing an already visible window changes nothing, so it is also raised and given the focus.
    window->raise();
    window->activateWindow();
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 209, kButtonHeight);
    return button;
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString());
    setFixedSize(797, 600);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromValue(kStartYellow));
    setPalette(palette);
    setAutoFillBackground(true);

    // Created before the buttons: later siblings stack above earlier ones, and this picture covers
    // the whole client area.
    m_image1 = new PictureBox(this, PictureBox::Mode::Centred);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(0, 0, 797, 600);
    m_image1->setPicture(LogoPicture());

    m_button1 = MakeButton(this, "Button1", QStringLiteral("Редактирование списка материалов"), 24, 24);
    m_button3 = MakeButton(this, "Button3", QStringLiteral("Редактирование видов работ"), 24, 55);
    m_button2 = MakeButton(this, "Button2", QStringLiteral("Расчет стены"), 24, 86);
    // Tab follows Button1, Button2, Button3, although Button3 sits between the other two on
    // screen.
    QWidget::setTabOrder(m_button1, m_button2);
    QWidget::setTabOrder(m_button2, m_button3);

    connect(m_button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    connect(m_button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
    connect(m_button3, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button3Click(); }); });

    // With an available area of 1920 x 1040 at the origin, the centre is (959, 519) and the window
    // moves to (561, 219).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(797 / 2, 600 / 2));
}

// The windows are not reparented here, so this form does not become their owner.
void TMainForm::setTargets(QWidget *materialsEditor, QWidget *worksEditor, QWidget *calculator)
{
    m_materialsEditor = materialsEditor;
    m_worksEditor = worksEditor;
    m_calculator = calculator;
}

void TMainForm::Button1Click()
{
    ShowWindow(m_materialsEditor);
}

void TMainForm::Button2Click()
{
    ShowWindow(m_calculator);
}

void TMainForm::Button3Click()
{
    ShowWindow(m_worksEditor);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The start window is the main window: closing it ends the program, whatever other
    // windows are still open.
    event->accept();
    QCoreApplication::quit();
}
