#include "ui/catalogues/CatalogueEditor.h"

#include "core/io/CatalogueFile.h"
#include "ui/app/EnsureDataFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace wallcalc {

namespace
{

constexpr int kLabelHeight = 13;
constexpr int kTopStrip = 40;
constexpr int kMargin = 20;

// Sees the program's end coming: quitting closes every window before the event loop
// ends, and none of those closes may write or refuse.
class QuitWatcher final : public QObject
{
public:
    QuitWatcher(QObject *parent, bool &programEnding)
        : QObject(parent)
        , m_programEnding(programEnding)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            m_programEnding = true;
        return false;
    }

private:
    bool &m_programEnding;
};

// Told whenever a save is asked for while the catalogue file is kept: the rows on the
// screen stay, but nothing reaches the file.
QString KeptMessage(const QString &path, bool sinceStart)
{
    return QStringLiteral("Каталог не записан: файл \"%1\" не удалось прочитать %2, "
                          "поэтому он оставлен без изменений")
        .arg(path, sinceStart ? QStringLiteral("при запуске программы") : QStringLiteral("при открытии редактора"));
}

// Told once per kept copy, after the editor's own rows were written (or failed to be).
QString ConflictMessage(const QString &path, const QString &copy)
{
    return QStringLiteral("Файл \"%1\" был изменён вне редактора; та версия сохранена в файле \"%2\", "
                          "чтобы ничего не потерялось")
        .arg(path, copy);
}

} // namespace

CatalogueEditor::CatalogueEditor(QWidget *owner, const QString &caption, const QString &addCaption,
                                 QLatin1String fileName, QStringList rowPrefixes)
    : ProgramWindow(owner, caption, QSize(792, 566), QSize(792, 566), Placement::CentreOverOwnerOnce)
    , m_rowPrefixes(std::move(rowPrefixes))
    , m_fileName(fileName)
{
    setBackgroundRole(QPalette::Button);

    m_panel2 = MakePanel(this, QLatin1String("Panel2"));
    m_button1 = new QPushButton(addCaption, m_panel2);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(20, 9, 117, kButtonHeight);
    m_panel1 = MakePanel(this, QLatin1String("Panel1"));
    m_panel3 = MakePanel(this, QLatin1String("Panel3"));
    m_panel4 = MakePanel(this, QLatin1String("Panel4"));

    m_scrollBox1 = new QScrollArea(this);
    m_scrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_scrollBox1->setLineWidth(1);
    m_scrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollBox1->setFocusPolicy(Qt::NoFocus); // Tab goes from Button1 straight into the rows
    m_content = new QWidget;
    m_scrollBox1->setWidget(m_content);
    DockPanels();

    connect(m_button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *window) { RunGuarded([&] { FocusWindowChanged(window); }); });
    // Ending the program is no reason to write.
    m_quitWatcher = new QuitWatcher(this, m_programEnding);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_programEnding = true; });
}

CatalogueEditor::~CatalogueEditor()
{
    // The rest of the window's teardown may still move the focus; nothing answers it now.
    m_programEnding = true;
    disconnect(qGuiApp, nullptr, this, nullptr);
    delete m_quitWatcher; // it refers to m_programEnding, which goes now
}

QString CatalogueEditor::cataloguePath() const
{
    return m_dataFolder + QLatin1Char('/') + m_fileName;
}

void CatalogueEditor::FormCreate()
{
    m_dataFolder = EnsureDataFolder();
    try {
        m_linesOnDisk = LoadCatalogueLines(cataloguePath());
    } catch (const FileOpenError &error) {
        // Reported like any failed step; the editor starts empty and keeps the file.
        m_catalogueKept = true;
        m_keptSinceStart = true;
        ShowError(error.message());
    }
    LoadRows(m_linesOnDisk.value_or(QStringList()));
}

void CatalogueEditor::Button1Click()
{
    // From the last row up, so that no two controls ever share a name.
    for (int row = rowCount() - 1; row >= 0; --row)
        NameRow(row, row + 1);
    AddRow(0, BuildRow(QString(), 0));
    LayoutRows(rowCount());
}

void CatalogueEditor::Delete(QPushButton *button)
{
    const int number = RowNumberFromName(button->objectName(), m_rowPrefixes.back().size());
    if (number < 0 || number >= rowCount() || !m_rows.at(number).contains(button))
        return;
    const QList<QWidget *> controls = m_rows.takeAt(number);
    // Left to itself the focus would move on to the next row's name box with all its text
    // selected, and the next key typed would replace that name. "Добавить новый" takes it:
    // no key typed there changes a name.
    const QWidget *focused = focusWidget();
    if (std::any_of(controls.begin(), controls.end(),
                    [focused](const QWidget *control) { return control == focused || control->isAncestorOf(focused); }))
        m_button1->setFocus(Qt::OtherFocusReason);
    for (QWidget *control : controls) {
        if (control == button) {
            // Its click is still being handled: gone from the screen and from the names
            // now, destroyed once the event loop gets back.
            control->hide();
            control->setObjectName(QString());
            control->deleteLater();
        } else {
            delete control;
        }
    }
    for (int row = number; row < rowCount(); ++row)
        NameRow(row, row);
    LayoutRows(rowCount());
}

void CatalogueEditor::PriceChange(QLineEdit *box)
{
    ApplyNumberFilter(box, NumberFilter::Decimal);
}

int CatalogueEditor::scrollBoxWidth() const
{
    return m_scrollBox1->width();
}

int CatalogueEditor::labelHeight() const
{
    return m_labels.isEmpty() ? kLabelHeight : m_labels.front()->height();
}

QList<int> CatalogueEditor::labelWidths() const
{
    QList<int> widths;
    for (const QLabel *label : m_labels)
        widths.append(label->width());
    return widths;
}

QLabel *CatalogueEditor::MakeHeaderLabel(QLatin1String name, const QString &caption)
{
    auto *label = new QLabel(caption, m_content);
    label->setObjectName(name);
    label->resize(label->fontMetrics().horizontalAdvance(caption), kLabelHeight);
    m_labels.append(label);
    return label;
}

QLineEdit *CatalogueEditor::MakeRowEdit(int column, int number, const QString &text)
{
    auto *box = MakeRowControl<QLineEdit>(column, number);
    LiftLengthLimit(box);
    box->setText(text);
    KeepOneLine(box); // after the text from the file, which is shown as it was read
    box->resize(box->width(), kEditHeight);
    box->setCursorPosition(0);
    return box;
}

QPushButton *CatalogueEditor::MakeDeleteButton(int number, const QString &name)
{
    auto *button = MakeRowControl<QPushButton>(static_cast<int>(m_rowPrefixes.size()) - 1, number);
    button->setText(QStringLiteral("Удалить"));
    button->resize(button->width(), kButtonHeight);
    // The name as it is now: the hint does not follow later edits or renumbering.
    button->setToolTip(QStringLiteral("Удалить ") + name);
    connect(button, &QPushButton::clicked, this, [this, button] { RunGuarded([&] { Delete(button); }); });
    return button;
}

void CatalogueEditor::PlaceRows(int count, const RowsLayout &layout)
{
    for (int i = 0; i < m_labels.size() && i < layout.labelLefts.size(); ++i)
        m_labels[i]->move(layout.labelLefts[i], layout.labelTop);
    int bottom = layout.labelTop + labelHeight();
    for (int row = 0; row < count && row < rowCount(); ++row) {
        const int top = layout.RowTop(row);
        const QList<QWidget *> &controls = m_rows.at(row);
        for (int column = 0; column < controls.size() && column < layout.columns.size(); ++column) {
            QWidget *control = controls[column];
            const ColumnPlace &place = layout.columns[column];
            control->setGeometry(place.left, top, place.width.value_or(control->width()), control->height());
            bottom = std::max(bottom, top + control->height());
        }
    }
    // As wide as the columns need (never more than the visible area) and as high as the rows.
    m_content->resize(std::max(0, scrollBoxWidth() - 30), bottom);
}

void CatalogueEditor::WriteCatalogue(const QStringList &lines)
{
    m_rowsUnsaved = true; // until the lines are in the file
    if (m_catalogueKept) {
        // Told every time, and not an error the user could retry: the leave goes on.
        ShowError(KeptMessage(cataloguePath(), m_keptSinceStart));
        return;
    }
    const QString copy = KeepChangedFile();
    // Told only after the write: a change made while the box is open would be lost otherwise.
    try {
        m_linesOnDisk = SaveCatalogueLines(cataloguePath(), lines);
    } catch (const WallError &) {
        if (!copy.isEmpty())
            ShowError(ConflictMessage(cataloguePath(), copy));
        throw;
    }
    m_rowsUnsaved = false;
    if (!copy.isEmpty())
        ShowError(ConflictMessage(cataloguePath(), copy));
}

QString CatalogueEditor::KeepChangedFile()
{
    const QString path = cataloguePath();
    // No file, nothing to lose; a folder in the way is reported by the write.
    if (!QFileInfo(path).isFile())
        return {};
    // A file that cannot be read cannot be compared either: the save stops with the reason.
    const std::optional<QStringList> onDisk = LoadCatalogueLines(path);
    if (onDisk == m_linesOnDisk)
        return {};
    const QString copy = KeepConflictCopy(path, QDateTime::currentDateTime());
    m_linesOnDisk = onDisk; // kept now: a retried save makes no second copy
    return copy;
}

void CatalogueEditor::ApplyNumberFilter(QLineEdit *box, NumberFilter filter)
{
    const QString text = box->text();
    const QString kept = FilterNumberText(text, filter);
    if (kept == text)
        return;
    const int caret = static_cast<int>(FilterNumberText(text.left(box->cursorPosition()), filter).size());
    box->setText(kept); // changes the text again; the filter then finds nothing to remove
    box->setCursorPosition(caret);
}

void CatalogueEditor::closeEvent(QCloseEvent *event)
{
    RunGuarded([&] { FormClose(event); });
}

void CatalogueEditor::hideEvent(QHideEvent *event)
{
    ProgramWindow::hideEvent(event);
    // A spontaneous hide is the window system minimising it along with its owner.
    if (!event->spontaneous())
        RunGuarded([this] { FormHide(); });
}

void CatalogueEditor::showEvent(QShowEvent *event)
{
    // A spontaneous show is the window system restoring it along with its owner; the rows
    // may hold typing that no save has seen yet.
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
    ProgramWindow::showEvent(event);
}

void CatalogueEditor::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    RunGuarded([this] { FormResize(); });
}

void CatalogueEditor::FormResize()
{
    DockPanels();
    LayoutRows(rowCount());
    update();
}

void CatalogueEditor::FormShow()
{
    // Rows that never reached the file are the user's work: they stay, and the save that
    // writes them keeps the file's version beside it.
    if (m_rowsUnsaved)
        return;
    const QString path = cataloguePath();
    // Gone (or a folder in its place): the rows stay and make the file again at the next save.
    if (!QFileInfo(path).isFile())
        return;
    std::optional<QStringList> lines;
    try {
        lines = LoadCatalogueLines(path);
    } catch (const FileOpenError &error) {
        // As at start-up: told, and nothing is written over it.
        if (!m_catalogueKept) {
            m_catalogueKept = true;
            m_keptSinceStart = false;
            ShowError(error.message());
        }
        return;
    }
    if (lines == m_linesOnDisk && !m_catalogueKept)
        return;
    m_catalogueKept = false;
    m_linesOnDisk = std::move(lines);
    LoadRows(*m_linesOnDisk);
}

void CatalogueEditor::FormClose(QCloseEvent *event)
{
    if (m_leaving || m_programEnding) {
        event->accept();
        return;
    }
    if (!Save()) {
        // Stays open, rows and all, so that the user can try again.
        event->ignore();
        return;
    }
    HideSaved();
    event->accept();
}

void CatalogueEditor::FormHide()
{
    m_active = false;
    if (m_leaving || m_programEnding)
        return;
    // Already hidden: closing it as well would only write the same content again.
    Save();
}

void CatalogueEditor::FormDeactivate()
{
    if (m_programEnding || !isVisible())
        return;
    if (Save())
        HideSaved();
}

void CatalogueEditor::FocusWindowChanged(QWindow *window)
{
    if (window != nullptr && window == windowHandle()) {
        m_active = true;
        return;
    }
    // A window of another program (no focus window of ours), a message box or a file
    // dialog does not count; the next of the program's own windows to become active does.
    if (!m_active || !IsProgramWindow(window))
        return;
    m_active = false;
    FormDeactivate();
}

bool CatalogueEditor::Save()
{
    bool saved = false;
    RunGuarded([&] {
        SaveRows(rowCount());
        saved = true;
    });
    return saved;
}

void CatalogueEditor::HideSaved()
{
    m_leaving = true;
    close();
    hide();
    m_leaving = false;
}

void CatalogueEditor::LoadRows(const QStringList &lines)
{
    for (const QList<QWidget *> &controls : std::as_const(m_rows))
        qDeleteAll(controls);
    m_rows.clear();
    for (int number = 0; number < lines.size(); ++number)
        AddRow(number, BuildRow(lines.at(number), number));
    LayoutRows(rowCount());
}

void CatalogueEditor::AddRow(int number, const QList<QWidget *> &controls)
{
    m_rows.insert(number, controls);
    // Made after the window was first shown, a control would otherwise stay hidden.
    for (QWidget *control : controls)
        control->show();
}

void CatalogueEditor::NameRow(int row, int number)
{
    const QList<QWidget *> &controls = m_rows.at(row);
    for (int column = 0; column < controls.size(); ++column)
        controls[column]->setObjectName(m_rowPrefixes.at(column) + QString::number(number));
}

void CatalogueEditor::DockPanels()
{
    const int w = width();
    const int h = height();
    const int middle = std::max(0, h - kTopStrip - kMargin);
    m_panel2->setGeometry(0, 0, w, kTopStrip);
    m_panel1->setGeometry(0, h - kMargin, w, kMargin);
    m_panel3->setGeometry(0, kTopStrip, kMargin, middle);
    m_panel4->setGeometry(w - kMargin, kTopStrip, kMargin, middle);
    m_scrollBox1->setGeometry(kMargin, kTopStrip, std::max(0, w - 2 * kMargin), middle);
}

} // namespace wallcalc
