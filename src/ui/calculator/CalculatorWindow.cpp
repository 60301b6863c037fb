/*
 * Lets the user compose a wall from material and work lines, previews it beside an optional
 * comparison wall, and prints, exports, saves or enlarges the result. The state is the current
 * wall, the comparison, the catalogues and the thermal switch; previewInput gathers them, and the
 * preview and report sheets are rendered from that one snapshot. Commands change the wall and its
 * list together, emit wallChanged, then redraw. Handlers run under RunGuarded, so an error thrown
 * while rendering ends the command at that point. Showing the window starts again with an empty
 * wall and reads the catalogues anew.
 */
#include "ui/calculator/CalculatorWindow.h"

#include "core/export/JpegExport.h"
#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/WallLine.h"
#include "core/render/Pictures.h"
#include "core/report/Preview.h"
#include "core/report/ReportSheet.h"
#include "ui/calculator/InsulationWindow.h"
#include "ui/calculator/MoistureWindow.h"
#include "ui/calculator/ReportPrinting.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/Chooser.h"
#include "ui/widgets/EnsureDataFolder.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/WrappedButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyledItemDelegate>

namespace wallcalc
{

namespace
{

// The height of the inner panel with the choosers and the list; the preview takes the rest.
constexpr int kComposerHeight = 147;
// The height of one line of the list.
constexpr int kListItemHeight = 13;
// Where the compared wall's title ends on the top bar: a longer title grows to the left.
constexpr int kComparisonTitleRight = 669;

// The width is taken from the caption by adjustSize, while the height is fixed. Labels made with
// an empty caption get their real width later, in retranslate or showComparisonTitle.
QLabel *MakeLabel(QWidget *parent, QLatin1String name, const QString &caption, QPoint place)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->adjustSize();
    label->setGeometry(place.x(), place.y(), label->width(), kLabelHeight);
    return label;
}

// Every line of the list 13 pixels high, as the list was laid out for.
class FixedHeightItems final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kListItemHeight);
    }
};

} // namespace

// The build methods create controls without texts, so retranslate must follow them, and placeFrame
// needs the panels, the composer and the preview to exist. The dialogs take their folder from
// m_dataFolderPlace because the parameter has been moved from by then.
CalculatorWindow::CalculatorWindow(QWidget *owner, DataFolderPlace dataFolder, CatalogueReading reading)
    : ProgramWindow(owner, QString(), kEditingWindowSize, kEditingWindowSize, Placement::CentreOverOwnerOnce)
    , m_dataFolderPlace(std::move(dataFolder))
    , m_loadDialog(QStringLiteral("OpenDialog1"), FileDialog::Mode::Open, m_dataFolderPlace.folder,
                   {QStringLiteral("*.txt"), QStringLiteral("*.*")})
    , m_compareDialog(QStringLiteral("OpenDialog2"), FileDialog::Mode::Open, m_dataFolderPlace.folder)
    , m_jpegDialog(QStringLiteral("SavePictureDialog1"), FileDialog::Mode::Save, m_dataFolderPlace.folder,
                   {QStringLiteral("*.jpg"), QStringLiteral("*.*")})
{
    setObjectName(QStringLiteral("WallC"));
    setBackgroundRole(QPalette::Button);
    QList<QWidget *> keyboardOrder = buildTopBar();
    buildScrollBox();
    keyboardOrder += buildComposer();
    buildPicture();
    // Chains the neighbours pairwise, so the order of the lists returned by the build methods is
    // the order in which Tab visits the controls.
    for (qsizetype i = 1; i < keyboardOrder.size(); ++i)
        setTabOrder(keyboardOrder.at(i - 1), keyboardOrder.at(i));
    // The name box is where the current wall's title is typed.
    connect(m_nameBox, &QLineEdit::textChanged, this, [this](const QString &text) { m_wall.title = text; });

    // The window is still hidden here, so this sets the captions without rendering a preview.
    retranslate();
    placeFrame();
    if (reading == CatalogueReading::AtOnce)
        readCatalogues();
}

void CalculatorWindow::readCatalogues()
{
    // resetOnShow sets the flag. If the user opened this window before the delayed start-up read
    // arrives, reading again would clear the wall already being composed.
    if (!m_readOnce)
        RunGuarded([this] { resetOnShow(); });
}

// The controls get their texts from retranslate.

QList<QWidget *> CalculatorWindow::buildTopBar()
{
    m_frame.top = MakePanel(this, QLatin1String("Panel2"));
    m_nameBox = new QLineEdit(m_frame.top);
    m_nameBox->setObjectName(QStringLiteral("Edit1"));
    m_nameBox->setGeometry(26, 10, 179, kEditHeight);
    LiftLengthLimit(m_nameBox);
    KeepOneLine(m_nameBox);
    QPushButton *save = MakeButton(m_frame.top, QLatin1String("Button5"), QString(), {220, 9, 75, 25});
    QPushButton *load = MakeButton(m_frame.top, QLatin1String("Button6"), QString(), {301, 9, 75, 25});
    QPushButton *print = MakeButton(m_frame.top, QLatin1String("Button7"), QString(), {382, 9, 95, 25});
    QPushButton *exportJpg = MakeButton(m_frame.top, QLatin1String("Button9"), QString(), {483, 9, 95, 25});
    m_comparisonTitle = MakeLabel(m_frame.top, QLatin1String("Label4"), QString(), {kComparisonTitleRight, 15});
    m_comparisonTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A wall's name as it is, never read as markup.
    m_comparisonTitle->setTextFormat(Qt::PlainText);
    QPushButton *compare = MakeButton(m_frame.top, QLatin1String("Button8"), QString(), {680, 9, 86, 25});
    // A long name grows to the left under the box and the buttons: they keep their captions and
    // every click, as a caption painted on the bar would.
    m_comparisonTitle->lower();

    onClick(save, &CalculatorWindow::saveWall);
    onClick(load, &CalculatorWindow::loadWall);
    onClick(print, &CalculatorWindow::printReport);
    onClick(compare, &CalculatorWindow::compareWall);
    onClick(exportJpg, &CalculatorWindow::exportJpeg);
    // This is the tab order, not only a list of what was made: the constructor links these
    // controls first and the composer's after them.
    return {m_nameBox, save, load, print, exportJpg, compare};
}

void CalculatorWindow::buildScrollBox()
{
    m_frame.left = MakePanel(this, QLatin1String("Panel1"));
    m_frame.right = MakePanel(this, QLatin1String("Panel4"));
    m_frame.bottom = MakePanel(this, QLatin1String("Panel3"));

    m_frame.scrollBox = new QScrollArea(this);
    m_frame.scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // A soft raised border three pixels wide.
    m_frame.scrollBox->setFrameStyle(QFrame::Box | QFrame::Raised);
    // Qt counts a Box frame as two lines and the middle line between them: 2 * 1 + 1 = 3 pixels.
    // placeFrame asks frameWidth() for this value, so a change here needs no change there.
    m_frame.scrollBox->setLineWidth(1);
    m_frame.scrollBox->setMidLineWidth(1);
    // The content is made exactly as wide as the visible area in placeFrame, so there is nothing
    // to scroll sideways.
    m_frame.scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame.scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget;
    // The scroll area takes ownership of the content. It does not resize it by itself unless told
    // to, which is why placeFrame sets the size.
    m_frame.scrollBox->setWidget(m_content);
}

QList<QWidget *> CalculatorWindow::buildComposer()
{
    m_composer = new QFrame(m_content);
    m_composer->setObjectName(QStringLiteral("Panel5"));
    // Lowered outside, raised inside.
    m_composer->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_composer->setLineWidth(1);
    MakeLabel(m_composer, QLatin1String("Label1"), QString(), {6, 2});
    MakeLabel(m_composer, QLatin1String("Label2"), QString(), {6, 41});
    MakeLabel(m_composer, QLatin1String("Label3"), QString(), {304, 0});
    m_lineList = new QListWidget(m_composer);
    m_lineList->setObjectName(QStringLiteral("ListBox1"));
    m_lineList->setGeometry(224, 46, 513, 61);
    m_lineList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lineList->setUniformItemSizes(true);
    // A view does not own its delegate, so the list is also given as the parent that deletes it.
    m_lineList->setItemDelegate(new FixedHeightItems(m_lineList));
    QPushButton *addMaterial = MakeButton(m_composer, QLatin1String("Button1"), QString(), {6, 82, 99, 25});
    // Both delete buttons run deleteLine: materials and works share one list, and the selected row
    // decides what goes.
    QPushButton *deleteUnderMaterials = MakeButton(m_composer, QLatin1String("Button2"), QString(), {111, 82, 99, 25});
    QPushButton *addWork = MakeButton(m_composer, QLatin1String("Button3"), QString(), {600, 13, 67, 26});
    QPushButton *deleteUnderWorks = MakeButton(m_composer, QLatin1String("Button4"), QString(), {673, 13, 67, 26});
    QPushButton *enlarge = MakeButton(m_composer, QLatin1String("Button10"), QString(), {342, 113, 99, 25});
    QPushButton *enlargeComparison = MakeButton(m_composer, QLatin1String("Button11"), QString(), {447, 113, 99, 25});
    QPushButton *insulation = MakeButton(m_composer, QLatin1String("Button12"), QString(), {552, 113, 130, 25});
    // The one free place beside the row's buttons: under "Добавить", up to the thermal switch.
    // Too narrow for the caption on one line, the button is two lines high.
    auto *moisture = new WrappedButton(QString(), m_composer);
    moisture->setObjectName(QStringLiteral("Button13"));
    moisture->setGeometry(6, 110, 107, 35);

    // The choosers and the switch belong to the window, over the inner panel.
    const auto makeChooser = [this](QLatin1String name, const QRect &place) {
        auto *chooser = new Chooser(this);
        chooser->setObjectName(name);
        chooser->setGeometry(place);
        return chooser;
    };
    // These positions are in the window's coordinates, while the labels and buttons above are
    // placed inside the inner panel. Moving the panel or the frame around it does not move the
    // choosers.
    m_materialChooser = makeChooser(QLatin1String("ComboBox1"), {32, 60, 286, kEditHeight});
    m_thicknessChooser = makeChooser(QLatin1String("ComboBox2"), {32, 99, 173, kEditHeight});
    m_workChooser = makeChooser(QLatin1String("ComboBox3"), {324, 59, 290, kEditHeight});
    m_thermalSwitch = new QCheckBox(this);
    m_thermalSwitch->setObjectName(QStringLiteral("CheckBox1"));
    m_thermalSwitch->setGeometry(138, 156, 167, kCheckBoxHeight);

    connect(m_materialChooser, &Chooser::userChanged, this, [this] { RunGuarded([this] { materialChosen(); }); });
    onClick(addMaterial, &CalculatorWindow::addMaterial);
    onClick(deleteUnderMaterials, &CalculatorWindow::deleteLine);
    onClick(addWork, &CalculatorWindow::addWork);
    onClick(deleteUnderWorks, &CalculatorWindow::deleteLine);
    onClick(enlarge, &CalculatorWindow::enlargeCurrent);
    onClick(enlargeComparison, &CalculatorWindow::enlargeComparison);
    onClick(insulation, &CalculatorWindow::chooseInsulation);
    onClick(moisture, &CalculatorWindow::checkMoisture);
    // clicked is not emitted by setChecked, so resetOnShow can clear the switch without causing a
    // redraw halfway through the reset.
    connect(m_thermalSwitch, &QCheckBox::clicked, this, [this] { RunGuarded([this] { thermalSwitched(); }); });
    // The tab order follows the way a line is composed, with each chooser before its add button,
    // and so differs from the order of creation.
    return {m_materialChooser, m_thicknessChooser, addMaterial, deleteUnderMaterials, m_workChooser,
            addWork,           deleteUnderWorks,   m_lineList,  m_thermalSwitch,      enlarge,
            enlargeComparison, insulation,         moisture};
}

void CalculatorWindow::buildPicture()
{
    m_preview = new PictureBox(m_content);
    m_preview->setObjectName(QStringLiteral("dg"));
    m_letterhead = new PictureBox(m_content);
    m_letterhead->setObjectName(QStringLiteral("blnk"));
    // This box stays hidden and is never looked at on the screen: it only keeps the banner, which
    // previewInput hands to the renderer.
    m_letterhead->setPicture(LetterheadBanner());
    m_letterhead->hide();
}

// Sets each caption again in the installed language, then redraws the pages that contain
// translated text. It runs once from the constructor and can run again at any later time, so it
// must not touch the wall or the choosers.
void CalculatorWindow::retranslate()
{
    setWindowTitle(tr("Расчет стоимости стены"));
    const std::pair<const char *, QString> buttons[] = {
        {"Button1", tr("Добавить")},   {"Button2", tr("Удалить")},      {"Button3", tr("Добавить")},
        {"Button4", tr("Удалить")},    {"Button5", tr("Сохранить")},    {"Button6", tr("Загрузить")},
        {"Button7", tr("Печать")},     {"Button8", tr("Сравнить")},     {"Button9", tr("Сохранить .jpg")},
        {"Button10", tr("Увеличить")}, {"Button11", tr("Увеличить 2")}, {"Button12", tr("Подбор утеплителя")}};
    // Controls are found by object name, and the result is used without a check: a name in these
    // tables must match one given in the build methods. The search goes through nested panels too.
    for (const auto &[name, caption] : buttons)
        findChild<QPushButton *>(QLatin1String(name))->setText(caption);
    findChild<QPushButton *>(QStringLiteral("Button13"))->setText(tr("Влажностный режим"));
    // A label is as wide as its caption.
    const std::pair<const char *, QString> labels[] = {
        {"Label1", tr("Материалы:")}, {"Label2", tr("Толщина, мм:")}, {"Label3", tr("Работы:")}};
    for (const auto &[name, caption] : labels) {
        auto *label = m_composer->findChild<QLabel *>(QLatin1String(name));
        label->setText(caption);
        label->resize(label->sizeHint().width(), kLabelHeight);
    }
    m_thermalSwitch->setText(tr("Считать теплопроводность"));
    m_lineList->setToolTip(tr("Слои стены по порядку изнутри наружу: первая строка — внутренний слой"));

    // The pages in the new language. A wall that does not draw keeps its last picture: its
    // error was told when it changed.
    if (isVisible()) {
        // Only a WallError is dropped here; any other error passes on to the caller, and the
        // viewers are then not redrawn.
        try {
            refreshPreview();
        } catch (const WallError &) {
        }
    }
    redrawViewers();
}

QString CalculatorWindow::viewerCaption(const QString &title)
{
    return tr("Просмотр: %1").arg(title);
}

// Redraws from the inputs stored when each viewer was last opened, not from the current wall. A
// viewer so keeps showing the wall it was opened with, even after that wall was edited here, and
// only the language changes. A viewer that was never opened has no input and is skipped.
void CalculatorWindow::redrawViewers()
{
    const std::pair<SheetViewer *, const std::optional<ReportSheetInput> *> viewers[] = {
        {m_currentViewer, &m_currentViewerSheet}, {m_comparisonViewer, &m_comparisonViewerSheet}};
    for (const auto &[viewer, sheet] : viewers) {
        if (viewer != nullptr && sheet->has_value())
            RedrawViewer(*viewer, viewerCaption((*sheet)->title), RenderReportSheet(**sheet));
    }
}

// Joins a button to a member function and runs it under RunGuarded, so a handler may simply throw
// to stop.
template <typename Handler> void CalculatorWindow::onClick(QPushButton *button, Handler handler)
{
    connect(button, &QPushButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
}

// Works from the outside in: the frame sets the scroll box's size, which gives the content's size,
// which gives the preview's. With a scroll box 600 pixels high and a 3 pixel frame, the content is
// 594 high, the composer takes 147 and the preview 447. A window too small for this gives zero,
// not a negative size.
void CalculatorWindow::placeFrame()
{
    m_frame.place(size());
    // The content is as large as the visible area: the preview image takes what the inner
    // panel leaves.
    const int frame = m_frame.scrollBox->frameWidth();
    const QSize inner(std::max(0, m_frame.scrollBox->width() - 2 * frame),
                      std::max(0, m_frame.scrollBox->height() - 2 * frame));
    m_content->resize(inner);
    m_composer->setGeometry(0, 0, inner.width(), kComposerHeight);
    m_preview->setGeometry(0, kComposerHeight, inner.width(), std::max(0, inner.height() - kComposerHeight));
}

void CalculatorWindow::showComparisonTitle()
{
    // Without a comparison the text is empty. The left edge follows from the width: a title 100
    // pixels wide starts at 669 - 100 = 569, and its right edge stays 11 pixels short of the
    // compare button at 680.
    m_comparisonTitle->setText(m_comparison ? m_comparison->title : QString());
    m_comparisonTitle->adjustSize();
    m_comparisonTitle->setGeometry(kComparisonTitleRight - m_comparisonTitle->width(), 15, m_comparisonTitle->width(),
                                   kLabelHeight);
}

// The viewers are borrowed, not owned. They may be null: the enlarge commands and redrawViewers
// check before use.
void CalculatorWindow::setViewers(SheetViewer *currentWall, SheetViewer *comparedWall)
{
    m_currentViewer = currentWall;
    m_comparisonViewer = comparedWall;
}

void CalculatorWindow::setInsulationWindow(InsulationWindow *window)
{
    m_insulationWindow = window;
}

void CalculatorWindow::setMoistureWindow(MoistureWindow *window)
{
    m_moistureWindow = window;
}

void CalculatorWindow::setMoistureRule(const MoistureRule &rule)
{
    // An equal rule emits nothing, so listeners hear only real changes and setting the same rule
    // again from a listener ends there.
    if (rule == m_moistureRule)
        return;
    m_moistureRule = rule;
    emit moistureRuleChanged();
}

// Resets only the direction and keeps the rest of the rule. Called whenever the whole wall is
// replaced or cleared, since the direction belonged to the wall before.
void CalculatorWindow::startFromInside()
{
    MoistureRule rule = m_moistureRule;
    rule.outsideFirst = false;
    setMoistureRule(rule);
}

// Row n of the list shows line n of the wall. deleteLine uses one row number for both, so each
// change to the lines must be repeated in the list.
void CalculatorWindow::showLines()
{
    m_lineList->clear();
    m_lineList->addItems(m_wall.lines);
}

// Replaces the wall without redrawing the preview; loadWall does that afterwards. Listeners of
// wallChanged so hear of the new wall even when it cannot be drawn.
void CalculatorWindow::setWall(const Wall &wall)
{
    m_wall = wall;
    showLines();
    // Changing the text runs the textChanged handler, which writes the box's text back into the
    // wall's title.
    m_nameBox->setText(m_wall.title);
    startFromInside();
    emit wallChanged();
}

void CalculatorWindow::replaceLine(int index, const QStringList &lines)
{
    // An index outside the wall is ignored, with no signal and no redraw.
    if (index < 0 || index >= m_wall.lines.size())
        return;
    m_wall.lines.remove(index);
    // The new lines take the old one's place in order: replacing index 1 of a, b, c with x, y
    // gives a, x, y, c. An empty list just removes the line.
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_wall.lines.insert(index + i, lines.at(i));
    showLines();
    emit wallChanged();
    refreshPreview();
}

// In screen coordinates, the point at the left edge just under the inner panel, where the preview
// begins.
QPoint CalculatorWindow::composerBottomLeft() const
{
    return m_composer->mapToGlobal(QPoint(0, m_composer->height()));
}

// Collects what a rendering needs in one value. The preview, the print, the export and the
// enlarged sheets all start from here, so they agree on the wall, the switch and the catalogues.
PreviewInput CalculatorWindow::previewInput() const
{
    PreviewInput input;
    input.current = m_wall;
    input.comparison = m_comparison;
    input.thermal = m_thermalSwitch->isChecked();
    input.catalogues = m_catalogues;
    input.banner = m_letterhead->picture();
    return input;
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. It must not reset the window, or the user's wall would be lost.
    if (!event->spontaneous())
        RunGuarded([this] { resetOnShow(); });
}

void CalculatorWindow::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    // Before the redraw, because refreshPreview renders at the size the preview box has at that
    // moment.
    placeFrame();
    // A hidden window is redrawn by the show reset when it comes back.
    if (isVisible() && event->size() != event->oldSize())
        RunGuarded([this] { refreshPreview(); });
}

// Returns the window to an empty wall without a comparison, then reads the catalogues. The name,
// the switch and the choosers are cleared first, so the redraw at the end sees only the new state.
void CalculatorWindow::resetOnShow()
{
    // Set before anything that can fail, so a failed reading is not repeated by the delayed
    // readCatalogues.
    m_readOnce = true;
    m_wall = Wall{};
    m_lineList->clear();
    for (Chooser *chooser : {m_materialChooser, m_thicknessChooser, m_workChooser})
        chooser->setEditText(QString());
    m_comparison.reset();
    showComparisonTitle();
    m_nameBox->clear(); // an edit, so the name can still be undone; the title follows it
    m_thermalSwitch->setChecked(false);
    // saveWall writes into this folder, so it is set anew on each show, before the catalogues are
    // looked for in it.
    m_dataFolder = EnsureDataFolder(m_dataFolderPlace);
    // A missing catalogue keeps what was read last; one that cannot be read is reported and
    // keeps it too.
    if (auto materials = LoadMaterials(m_dataFolder + QLatin1Char('/') + kMaterialsFileName)) {
        // The names and their index are taken before the catalogue is moved into the member. Index
        // and catalogue are replaced together, since materialChosen looks a name up through both.
        const QStringList names = MaterialNames(*materials);
        m_materialIndex = NameIndex(names);
        m_catalogues.materials = std::move(*materials);
        m_materialChooser->setEntries(names);
    }
    if (auto works = LoadWorks(m_dataFolder + QLatin1Char('/') + kWorksFileName)) {
        m_catalogues.works = std::move(*works);
        m_workChooser->setEntries(WorkNames(m_catalogues.works));
    }
    startFromInside();
    emit wallChanged();
    refreshPreview();
}

void CalculatorWindow::materialChosen()
{
    // Emptied before the lookup, so that a name whose lookup fails does not leave the former
    // material's thicknesses on offer.
    m_thicknessChooser->setEntries({});
    const Material &material = MaterialNamed(m_catalogues.materials, m_materialIndex, m_materialChooser->currentText());
    m_thicknessChooser->setEntries(ThicknessOptions(material));
}

void CalculatorWindow::addMaterial()
{
    // An empty thickness is entered as 0, in the box as well, so the line made below and the
    // control agree.
    if (m_thicknessChooser->currentText().isEmpty())
        m_thicknessChooser->setEditText(QStringLiteral("0"));
    // The line enters the wall and the list before the redraw. If the wall then cannot be drawn,
    // the line stays in both, and the user can select and delete it.
    m_wall.lines.append(MakeMaterialLine(m_materialChooser->currentText(), m_thicknessChooser->currentText()));
    m_lineList->addItem(m_wall.lines.constLast());
    emit wallChanged();
    refreshPreview();
    // Only after a redraw that went through: a mistyped thickness stays to be mended.
    m_thicknessChooser->setEditText(QString());
}

void CalculatorWindow::addWork()
{
    // A work line is made from the chooser's text alone; unlike a material, it has no thickness.
    // The text stays in the chooser afterwards.
    m_wall.lines.append(MakeWorkLine(m_workChooser->currentText()));
    m_lineList->addItem(m_wall.lines.constLast());
    emit wallChanged();
    refreshPreview();
}

void CalculatorWindow::deleteLine()
{
    const QList<QListWidgetItem *> selected = m_lineList->selectedItems();
    if (!selected.isEmpty()) {
        // The row is read before anything is removed, and then serves for both the wall's lines
        // and the list.
        const int row = m_lineList->row(selected.constFirst());
        m_wall.lines.removeAt(row);
        // takeItem only detaches the item and hands it to the caller, so it has to be deleted
        // here.
        delete m_lineList->takeItem(row);
        m_lineList->clearSelection();
        // After a removal the list may make a neighbouring row current. Clearing both selection
        // and current row means a second click on the button deletes nothing until the user
        // selects again.
        m_lineList->setCurrentRow(-1);
        emit wallChanged();
    }
    // Runs even when nothing was selected, so the button then only redraws the preview.
    refreshPreview();
}

void CalculatorWindow::thermalSwitched()
{
    refreshPreview();
}

void CalculatorWindow::saveWall()
{
    // Only the lines go into the file. The title is used to make the path, and loadWall gets a
    // title back from the file's name.
    WriteWallFile(WallFilePath(m_dataFolder, m_wall.title), m_wall.lines);
}

void CalculatorWindow::loadWall()
{
    // A cancelled dialog gives no path, and the command ends without changing anything.
    const std::optional<QString> path = m_loadDialog.execute(this);
    if (!path)
        return;
    // Read before anything changes: a file that cannot be read leaves the wall as it was.
    const QStringList lines = ReadWallFile(*path);
    // Sets the lines, the name box and the direction together; the redraw follows separately, so a
    // wall that loads but cannot be drawn is still the current one.
    setWall(Wall{WallNameFromPath(*path), lines});
    refreshPreview();
}

void CalculatorWindow::compareWall()
{
    const std::optional<QString> path = m_compareDialog.execute(this);
    if (!path)
        return;
    // Marked loaded before the file is read: a file that cannot be read leaves an empty
    // comparison wall, or the previous one.
    if (!m_comparison)
        m_comparison.emplace();
    // The title follows only after the lines were read, so a failed reading keeps the old title
    // beside the old lines. wallChanged is not emitted, as the current wall stays the same.
    m_comparison->lines = ReadWallFile(*path);
    m_comparison->title = WallNameFromPath(*path);
    showComparisonTitle();
    refreshPreview();
}

// Draws the current state at the preview box's present size. A rendering error is not caught here:
// it leaves the calling command too, so whatever stands after this call is skipped, as in
// addMaterial.
void CalculatorWindow::refreshPreview()
{
    // Rendered completely before it is shown: a wall that fails leaves the last picture.
    m_preview->setPicture(RenderPreview(m_preview->size(), previewInput()));
}

// The commands below render a fresh sheet each; a wall that cannot be calculated stops them
// before anything is printed, written or shown.

void CalculatorWindow::printReport()
{
    // The sheet is an argument, so it is fully rendered before the printing function is entered.
    PrintReportSheet(RenderReportSheet(CurrentSheetInput(previewInput())));
}

void CalculatorWindow::exportJpeg()
{
    const std::optional<QString> chosen = m_jpegDialog.execute(this);
    if (!chosen)
        return;
    // Rendered after the dialog but before SaveExportJpeg starts, so a wall that fails does not
    // touch the chosen file.
    SaveExportJpeg(JpegPathFor(*chosen), RenderReportSheet(CurrentSheetInput(previewInput())));
}

void CalculatorWindow::enlargeCurrent()
{
    ReportSheetInput input = CurrentSheetInput(previewInput());
    const ReportSheet sheet = RenderReportSheet(input);
    if (m_currentViewer) {
        OpenViewer(*m_currentViewer, viewerCaption(m_wall.title), sheet);
        // Stored only once the viewer shows this sheet, so that redrawViewers later redraws the
        // same wall. The input is moved last, because the rendering above still needed it.
        m_currentViewerSheet = std::move(input);
    }
}

void CalculatorWindow::enlargeComparison()
{
    // With no comparison wall loaded the button does nothing.
    if (!m_comparison)
        return;
    ReportSheetInput input = ComparisonSheetInput(previewInput());
    const ReportSheet sheet = RenderReportSheet(input);
    if (m_comparisonViewer) {
        // The compared wall has its own viewer and its own stored input, so opening it leaves the
        // current wall's enlarged sheet as it is.
        OpenViewer(*m_comparisonViewer, viewerCaption(m_comparison->title), sheet);
        m_comparisonViewerSheet = std::move(input);
    }
}

void CalculatorWindow::chooseInsulation()
{
    // The window comes from setInsulationWindow, which has to be called before this button is
    // used; the same holds for checkMoisture and setMoistureWindow.
    ShowInFront(m_insulationWindow);
}

void CalculatorWindow::checkMoisture()
{
    ShowInFront(m_moistureWindow);
}

} // namespace wallcalc
