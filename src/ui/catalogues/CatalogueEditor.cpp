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

// Sees the program's end coming: quitting closes every window before the event loop
// ends, and none of those closes may write or refuse.
class QuitWatcher final : public QObject
{
public:
    QuitWatcher(QObject *parent, SaveOnLeave &saving)
        : QObject(parent)
        , m_saving(saving)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            m_saving.programEnding();
        return false;
    }

private:
    SaveOnLeave &m_saving;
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

CatalogueEditor::CatalogueEditor(QWidget *owner, DataFolderPlace dataFolder, QLatin1String fileName,
                                 QStringList rowPrefixes, QSize firstSize)
    : ProgramWindow(owner, QString(), firstSize, kEditingWindowSize, Placement::CentreOverOwnerOnce)
    , m_fileName(fileName)
    , m_dataFolderPlace(std::move(dataFolder))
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
    m_rows = std::make_unique<RowPool>(
        this, m_frame.scrollBox, std::move(rowPrefixes),
        [this](const Row &row) {
            QList<QWidget *> controls = makeRow(row);
            showRowHints(controls);
            return controls;
        },
        [this](const Row &row) {
            fillRow(row);
            showDeleteHint(row);
        });

    connect(m_frame.scrollBox->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { RunGuarded([this] { m_rows->update(); }); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { addRow(); }); });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *window) { RunGuarded([&] { followFocusWindow(window); }); });
    // Ending the program is no reason to write.
    m_quitWatcher = new QuitWatcher(this, m_saving);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_saving.programEnding(); });
}

CatalogueEditor::~CatalogueEditor()
{
    // The rest of the window's teardown may still move the focus; nothing answers it now.
    m_saving.programEnding();
    disconnect(qGuiApp, nullptr, this, nullptr);
    delete m_quitWatcher; // it refers to m_saving, which goes now
}

int CatalogueEditor::rowCount() const
{
    return m_rows->count();
}

QString CatalogueEditor::cataloguePath() const
{
    return m_dataFolder + QLatin1Char('/') + m_fileName;
}

void CatalogueEditor::readCatalogue()
{
    if (m_read)
        return;
    m_read = true;
    RunGuarded([this] { loadCatalogue(); });
}

void CatalogueEditor::loadCatalogue()
{
    m_dataFolder = EnsureDataFolder(m_dataFolderPlace);
    try {
        m_linesOnDisk = LoadCatalogueLines(cataloguePath());
    } catch (const FileOpenError &error) {
        // Reported like any failed step; the editor starts empty and keeps the file.
        m_saving.unreadableAtStart();
        ShowError(error.message());
    }
    showCatalogue(m_linesOnDisk.value_or(QStringList()));
}

void CatalogueEditor::addRow()
{
    catalogue().insertEmpty(0);
    m_rows->insertTop();
    placeRows();
}

void CatalogueEditor::deleteRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    // Left to itself the focus would move on to the next row's name box with all its text
    // selected, and the next key typed would replace that name. "Добавить новый" takes it:
    // no key typed there changes a name. Moved while the row still has its own record, so
    // that a box left on the way writes into no other.
    if (m_rows->holdsWidget(index, focusWidget()))
        m_addButton->setFocus(Qt::OtherFocusReason);
    m_rows->remove(index);
    catalogue().remove(index);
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
    m_rows->forEachRow([this](const Row &row) {
        showRowHints(row.controls);
        if (row.record >= 0)
            showDeleteHint(row);
    });
    if (m_rows->started())
        placeRows();
}

void CatalogueEditor::showRowHints(const QList<QWidget *> &controls) const
{
    const QStringList hints = editorTexts().hints;
    for (qsizetype column = 0; column < controls.size() && column < hints.size(); ++column)
        controls.at(column)->setToolTip(hints.at(column));
    static_cast<QPushButton *>(controls.at(m_rows->deleteColumn()))->setText(tr("Удалить"));
}

void CatalogueEditor::showDeleteHint(const Row &row) const
{
    // The name as it was when the row was made: the hint does not follow later edits or
    // renumbering.
    row.controls.at(m_rows->deleteColumn())->setToolTip(tr("Удалить %1").arg(m_rows->nameWhenMade(row.record)));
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
    const RowsLayout layout = rowsLayout();
    for (int i = 0; i < m_labels.size() && i < layout.labelLefts.size(); ++i)
        m_labels[i]->move(layout.labelLefts[i], layout.labelTop);
    m_rows->place(layout);
    int bottom = layout.labelTop + labelHeight();
    if (rowCount() > 0)
        bottom = std::max(bottom, layout.rowTop(rowCount() - 1) + m_rows->rowHeight());
    // As wide as the columns need (never more than the visible area) and as high as the rows.
    m_content->resize(std::max(0, scrollBoxWidth() - 30), bottom);
}

bool CatalogueEditor::moveFocusAcrossRows(bool next)
{
    const QWidget *focused = focusWidget();
    int from = -1;
    if (focused != m_addButton) {
        from = m_rows->recordAtEdge(focused, next);
        if (from < 0)
            return false; // within a row: the controls' own order
    } else if (rowCount() == 0) {
        return false;
    }
    // Button1 stands before the first and after the last row.
    const int to = m_rows->nextInKeyboardOrder(from, next);
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (to < 0) {
        m_addButton->setFocus(reason);
        return true;
    }
    // Into view first: the row then has its controls within reach.
    const int top = m_rows->layout().rowTop(to);
    const int rowHeight = m_rows->rowHeight();
    m_frame.scrollBox->ensureVisible(0, top + rowHeight / 2, 0, rowHeight / 2 + 1);
    const Row &row = m_rows->rowFor(to);
    (next ? row.controls.front() : row.controls.back())->setFocus(reason);
    return true;
}

void CatalogueEditor::writeCatalogue(const QStringList &lines)
{
    if (!m_saving.saveStarted()) {
        // Told every time, and not an error the user could retry: the leave goes on.
        ShowError(KeptMessage(cataloguePath(), m_saving.kept() == SaveOnLeave::Kept::SinceStart));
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
    m_saving.saveWritten();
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
    // A close whose save failed is refused: the window stays open, rows and all, so that the
    // user can try again.
    RunGuarded([&] { event->setAccepted(takeStep(m_saving.closeAsked())); });
}

void CatalogueEditor::hideEvent(QHideEvent *event)
{
    ProgramWindow::hideEvent(event);
    // A spontaneous hide is the window system minimising it along with its owner.
    if (!event->spontaneous())
        RunGuarded([this] { takeStep(m_saving.hidden()); });
}

void CatalogueEditor::showEvent(QShowEvent *event)
{
    readCatalogue();
    // A spontaneous show is the window system restoring it along with its owner; the records
    // may hold typing that no save has seen yet.
    if (!event->spontaneous())
        RunGuarded([this] { rereadChangedFile(); });
    if (!m_rows->started()) {
        m_rows->start();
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
    if (!m_saving.mayReadAgain())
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
        if (m_saving.unreadableOnShow())
            ShowError(error.message());
        return;
    }
    if (!m_saving.readAgain(lines != m_linesOnDisk))
        return;
    m_linesOnDisk = std::move(lines);
    showCatalogue(*m_linesOnDisk);
}

void CatalogueEditor::followFocusWindow(QWindow *window)
{
    using FocusTo = SaveOnLeave::FocusTo;
    // A window of another program (no focus window of ours), a message box or a file
    // dialog does not count; the next of the program's own windows to become active does.
    const FocusTo to = window != nullptr && window == windowHandle() ? FocusTo::ThisWindow
                       : IsProgramWindow(window)                     ? FocusTo::ProgramWindow
                                                                     : FocusTo::Elsewhere;
    takeStep(m_saving.focusMoved(to, isVisible()));
}

bool CatalogueEditor::takeStep(SaveOnLeave::Step step)
{
    switch (step) {
    case SaveOnLeave::Step::None:
        return true;
    case SaveOnLeave::Step::Save:
        return trySave();
    case SaveOnLeave::Step::SaveAndHide:
        if (!trySave())
            return false;
        hideSaved();
        return true;
    }
    return true;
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
    m_saving.leaveStarted();
    close();
    hide();
    m_saving.leaveDone();
}

void CatalogueEditor::showCatalogue(const QStringList &lines)
{
    m_rows->releaseAll();
    catalogue().load(lines);
    QStringList names;
    names.reserve(catalogue().count());
    for (int index = 0; index < catalogue().count(); ++index)
        names.append(catalogue().name(index));
    m_rows->resetRecords(names);
    placeRows();
}

} // namespace wallcalc
