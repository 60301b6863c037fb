/*
 * Lets the user put a house together from wall sections and their openings, and shows the estimate
 * worked out from it. The house is held by the sections' model; an edit there, new heating prices,
 * a loaded house or a show of the window leads to recompute(), which reads the catalogues and
 * walls from the data folder and passes the result to the tables, the totals and the error line.
 * Choosing a section goes through sectionChosen(), which points the openings' table at it.
 * Printing and both exports recompute first, so they don't put out an older estimate.
 */
#include "ui/estimate/EstimateWindow.h"

#include "core/calc/WallSummary.h"
#include "core/export/EstimateDocument.h"
#include "core/export/EstimateWorkbook.h"
#include "core/io/CatalogueFile.h"
#include "core/io/UserSettings.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "ui/estimate/HouseTables.h"
#include "ui/widgets/DefaultPrinter.h"
#include "ui/widgets/EnsureDataFolder.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/HeatingForm.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace wallcalc
{

namespace
{

// The window's first size: the tables' columns readable side by side, and with its frame it
// fits a 1366 × 768 screen less a task bar.
constexpr QSize kEstimateWindowSize(1240, 660);
constexpr QSize kEstimateWindowMinimum(760, 520);
// The openings' table beside the sections'.
constexpr int kOpeningsWidth = 340;
// Room a column's text leaves to the cell's edges.
constexpr int kCellPadding = 14;

// `path`, ending in `suffix` (".pdf"): a name chosen without it gets it.
QString WithSuffix(const QString &path, const QString &suffix)
{
    // The comparison ignores case: "house.PDF" stays as it is, "house" becomes "house.pdf", and
    // "house.v2" becomes "house.v2.pdf", as only the wanted ending counts.
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

QTableView *MakeTable(QWidget *parent, QLatin1String name)
{
    auto *table = new QTableView(parent);
    table->setObjectName(name);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Row heights are fixed and follow the font alone; with word wrap off as well, a long text
    // cannot make its row taller.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

void MakeEditable(QTableView *table)
{
    // As whole rows are selected, one click on a cell of the chosen row is enough to edit it; so
    // are a double click, the edit key or simply typing. The bill is kept out of this and takes no
    // edits.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

} // namespace

EstimateWindow::EstimateWindow(QWidget *owner, DataFolderPlace dataFolder)
    : ProgramWindow(owner, QString(), kEstimateWindowSize, kEstimateWindowMinimum, Placement::CentreOverOwnerOnce)
    , m_dataFolderPlace(std::move(dataFolder))
    , m_dataFolder(m_dataFolderPlace.folder)
    , m_loadDialog(QStringLiteral("OpenHouseDialog"), FileDialog::Mode::Open, m_dataFolderPlace.folder)
    , m_pdfDialog(QStringLiteral("SavePdfDialog"), FileDialog::Mode::Save, m_dataFolderPlace.folder,
                  {QStringLiteral("PDF (*.pdf)")})
    , m_workbookDialog(QStringLiteral("SaveWorkbookDialog"), FileDialog::Mode::Save, m_dataFolderPlace.folder,
                       {QStringLiteral("Excel (*.xlsx)")})
{
    setObjectName(QStringLiteral("EstimateWindow"));
    // The models come before the panels: the build functions set them on their views, and the
    // openings' model works on the sections' one.
    m_sections = new SectionsModel(this);
    m_openings = new OpeningsModel(m_sections, this);
    m_bill = new EstimateTableModel(this);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(10);
    // The sections take the spare width by their stretch; the openings' panel has a fixed width.
    middle->addWidget(buildSections(), 1);
    middle->addWidget(buildOpenings());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(buildTopBar());
    // A house has a few sections and a bill of a dozen lines or more.
    layout->addLayout(middle, 4);
    layout->addWidget(buildBill(), 7);
    // The prices above the totals, whose last line is the heat they price.
    layout->addWidget(buildHeating());
    m_totals = MakeTextLine(this, QLatin1String("Totals"));
    layout->addWidget(m_totals);

    // Connected after the panels and the totals line were made, since recompute() writes to all of
    // them.
    connect(m_sections, &SectionsModel::houseEdited, this, [this] { recompute(); });
    // setModel() in buildSections() made this selection model. Setting another model on the view
    // later would replace it, and this connection would have to be made again.
    connect(m_sectionsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sectionChosen(); });
    connect(m_openingsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { m_deleteOpeningButton->setEnabled(m_openingsView->currentIndex().isValid()); });
    // The openings' list is made anew when another section is shown.
    connect(m_openings, &QAbstractItemModel::modelReset, this,
            [this] { m_deleteOpeningButton->setEnabled(m_openingsView->currentIndex().isValid()); });

    // The widgets were built without texts and get them here. The window is still hidden, so this
    // computes no estimate yet.
    retranslate();
    sectionChosen();
}

QWidget *EstimateWindow::buildTopBar()
{
    auto *bar = new QWidget(this);
    m_nameLabel = new QLabel(bar);
    m_nameBox = new QLineEdit(bar);
    m_nameBox->setObjectName(QStringLiteral("HouseNameEdit"));
    m_nameBox->setFixedWidth(260);
    LiftLengthLimit(m_nameBox);
    KeepOneLine(m_nameBox);
    m_nameLabel->setBuddy(m_nameBox);
    const auto makeButton = [bar](const char *name) {
        auto *button = new QPushButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setMinimumWidth(90);
        return button;
    };
    m_saveButton = makeButton("SaveHouseButton");
    m_loadButton = makeButton("LoadHouseButton");
    m_printButton = makeButton("PrintButton");
    m_pdfButton = makeButton("SavePdfButton");
    m_workbookButton = makeButton("SaveWorkbookButton");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_nameLabel);
    row->addWidget(m_nameBox);
    row->addSpacing(8);
    for (QPushButton *button : {m_saveButton, m_loadButton, m_printButton, m_pdfButton, m_workbookButton})
        row->addWidget(button);
    row->addStretch();

    onClick(m_saveButton, &EstimateWindow::saveHouse);
    onClick(m_loadButton, &EstimateWindow::loadHouse);
    onClick(m_printButton, &EstimateWindow::printEstimate);
    onClick(m_pdfButton, &EstimateWindow::savePdf);
    onClick(m_workbookButton, &EstimateWindow::saveWorkbook);
    return bar;
}

QWidget *EstimateWindow::buildSections()
{
    auto *panel = new QWidget(this);
    // The tables share the height by their stretch alone, whatever their contents ask.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_sectionsLabel = new QLabel(panel);
    m_sectionsView = MakeTable(panel, QLatin1String("Sections"));
    m_sectionsView->setModel(m_sections);
    MakeEditable(m_sectionsView);
    // The delegate gets a function and not a list: savedWalls() looks into the folder at each
    // call, so a wall saved after this point can be offered too. The view does not take ownership
    // of a delegate; being its parent, it still destroys this one.
    m_sectionsView->setItemDelegate(new HouseCellDelegate(
        SectionsModel::Wall, [this] { return savedWalls(); }, m_sectionsView));
    // An error cut short keeps its start and its reason; the whole is in the hint.
    m_sectionsView->setTextElideMode(Qt::ElideMiddle);
    QHeaderView *header = m_sectionsView->horizontalHeader();
    // The fixed columns get their widths from fitColumns(); the name stretches over what they
    // leave.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(SectionsModel::Name, QHeaderView::Stretch);
    m_addSectionButton = new QPushButton(panel);
    m_addSectionButton->setObjectName(QStringLiteral("AddSectionButton"));
    m_deleteSectionButton = new QPushButton(panel);
    m_deleteSectionButton->setObjectName(QStringLiteral("DeleteSectionButton"));
    // The chosen section's error in full where there is room: its row shows only a part of it.
    // One line, cut in the middle where it is longer, the whole in its hint; a second line
    // would make the tables' heights depend on it.
    m_sectionError = new QLabel(panel);
    m_sectionError->setObjectName(QStringLiteral("SectionError"));
    // The text contains the section's name as the user typed it, so it must not be read as markup.
    m_sectionError->setTextFormat(Qt::PlainText);
    // With its width ignored by the layout, the label cannot push the panel wider, and the text
    // fitSectionError() sets does not change the very width it was cut for.
    m_sectionError->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // How much of the error fits depends on the label's width, so eventFilter() fits it again at
    // each resize.
    m_sectionError->installEventFilter(this);
    QPalette warning = m_sectionError->palette();
    warning.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    m_sectionError->setPalette(warning);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addSectionButton);
    buttons->addWidget(m_deleteSectionButton);
    buttons->addSpacing(8);
    buttons->addWidget(m_sectionError, 1);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_sectionsLabel);
    column->addWidget(m_sectionsView, 1);
    column->addLayout(buttons);

    onClick(m_addSectionButton, &EstimateWindow::addSection);
    onClick(m_deleteSectionButton, &EstimateWindow::deleteSection);
    return panel;
}

QWidget *EstimateWindow::buildOpenings()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(kOpeningsWidth);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_openingsLabel = new QLabel(panel);
    m_openingsLabel->setObjectName(QStringLiteral("OpeningsTitle"));
    m_openingsLabel->setTextFormat(Qt::PlainText);
    m_openingsView = MakeTable(panel, QLatin1String("Openings"));
    m_openingsView->setModel(m_openings);
    MakeEditable(m_openingsView);
    // An opening has no wall to choose: -1 is the number of no column, and the function that would
    // list the walls stays empty.
    m_openingsView->setItemDelegate(new HouseCellDelegate(-1, {}, m_openingsView));
    QHeaderView *header = m_openingsView->horizontalHeader();
    // The header can size these columns itself, as no error text is spread across them. The
    // sections' table has such errors and needs fitColumns().
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(OpeningsModel::Name, QHeaderView::Stretch);
    m_addOpeningButton = new QPushButton(panel);
    m_addOpeningButton->setObjectName(QStringLiteral("AddOpeningButton"));
    m_deleteOpeningButton = new QPushButton(panel);
    m_deleteOpeningButton->setObjectName(QStringLiteral("DeleteOpeningButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addOpeningButton);
    buttons->addWidget(m_deleteOpeningButton);
    buttons->addStretch();
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_openingsLabel);
    column->addWidget(m_openingsView, 1);
    column->addLayout(buttons);

    onClick(m_addOpeningButton, &EstimateWindow::addOpening);
    onClick(m_deleteOpeningButton, &EstimateWindow::deleteOpening);
    return panel;
}

QWidget *EstimateWindow::buildHeating()
{
    m_heating = new HeatingForm(HeatingForm::Years::NotAsked, this);
    // The prices are an input of the estimate, so a change of them takes the same way as an edit
    // of the house.
    connect(m_heating, &HeatingForm::changed, this, [this] { recompute(); });
    return m_heating;
}

QWidget *EstimateWindow::buildBill()
{
    auto *panel = new QWidget(this);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_billLabel = new QLabel(panel);
    m_billView = MakeTable(panel, QLatin1String("Bill"));
    m_billView->setModel(m_bill);
    // The bill is a result: whatever was typed into it would be replaced at the next recompute().
    m_billView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_billView->verticalHeader()->hide();
    QHeaderView *header = m_billView->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The names take what the figures leave; the model's columns come with the first estimate.
    connect(m_bill, &QAbstractItemModel::modelReset, this, [header] {
        // Until the model has columns there is no section 0 whose mode could be set.
        if (header->count() > 0)
            header->setSectionResizeMode(0, QHeaderView::Stretch);
    });
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_billLabel);
    column->addWidget(m_billView, 1);
    return panel;
}

void EstimateWindow::retranslate()
{
    setWindowTitle(tr("Смета дома"));
    m_nameLabel->setText(tr("Дом:"));
    m_saveButton->setText(tr("Сохранить"));
    m_loadButton->setText(tr("Загрузить"));
    m_printButton->setText(tr("Печать"));
    m_pdfButton->setText(tr("Сохранить PDF"));
    m_workbookButton->setText(tr("Сохранить .xlsx"));
    m_sectionsLabel->setText(tr("Участки стен:"));
    m_addSectionButton->setText(tr("Добавить участок"));
    m_deleteSectionButton->setText(tr("Удалить участок"));
    m_addOpeningButton->setText(tr("Добавить проём"));
    m_deleteOpeningButton->setText(tr("Удалить проём"));
    m_heating->retranslate();
    m_billLabel->setText(tr("Что купить: материалы и работы"));
    m_loadDialog.setFilters({tr("Смета дома (*.house)")});

    // The sections' heads are the estimate table's where it has the column.
    const EstimateTable table = SectionsTable(HouseEstimate{}, House{}, true);
    QStringList titles;
    // kTableColumn gives, for each column of the sections, its column in the estimate's table. A
    // negative number stands for the name, whose title the table keeps apart from its columns. The
    // estimate of an empty house is enough here, since only heads and units are taken from it.
    for (const int column : SectionsModel::kTableColumn)
        titles.append(column < 0 ? table.nameTitle : ColumnHead(table.columns.value(column)));
    m_sections->setTitles(titles);
    // An opening's width borrows the unit of a section's length; its height and count take the
    // sections' titles as they are, so the two tables cannot differ in them.
    const FigureColumn length = table.columns.value(SectionsModel::kTableColumn[SectionsModel::Length]);
    m_openings->setTitles({tr("Проём"), ColumnHead({tr("Ширина"), length.unit}), titles.at(SectionsModel::Height),
                           titles.at(SectionsModel::Count)});
    // The openings' title has the section's name inside a translated sentence and has to be put
    // together again in the new language.
    sectionChosen();
    // The bill's and the totals' texts are the estimate's, in the language now installed. A
    // hidden window works it out when shown: the program's start reads no catalogue for it.
    if (isVisible())
        recompute();
}

template <typename Handler> void EstimateWindow::onClick(QPushButton *button, Handler handler)
{
    // The commands let errors out as exceptions, which must not leave a slot and pass through Qt's
    // event loop; hence RunGuarded around each. The lambda drops the signal's checked flag, as the
    // handlers take no argument.
    connect(button, &QPushButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
}

const House &EstimateWindow::house() const
{
    return m_sections->house();
}

QString EstimateWindow::houseName() const
{
    return m_nameBox->text();
}

void EstimateWindow::setHouse(const QString &name, const House &house)
{
    m_nameBox->setText(name);
    m_sections->setHouse(house);
    // The first section becomes the current one, so that its openings can be shown; a house
    // without sections has no row to choose.
    if (m_sections->rowCount() > 0)
        m_sectionsView->setCurrentIndex(m_sections->index(0, SectionsModel::Name));
    // Called directly as well, since with an empty house no current row is set above, and the
    // openings and buttons must still leave the former section.
    sectionChosen();
    recompute();
}

std::optional<HeatingPrices> EstimateWindow::heatingPrices() const
{
    return m_heating->prices();
}

QStringList EstimateWindow::savedWalls() const
{
    QStringList names;
    // A missing folder simply means no walls to offer. The check is needed here because the
    // delegate and fitColumns() call this without making sure of the folder first.
    if (!QFileInfo(m_dataFolder).isDir())
        return names;
    for (const QString &path : SummaryWallFiles({m_dataFolder}))
        names.append(WallNameFromPath(path));
    return names;
}

void EstimateWindow::recompute()
{
    // Read afresh every time: a catalogue or a wall saved meanwhile counts at once.
    Catalogues catalogues;
    m_catalogueProblem.clear();
    // Unreadable catalogues do not stop the estimate: the assignment is then never reached,
    // `catalogues` stays as it was constructed, and showTotals() puts the message above the
    // totals.
    try {
        catalogues = LoadCatalogues(m_dataFolder);
    } catch (...) {
        m_catalogueProblem = CurrentErrorMessage();
    }
    const House &house = m_sections->house();
    const std::optional<HeatingPrices> prices = heatingPrices();
    // Without prices a null pointer goes in. Otherwise it points into `prices`, which has to
    // outlive the call and therefore is a local of its own and not a temporary.
    m_estimate = EstimateHouse(house, ReadHouseWalls(house, m_dataFolder), catalogues, prices ? &*prices : nullptr);
    // The model gets the new figures before the calls below: showErrorSpans(), fitColumns() and
    // showChosenSection() read them back from it, not from m_estimate.
    m_sections->setEstimate(m_estimate);
    m_bill->setTable(BillTable(m_estimate, true), true);
    showErrorSpans();
    fitColumns();
    showTotals();
    showChosenSection();
}

void EstimateWindow::showErrorSpans()
{
    // Spans stay in the view until they are cleared; an old one would go on covering the figures
    // of a section whose error has been put right.
    m_sectionsView->clearSpans();
    const QList<SectionEstimate> &figures = m_sections->figures();
    for (int row = 0; row < figures.size(); ++row) {
        if (!figures.at(row).error.isEmpty())
            m_sectionsView->setSpan(row, SectionsModel::kErrorColumn, 1, SectionsModel::kErrorSpan);
    }
}

void EstimateWindow::fitColumns()
{
    // As wide as the head and the widest text, an error aside: it stands across several columns
    // and says the rest in its hint.
    const QFontMetrics metrics = m_sectionsView->fontMetrics();
    QHeaderView *header = m_sectionsView->horizontalHeader();
    const QList<SectionEstimate> &figures = m_sections->figures();
    // Starts after the name, which stretches and takes no width from here.
    for (int column = SectionsModel::Wall; column < SectionsModel::ColumnCount; ++column) {
        int width = header->sectionSizeHint(column);
        for (int row = 0; row < m_sections->rowCount(); ++row) {
            // The size check has to come before at(), which needs an index in range: a row may
            // have no figures.
            if (column >= SectionsModel::kErrorColumn && row < figures.size() && !figures.at(row).error.isEmpty())
                continue;
            const QString text = m_sections->index(row, column).data().toString();
            width = std::max(width, metrics.horizontalAdvance(text) + kCellPadding);
        }
        // A wall's list opens in that column: room for the longest saved wall too.
        if (column == SectionsModel::Wall) {
            // The wider allowance leaves room for the list's own parts. A name 100 pixels wide
            // asks for 100 + 3 × 14 = 142 pixels here, against 114 as the text of a cell.
            for (const QString &wall : savedWalls())
                width = std::max(width, metrics.horizontalAdvance(wall) + 3 * kCellPadding);
        }
        header->resizeSection(column, width);
    }
}

void EstimateWindow::showTotals()
{
    QStringList lines;
    if (!m_catalogueProblem.isEmpty())
        lines.append(m_catalogueProblem);
    lines += EstimateTotalsLines(m_estimate);
    // The estimate was then worked out without prices too, so the last line says what has to be
    // entered.
    if (!heatingPrices())
        lines.append(tr("Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД"));
    m_totals->setText(lines.join(QLatin1Char('\n')));
}

void EstimateWindow::sectionChosen()
{
    const QModelIndex current = m_sectionsView->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    // Passed on only when the section differs: showing one makes the openings' list anew, which
    // would lose the chosen opening, and this function also runs when merely the language changes.
    if (row != m_openings->section())
        m_openings->showSection(row);
    m_deleteSectionButton->setEnabled(row >= 0);
    m_addOpeningButton->setEnabled(row >= 0);
    // Asked after showSection(), which may have left the openings' table without a current row.
    m_deleteOpeningButton->setEnabled(row >= 0 && m_openingsView->currentIndex().isValid());
    showChosenSection();
}

void EstimateWindow::showChosenSection()
{
    const int row = m_openings->section();
    // The row comes from the openings' model and not from the house, so both ends are checked
    // before at() is used; -1 means that no section is chosen.
    const bool chosen = row >= 0 && row < house().sections.size();
    m_openingsLabel->setText(chosen ? tr("Проёмы участка «%1»:").arg(house().sections.at(row).name)
                                    : tr("Проёмы участка:"));
    // value() gives an empty estimate for a row that has no figures, and thus no error, where at()
    // would need the row to exist.
    const QString error = chosen ? m_sections->figures().value(row).error : QString();
    const QString shown = error.isEmpty() ? QString() : house().sections.at(row).name + QStringLiteral(": ") + error;
    // The hint is also where the whole text is kept: fitSectionError() reads it from there, so it
    // has to be set first. An empty hint clears the line.
    m_sectionError->setToolTip(shown);
    fitSectionError();
}

void EstimateWindow::fitSectionError()
{
    // Taken from the hint and not from the label's text, which may have been cut already; that way
    // a wider label gets its words back.
    const QString &whole = m_sectionError->toolTip();
    m_sectionError->setText(
        m_sectionError->fontMetrics().elidedText(whole, Qt::ElideMiddle, std::max(0, m_sectionError->width())));
}

bool EstimateWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sectionError && event->type() == QEvent::Resize)
        fitSectionError();
    // The filter only watches: the resize goes on to the label as well.
    return ProgramWindow::eventFilter(watched, event);
}

void EstimateWindow::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    // Done at the first show only, after the base class has dealt with it; later shows leave the
    // size and place the user gave the window.
    if (!m_keptOnScreen) {
        m_keptOnScreen = true;
        keepOnScreen();
    }
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. The program did not open the window anew then, so nothing is read again.
    if (event->spontaneous())
        return;
    // The folder may have gone, and the insulation window may have been given other prices.
    RunGuarded([this] {
        // The order matters: recompute() reads from the folder settled here and with the prices
        // restored after it.
        m_dataFolder = EnsureDataFolder(m_dataFolderPlace);
        m_heating->restore();
        recompute();
    });
}

void EstimateWindow::keepOnScreen()
{
    QWidget *owner = parentWidget();
    // The window is centred over its owner, so the owner's screen is the one to fit; without an
    // owner its own screen counts.
    const QScreen *screen = owner != nullptr ? owner->screen() : this->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The frame as the platform knows it; until the window is first mapped it may know none, and
    // the start window's stands in for it.
    const QMargins frame = ExpectedFrame(this, owner);
    // A window manager may take the place for the frame's or for the client area's: room for the
    // title bar either way.
    resize(std::min(width(), area.width() - frame.left() - frame.right()),
           std::min(height(), area.height() - 2 * frame.top() - frame.bottom()));
    // Moved after the resize, so that the place is worked out for the final size. With 1366 × 728
    // available and a frame of 31 on top and 8 on the other sides, the width stays 1240, as 1350
    // would fit, and the height goes from 660 to 728 − 62 − 8 = 658.
    move(PlaceInside(pos(), size(), frame, area));
}

// The commands.

void EstimateWindow::saveHouse()
{
    // The folder may have gone while the window was open. Keeping the result in m_dataFolder lets
    // later estimates read from the folder the house was saved in.
    m_dataFolder = EnsureDataFolder(m_dataFolderPlace);
    WriteHouseFile(HouseFilePath(m_dataFolder, m_nameBox->text()), house());
}

void EstimateWindow::loadHouse()
{
    const std::optional<QString> path = m_loadDialog.execute(this);
    if (!path)
        return;
    // Read before anything changes: a file that is not a house leaves the house as it was.
    const House loaded = ReadHouseFile(*path);
    // The house is named after its file, so saving it again unchanged leads to the same name.
    setHouse(HouseNameFromPath(*path), loaded);
}

void EstimateWindow::printEstimate()
{
    // A price or a wall may have been saved since the last estimate; the input below must be put
    // together from the new one.
    recompute();
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const EstimateDocumentInput input{houseName(), date, house(), m_estimate};
    PrintOnDefaultPrinter([&input](QPrinter &printer) { return DrawEstimateDocument(printer, input); },
                          QPageSize(QPageSize::A4));
}

void EstimateWindow::savePdf()
{
    const std::optional<QString> chosen = m_pdfDialog.execute(this);
    if (!chosen)
        return;
    // Only after the dialog: a cancelled one costs no estimate, and whatever was saved while it
    // stood open still counts.
    recompute();
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    SaveEstimatePdf(WithSuffix(*chosen, QStringLiteral(".pdf")),
                    EstimateDocumentInput{houseName(), date, house(), m_estimate});
}

void EstimateWindow::saveWorkbook()
{
    const std::optional<QString> chosen = m_workbookDialog.execute(this);
    if (!chosen)
        return;
    recompute();
    // Unlike the printed estimate and the PDF, the workbook is given neither the house's name nor
    // a date.
    SaveEstimateWorkbook(WithSuffix(*chosen, QStringLiteral(".xlsx")), house(), m_estimate);
}

void EstimateWindow::addSection()
{
    // A new section starts on the wall and height of the one chosen (or the last): a storey's
    // walls share them; the length is the user's to type.
    const QModelIndex current = m_sectionsView->currentIndex();
    // With three sections and none chosen this is 2, the last one. With no section it is -1, and
    // the first saved wall is taken instead, or an empty name when none is saved.
    const int from = current.isValid() ? current.row() : m_sections->rowCount() - 1;
    HouseSection section;
    section.name = tr("Участок %1").arg(m_sections->rowCount() + 1);
    section.count = QStringLiteral("1");
    if (from >= 0) {
        section.wall = house().sections.at(from).wall;
        section.height = house().sections.at(from).height;
    } else {
        section.wall = savedWalls().value(0);
    }
    const int row = m_sections->appendSection(section);
    const QModelIndex name = m_sections->index(row, SectionsModel::Name);
    // Making the new row current runs sectionChosen() by way of the signal, so the openings' table
    // already belongs to the new section when the editor of its name opens.
    m_sectionsView->setCurrentIndex(name);
    m_sectionsView->setFocus();
    m_sectionsView->edit(name);
}

void EstimateWindow::deleteSection()
{
    const QModelIndex current = m_sectionsView->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    m_sections->removeSection(row);
    // The section that moved up into the freed row is chosen next, or the new last one. Of three
    // rows, deleting row 0 chooses row 0 again, and deleting row 2 chooses min(2, 1) = 1.
    if (m_sections->rowCount() > 0)
        m_sectionsView->setCurrentIndex(m_sections->index(std::min(row, m_sections->rowCount() - 1), 0));
    // After the only section is deleted nothing is made current above, and the buttons that need a
    // section still have to be switched off.
    sectionChosen();
}

void EstimateWindow::addOpening()
{
    HouseOpening opening;
    opening.name = tr("Проём %1").arg(m_openings->rowCount() + 1);
    opening.count = QStringLiteral("1");
    // A negative row means that no opening was added, so there is no cell to edit.
    const int row = m_openings->appendOpening(opening);
    if (row < 0)
        return;
    // Name and count are filled in already; the width is the first thing left to type, so the
    // editing starts there.
    const QModelIndex width = m_openings->index(row, OpeningsModel::Width);
    m_openingsView->setCurrentIndex(width);
    m_openingsView->setFocus();
    m_openingsView->edit(width);
}

void EstimateWindow::deleteOpening()
{
    const QModelIndex current = m_openingsView->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    m_openings->removeOpening(row);
    // The next choice follows the same rule as in deleteSection().
    if (m_openings->rowCount() > 0)
        m_openingsView->setCurrentIndex(m_openings->index(std::min(row, m_openings->rowCount() - 1), 0));
    // Set here too for the case that the last opening is gone and no row was made current above.
    m_deleteOpeningButton->setEnabled(m_openingsView->currentIndex().isValid());
}

} // namespace wallcalc
