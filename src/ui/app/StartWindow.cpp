/*
 * Shows the main window, from which the other windows are opened and the interface language is
 * chosen. A button click goes through RunGuarded to a show method, which brings forward a window
 * handed in by setTargets, so that call must come before the first click. Choosing a language
 * saves and installs it; the texts then change when Qt sends the language event back to this
 * window. The first paint is announced once through a signal, and closing the window quits the
 * application.
 */
#include "ui/app/StartWindow.h"

#include "core/render/Colors.h"
#include "core/render/Pictures.h"
#include "ui/app/WindowSystem.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace wallcalc
{

namespace
{

constexpr int kStartButtonWidth = 209;

} // namespace

StartWindow::StartWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString());
    setFixedSize(kStartWindowSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorFromValue(kStartYellow));
    setPalette(palette);
    setAutoFillBackground(true);

    // Made before the buttons because it covers the whole window: later children are stacked above
    // earlier ones, so the buttons stay visible and clickable.
    m_logo = new PictureBox(this, PictureBox::Mode::Centred);
    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setGeometry(QRect(QPoint(0, 0), kStartWindowSize));
    m_logo->setPicture(LogoPicture());

    // The buttons stand 31 pixels apart, with their tops at 24, 55, 86 and 117. Their captions are
    // empty until retranslate fills them.
    m_materialsButton =
        MakeButton(this, QLatin1String("Button1"), QString(), {24, 24, kStartButtonWidth, kButtonHeight});
    m_worksButton = MakeButton(this, QLatin1String("Button3"), QString(), {24, 55, kStartButtonWidth, kButtonHeight});
    m_calculatorButton =
        MakeButton(this, QLatin1String("Button2"), QString(), {24, 86, kStartButtonWidth, kButtonHeight});
    // The house estimate came later: under the three, the window keeps its size.
    m_estimateButton =
        MakeButton(this, QLatin1String("Button4"), QString(), {24, 117, kStartButtonWidth, kButtonHeight});
    // The Tab key visits the calculator second, although the works button stands above it on the
    // window.
    QWidget::setTabOrder(m_materialsButton, m_calculatorButton);
    QWidget::setTabOrder(m_calculatorButton, m_worksButton);
    QWidget::setTabOrder(m_worksButton, m_estimateButton);

    connect(m_materialsButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { showMaterialsEditor(); }); });
    connect(m_calculatorButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { showCalculator(); }); });
    connect(m_worksButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { showWorksEditor(); }); });
    connect(m_estimateButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { showEstimate(); }); });

    // Each language is named in its own words, whatever the language installed.
    m_languageMenu = new QMenu(this);
    m_languageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto *languages = new QActionGroup(m_languageMenu);
    const auto addLanguage = [this, languages](const QString &name, const char *objectName, Language language) {
        QAction *item = m_languageMenu->addAction(name);
        item->setObjectName(QLatin1String(objectName));
        item->setCheckable(true);
        languages->addAction(item);
        // triggered comes from the user's choice and not from setChecked, so the ticks set in
        // retranslate do not choose a language again.
        connect(item, &QAction::triggered, this,
                [this, language] { RunGuarded([this, language] { chooseLanguage(language); }); });
        return item;
    };
    m_russian = addLanguage(QStringLiteral("Русский"), "LanguageRu", Language::Russian);
    m_ukrainian = addLanguage(QStringLiteral("Українська"), "LanguageUk", Language::Ukrainian);

    retranslate();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() -
             QPoint(kStartWindowSize.width() / 2, kStartWindowSize.height() / 2));
}

void StartWindow::retranslate()
{
    m_materialsButton->setText(tr("Редактирование списка материалов"));
    m_worksButton->setText(tr("Редактирование видов работ"));
    m_calculatorButton->setText(tr("Расчет стены"));
    m_estimateButton->setText(tr("Смета дома"));
    // Any installed language other than Ukrainian ticks Russian, so one of the two items is
    // checked after each call.
    const bool ukrainian = InstalledLanguage() == Language::Ukrainian;
    m_russian->setChecked(!ukrainian);
    m_ukrainian->setChecked(ukrainian);
}

void StartWindow::chooseLanguage(Language language)
{
    // Saved even when the language is already installed, so the choice is kept; installing is then
    // skipped, as no text would change.
    SaveLanguage(language);
    if (language != InstalledLanguage())
        InstallLanguage(language);
}

void StartWindow::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, which is how a choice made in
    // chooseLanguage reaches the captions.
    if (event->type() == QEvent::LanguageChange)
        RunGuarded([this] { retranslate(); });
    QWidget::changeEvent(event);
}

void StartWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // popup returns at once; the choice arrives later through the action's triggered signal.
    m_languageMenu->popup(event->globalPos());
}

void StartWindow::setTargets(QWidget *materialsEditor, QWidget *worksEditor, QWidget *calculator, QWidget *estimate)
{
    m_materialsEditor = materialsEditor;
    m_worksEditor = worksEditor;
    m_calculator = calculator;
    m_estimate = estimate;
}

void StartWindow::showMaterialsEditor()
{
    ShowInFront(m_materialsEditor);
}

void StartWindow::showCalculator()
{
    ShowInFront(m_calculator);
}

void StartWindow::showWorksEditor()
{
    ShowInFront(m_worksEditor);
}

void StartWindow::showEstimate()
{
    ShowInFront(m_estimate);
}

void StartWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        // Set before the signal goes out, so a paint caused by a directly connected slot cannot
        // emit it a second time.
        m_painted = true;
        emit firstPainted();
    }
}

void StartWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done at show time because the native window exists by then; the platform code leaves a
    // window without a handle alone.
    ClearUntitledCaption(this);
}

void StartWindow::closeEvent(QCloseEvent *event)
{
    // The start window is the main window: closing it ends the program, whatever other
    // windows are still open.
    event->accept();
    QCoreApplication::quit();
}

} // namespace wallcalc
