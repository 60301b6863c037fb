#include "ui/catalogues/CatalogueEditor.h"

#include "core/io/CatalogueFile.h"
#include "ui/widgets/EnsureDataFolder.h"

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

namespace wallcalc
{

namespace
{

constexpr int kLabelHeight = 13;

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

// Told once per kept copy, after the editor's own records were written (or failed to be).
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

    m_frame.top = MakePanel(this, QLatin1String("Panel2"));
    m_addButton = new QPushButton(addCaption, m_frame.top);
    m_addButton->setObjectName(QStringLiteral("Button1"));
    m_addButton->setGeometry(20, 9, 117, kButtonHeight);
    m_frame.bottom = MakePanel(this, QLatin1String("Panel1"));
    m_frame.left = MakePanel(this, QLatin1String("Panel3"));
    m_frame.right = MakePanel(this, QLatin1String("Panel4"));

    m_frame.scrollBox = new QScrollArea(this);
    m_frame.scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_frame.scrollBox->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_frame.scrollBox->setLineWidth(1);
    m_frame.scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame.scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_frame.scrollBox->setFocusPolicy(Qt::NoFocus); // Tab goes from Button1 straight into the rows
    m_content = new QWidget;
    m_frame.scrollBox->setWidget(m_content);
    m_frame.Place(size());

    connect(m_addButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { addRow(); }); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *window) { RunGuarded([&] { followFocusWindow(window); }); });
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

void CatalogueEditor::loadCatalogue()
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
    showCatalogue(m_linesOnDisk.value_or(QStringList()));
}

void CatalogueEditor::addRow()
{
    catalogue().insertEmpty(0);
    // From the last row up, so that no two controls ever share a name.
    for (int index = rowCount() - 1; index >= 0; --index)
        numberRow(*m_rows[index], index + 1);
    insertRow(0);
    placeRows();
}

void CatalogueEditor::deleteRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    const QList<QWidget *> &controls = m_rows[index]->controls;
    // Left to itself the focus would move on to the next row's name box with all its text
    // selected, and the next key typed would replace that name. "Добавить новый" takes it:
    // no key typed there changes a name. Moved while the row still has its own record, so
    // that a box left on the way writes into no other.
    const QWidget *focused = focusWidget();
    if (std::any_of(controls.begin(), controls.end(),
                    [focused](const QWidget *control) { return control == focused || control->isAncestorOf(focused); }))
        m_addButton->setFocus(Qt::OtherFocusReason);
    QWidget *deleteButton = controls.back();
    std::unique_ptr<Row> row = std::move(m_rows[index]);
    m_rows.erase(m_rows.begin() + index);
    row->record = -1;
    catalogue().remove(index);
    destroyRow(std::move(row), deleteButton);
    for (int below = index; below < rowCount(); ++below)
        numberRow(*m_rows[below], below);
    placeRows();
}

int CatalogueEditor::scrollBoxWidth() const
{
    return m_frame.scrollBox->width();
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

QLineEdit *CatalogueEditor::MakeRowEdit(int column, const Row &row, const QString &text)
{
    auto *box = MakeRowControl<QLineEdit>(column, row);
    LiftLengthLimit(box);
    box->setText(text);
    KeepOneLine(box); // after the text from the file, which is shown as it was read
    box->resize(box->width(), kEditHeight);
    box->setCursorPosition(0);
    return box;
}

QPushButton *CatalogueEditor::MakeDeleteButton(const Row &row, const QString &name)
{
    auto *button = MakeRowControl<QPushButton>(static_cast<int>(m_rowPrefixes.size()) - 1, row);
    button->setText(QStringLiteral("Удалить"));
    button->resize(button->width(), kButtonHeight);
    // The name as it is now: the hint does not follow later edits or renumbering.
    button->setToolTip(QStringLiteral("Удалить ") + name);
    connect(button, &QPushButton::clicked, this, [this, &row] { RunGuarded([&] { deleteRow(row.record); }); });
    return button;
}

void CatalogueEditor::placeRows()
{
    const RowsLayout layout = rowsLayout();
    for (int i = 0; i < m_labels.size() && i < layout.labelLefts.size(); ++i)
        m_labels[i]->move(layout.labelLefts[i], layout.labelTop);
    int bottom = layout.labelTop + labelHeight();
    for (int index = 0; index < rowCount(); ++index) {
        const int top = layout.RowTop(index);
        const QList<QWidget *> &controls = m_rows[index]->controls;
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
    m_recordsUnsaved = true; // until the lines are in the file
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
    m_recordsUnsaved = false;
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
    RunGuarded([&] { saveOnClose(event); });
}

void CatalogueEditor::hideEvent(QHideEvent *event)
{
    ProgramWindow::hideEvent(event);
    // A spontaneous hide is the window system minimising it along with its owner.
    if (!event->spontaneous())
        RunGuarded([this] { saveOnHide(); });
}

void CatalogueEditor::showEvent(QShowEvent *event)
{
    // A spontaneous show is the window system restoring it along with its owner; the records
    // may hold typing that no save has seen yet.
    if (!event->spontaneous())
        RunGuarded([this] { rereadChangedFile(); });
    ProgramWindow::showEvent(event);
}

void CatalogueEditor::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    RunGuarded([this] { relayout(); });
}

void CatalogueEditor::relayout()
{
    m_frame.Place(size());
    placeRows();
    update();
}

void CatalogueEditor::rereadChangedFile()
{
    // Records that never reached the file are the user's work: they stay, and the save that
    // writes them keeps the file's version beside it.
    if (m_recordsUnsaved)
        return;
    const QString path = cataloguePath();
    // Gone (or a folder in its place): the records stay and make the file again at the next save.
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
    showCatalogue(*m_linesOnDisk);
}

void CatalogueEditor::saveOnClose(QCloseEvent *event)
{
    if (m_leaving || m_programEnding) {
        event->accept();
        return;
    }
    if (!trySave()) {
        // Stays open, rows and all, so that the user can try again.
        event->ignore();
        return;
    }
    HideSaved();
    event->accept();
}

void CatalogueEditor::saveOnHide()
{
    m_active = false;
    if (m_leaving || m_programEnding)
        return;
    // Already hidden: closing it as well would only write the same content again.
    trySave();
}

void CatalogueEditor::saveAndHideOnLeaving()
{
    if (m_programEnding || !isVisible())
        return;
    if (trySave())
        HideSaved();
}

void CatalogueEditor::followFocusWindow(QWindow *window)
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
    saveAndHideOnLeaving();
}

bool CatalogueEditor::trySave()
{
    bool saved = false;
    RunGuarded([&] {
        WriteCatalogue(catalogue().lines());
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

void CatalogueEditor::showCatalogue(const QStringList &lines)
{
    std::vector<std::unique_ptr<Row>> old = std::move(m_rows);
    m_rows.clear();
    for (const std::unique_ptr<Row> &row : old)
        row->record = -1;
    catalogue().load(lines);
    for (std::unique_ptr<Row> &row : old)
        destroyRow(std::move(row));
    for (int index = 0; index < catalogue().count(); ++index)
        insertRow(index);
    placeRows();
}

void CatalogueEditor::insertRow(int index)
{
    auto row = std::make_unique<Row>();
    row->record = index;
    row->controls = makeRow(*row);
    // Made after the window was first shown, a control would otherwise stay hidden.
    for (QWidget *control : std::as_const(row->controls))
        control->show();
    m_rows.insert(m_rows.begin() + index, std::move(row));
}

void CatalogueEditor::numberRow(Row &row, int index)
{
    row.record = index;
    for (int column = 0; column < row.controls.size(); ++column)
        row.controls[column]->setObjectName(m_rowPrefixes.at(column) + QString::number(index));
}

void CatalogueEditor::destroyRow(std::unique_ptr<Row> row, QWidget *pendingClick)
{
    for (QWidget *control : std::as_const(row->controls)) {
        if (control == pendingClick) {
            // Gone from the screen, from the names and from this editor now, destroyed once
            // the event loop gets back.
            control->hide();
            control->setObjectName(QString());
            disconnect(control, nullptr, this, nullptr);
            control->deleteLater();
        } else {
            delete control;
        }
    }
}

} // namespace wallcalc
