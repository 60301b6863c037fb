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
#include <QScrollBar>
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
    return CatalogueEditor::tr("Каталог не записан: файл \"%1\" не удалось прочитать %2, "
                               "поэтому он оставлен без изменений")
        .arg(path,
             sinceStart ? CatalogueEditor::tr("при запуске программы") : CatalogueEditor::tr("при открытии редактора"));
}

// Told once per kept copy, after the editor's own records were written (or failed to be).
QString ConflictMessage(const QString &path, const QString &copy)
{
    return CatalogueEditor::tr("Файл \"%1\" был изменён вне редактора; та версия сохранена в файле \"%2\", "
                               "чтобы ничего не потерялось")
        .arg(path, copy);
}

} // namespace

CatalogueEditor::CatalogueEditor(QWidget *owner, QLatin1String fileName, QStringList rowPrefixes)
    : ProgramWindow(owner, QString(), QSize(792, 566), QSize(792, 566), Placement::CentreOverOwnerOnce)
    , m_rowPrefixes(std::move(rowPrefixes))
    , m_fileName(fileName)
{
    setBackgroundRole(QPalette::Button);

    m_frame.top = MakePanel(this, QLatin1String("Panel2"));
    m_addButton = new QPushButton(m_frame.top);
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
    m_frame.place(size());
    m_layout.rowPitch = 1; // until the first placing

    connect(m_frame.scrollBox->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { RunGuarded([this] { updateRows(); }); });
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

int CatalogueEditor::rowCount() const
{
    return static_cast<int>(m_origins.size());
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
    m_origins.insert(0, RowOrigin{m_nextOrder++, QString()});
    // From the last row up, so that no two controls ever share a name.
    std::vector<Row *> shown;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record >= 0)
            shown.push_back(row.get());
    }
    std::sort(shown.begin(), shown.end(), [](const Row *a, const Row *b) { return a->record > b->record; });
    for (Row *row : shown)
        numberRow(*row, row->record + 1);
    placeRows();
}

void CatalogueEditor::deleteRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    std::unique_ptr<Row> deleted;
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [index](const std::unique_ptr<Row> &row) { return row->record == index; });
    if (found != m_rows.end()) {
        const QList<QWidget *> &controls = (*found)->controls;
        // Left to itself the focus would move on to the next row's name box with all its text
        // selected, and the next key typed would replace that name. "Добавить новый" takes it:
        // no key typed there changes a name. Moved while the row still has its own record, so
        // that a box left on the way writes into no other.
        const QWidget *focused = focusWidget();
        if (std::any_of(controls.begin(), controls.end(), [focused](const QWidget *control) {
                return control == focused || control->isAncestorOf(focused);
            }))
            m_addButton->setFocus(Qt::OtherFocusReason);
        deleted = std::move(*found);
        m_rows.erase(found);
        deleted->record = -1;
    }
    catalogue().remove(index);
    m_origins.removeAt(index);
    if (deleted) {
        QWidget *deleteButton = deleted->controls.back();
        destroyRow(std::move(deleted), deleteButton);
    }
    // In increasing order, so that no two controls ever share a name.
    std::vector<Row *> below;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record > index)
            below.push_back(row.get());
    }
    std::sort(below.begin(), below.end(), [](const Row *a, const Row *b) { return a->record < b->record; });
    for (Row *row : below)
        numberRow(*row, row->record - 1);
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

QLabel *CatalogueEditor::makeHeaderLabel(QLatin1String name)
{
    auto *label = new QLabel(m_content);
    label->setObjectName(name);
    label->resize(0, kLabelHeight);
    m_labels.append(label);
    return label;
}

void CatalogueEditor::retranslate()
{
    const EditorTexts texts = editorTexts();
    setWindowTitle(texts.caption);
    m_addButton->setText(texts.add);
    // A header label is as wide as its caption; the columns follow the labels' widths.
    for (qsizetype i = 0; i < m_labels.size() && i < texts.labels.size(); ++i) {
        m_labels[i]->setText(texts.labels.at(i));
        m_labels[i]->resize(m_labels[i]->fontMetrics().horizontalAdvance(texts.labels.at(i)), kLabelHeight);
    }
    for (const std::unique_ptr<Row> &row : m_rows) {
        showRowHints(*row);
        if (row->record >= 0)
            showDeleteHint(*row);
    }
    if (m_everShown)
        placeRows();
}

void CatalogueEditor::showRowHints(const Row &row) const
{
    const QStringList hints = editorTexts().hints;
    for (qsizetype column = 0; column < row.controls.size() && column < hints.size(); ++column)
        row.controls.at(column)->setToolTip(hints.at(column));
    static_cast<QPushButton *>(row.controls.back())->setText(tr("Удалить"));
}

void CatalogueEditor::showDeleteHint(const Row &row) const
{
    // The name as it was when the row was made: the hint does not follow later edits or
    // renumbering.
    row.controls.back()->setToolTip(tr("Удалить %1").arg(m_origins.at(row.record).name));
}

QLineEdit *CatalogueEditor::makeRowEdit()
{
    auto *box = makeRowControl<QLineEdit>();
    LiftLengthLimit(box);
    KeepOneLine(box);
    box->resize(box->width(), kEditHeight);
    return box;
}

QPushButton *CatalogueEditor::makeDeleteButton(const Row &row)
{
    auto *button = makeRowControl<QPushButton>();
    button->resize(button->width(), kButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, &row] {
        RunGuarded([&] {
            if (row.bound())
                deleteRow(row.record);
        });
    });
    return button;
}

void CatalogueEditor::showRecordText(QLineEdit *box, const QString &text)
{
    // The one-line rule is the box's validator; it would cut a line separator read from the file.
    const QValidator *rule = box->validator();
    box->setValidator(nullptr);
    box->setText(text);
    box->setValidator(rule);
    box->setCursorPosition(0);
}

void CatalogueEditor::placeRows()
{
    m_layout = rowsLayout();
    for (int i = 0; i < m_labels.size() && i < m_layout.labelLefts.size(); ++i)
        m_labels[i]->move(m_layout.labelLefts[i], m_layout.labelTop);
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record >= 0)
            placeRow(*row);
    }
    updateRows();
    int bottom = m_layout.labelTop + labelHeight();
    if (rowCount() > 0)
        bottom = std::max(bottom, m_layout.rowTop(rowCount() - 1) + m_rowHeight);
    // As wide as the columns need (never more than the visible area) and as high as the rows.
    m_content->resize(std::max(0, scrollBoxWidth() - 30), bottom);
}

void CatalogueEditor::placeRow(const Row &row)
{
    const int top = m_layout.rowTop(row.record);
    for (int column = 0; column < row.controls.size() && column < m_layout.columns.size(); ++column) {
        QWidget *control = row.controls[column];
        const ColumnPlace &place = m_layout.columns[column];
        control->setGeometry(place.left, top, place.width.value_or(control->width()), control->height());
    }
}

std::pair<int, int> CatalogueEditor::rowsInReach() const
{
    // The visible part of the scrolled content, and a page above and below it; a row more on
    // either side for the rounding.
    const int top = m_frame.scrollBox->verticalScrollBar()->value();
    const int page = m_frame.scrollBox->maximumViewportSize().height();
    const int pitch = std::max(1, m_layout.rowPitch);
    const int first = (top - page - m_layout.firstRowTop) / pitch - 1;
    const int last = (top + 2 * page - m_layout.firstRowTop) / pitch + 2;
    return {std::clamp(first, 0, rowCount()), std::clamp(last, 0, rowCount())};
}

void CatalogueEditor::updateRows()
{
    // A window never shown needs no controls yet; start-up stays as quick with a long catalogue.
    if (!m_everShown)
        return;
    const auto [first, last] = rowsInReach();
    const QWidget *focused = focusWidget();
    std::vector<bool> shown(static_cast<std::size_t>(last - first), false);
    // Rows that left the reach hand their controls straight to rows that came into it: shown
    // already, they need not be hidden and shown again.
    std::vector<Row *> spare;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record < 0)
            continue;
        if (row->record >= first && row->record < last) {
            shown[static_cast<std::size_t>(row->record - first)] = true;
            continue;
        }
        const bool hasFocus = std::any_of(row->controls.begin(), row->controls.end(), [focused](const QWidget *c) {
            return c == focused || c->isAncestorOf(focused);
        });
        if (!hasFocus)
            spare.push_back(row.get());
    }
    for (int index = first; index < last; ++index) {
        if (shown[static_cast<std::size_t>(index - first)])
            continue;
        if (spare.empty()) {
            showRecord(freeRow(), index);
        } else {
            showRecord(*spare.back(), index);
            spare.pop_back();
        }
    }
    for (Row *row : spare)
        releaseRow(*row);
}

CatalogueEditor::Row *CatalogueEditor::rowShowing(int index) const
{
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record == index)
            return row.get();
    }
    return nullptr;
}

CatalogueEditor::Row &CatalogueEditor::rowFor(int index)
{
    if (Row *row = rowShowing(index))
        return *row;
    Row &row = freeRow();
    showRecord(row, index);
    return row;
}

CatalogueEditor::Row &CatalogueEditor::freeRow()
{
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record < 0)
            return *row;
    }
    auto row = std::make_unique<Row>();
    row->controls = makeRow(*row);
    showRowHints(*row);
    for (QWidget *control : std::as_const(row->controls)) {
        control->hide();
        m_rowHeight = std::max(m_rowHeight, control->height());
    }
    m_rows.push_back(std::move(row));
    return *m_rows.back();
}

void CatalogueEditor::showRecord(Row &row, int index)
{
    numberRow(row, index);
    row.filling = true;
    fillRow(row);
    showDeleteHint(row);
    row.filling = false;
    placeRow(row);
    // Shown also when the window is: made after the window was first shown, a control would
    // otherwise stay hidden.
    for (QWidget *control : std::as_const(row.controls))
        control->show();
}

void CatalogueEditor::releaseRow(Row &row)
{
    row.record = -1;
    for (QWidget *control : std::as_const(row.controls)) {
        control->hide();
        control->setObjectName(QString());
    }
}

int CatalogueEditor::nextInKeyboardOrder(int index, bool next) const
{
    // Orders grow as rows are made; the nearest one on the asked side wins.
    const bool fromButton = index < 0;
    const qint64 from = fromButton ? 0 : m_origins.at(index).order;
    int found = -1;
    for (int i = 0; i < rowCount(); ++i) {
        const qint64 order = m_origins.at(i).order;
        if (!fromButton && (next ? order <= from : order >= from))
            continue;
        if (found < 0 || (next ? order < m_origins.at(found).order : order > m_origins.at(found).order))
            found = i;
    }
    return found;
}

bool CatalogueEditor::moveFocusAcrossRows(bool next)
{
    const QWidget *focused = focusWidget();
    int from = -1;
    if (focused != m_addButton) {
        const auto holder = std::find_if(m_rows.begin(), m_rows.end(), [&](const std::unique_ptr<Row> &row) {
            return row->record >= 0 && focused == (next ? row->controls.back() : row->controls.front());
        });
        if (holder == m_rows.end())
            return false; // within a row: the controls' own order
        from = (*holder)->record;
    } else if (rowCount() == 0) {
        return false;
    }
    const int to = nextInKeyboardOrder(from, next);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (to < 0) {
        m_addButton->setFocus(reason);
        return true;
    }
    // Into view first: the row then has its controls within reach.
    const int top = m_layout.rowTop(to);
    m_frame.scrollBox->ensureVisible(0, top + m_rowHeight / 2, 0, m_rowHeight / 2 + 1);
    const Row &row = rowFor(to);
    (next ? row.controls.front() : row.controls.back())->setFocus(reason);
    return true;
}

void CatalogueEditor::writeCatalogue(const QStringList &lines)
{
    m_recordsUnsaved = true; // until the lines are in the file
    if (m_catalogueKept) {
        // Told every time, and not an error the user could retry: the leave goes on.
        ShowError(KeptMessage(cataloguePath(), m_keptSinceStart));
        return;
    }
    const QString copy = keepChangedFile();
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

QString CatalogueEditor::keepChangedFile()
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

void CatalogueEditor::applyNumberFilter(QLineEdit *box, NumberFilter filter)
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
    if (!m_everShown) {
        m_everShown = true;
        RunGuarded([this] { placeRows(); });
    }
    ProgramWindow::showEvent(event);
}

bool CatalogueEditor::focusNextPrevChild(bool next)
{
    bool moved = false;
    RunGuarded([&] { moved = moveFocusAcrossRows(next); });
    return moved || ProgramWindow::focusNextPrevChild(next);
}

void CatalogueEditor::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    RunGuarded([this] { relayout(); });
}

void CatalogueEditor::relayout()
{
    m_frame.place(size());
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
    hideSaved();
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
        hideSaved();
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
        writeCatalogue(catalogue().lines());
        saved = true;
    });
    return saved;
}

void CatalogueEditor::hideSaved()
{
    m_leaving = true;
    close();
    hide();
    m_leaving = false;
}

void CatalogueEditor::showCatalogue(const QStringList &lines)
{
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record >= 0)
            releaseRow(*row);
    }
    catalogue().load(lines);
    m_origins.clear();
    m_origins.reserve(catalogue().count());
    for (int index = 0; index < catalogue().count(); ++index)
        m_origins.append(RowOrigin{m_nextOrder++, catalogue().name(index)});
    placeRows();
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
