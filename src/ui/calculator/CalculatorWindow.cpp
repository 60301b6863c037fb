#include "ui/calculator/CalculatorWindow.h"

#include "core/io/CatalogueFile.h"
#include "ui/widgets/Chooser.h"
#include "ui/app/EnsureDataFolder.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/PictureBox.h"
#include "core/render/Pictures.h"
#include "ui/viewer/SheetViewer.h"
#include "core/export/JpegExport.h"
#include "core/report/Preview.h"
#include "ui/calculator/ReportPrinting.h"
#include "core/report/ReportSheet.h"
#include "core/io/WallFile.h"
#include "core/model/WallLine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyledItemDelegate>

namespace wallcalc {

namespace
{

constexpr int kTopBarHeight = 36;
constexpr int kMargin = 20;
constexpr int kPanel5Height = 147;
constexpr int kLabelHeight = 13;
constexpr int kListItemHeight = 13;
constexpr int kLabel4Right = 669;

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

TWallC::TWallC(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Расчет стоимости стены"), QSize(792, 566), QSize(792, 566),
                    Placement::CentreOverOwnerOnce)
    , m_openDialog1(QStringLiteral("OpenDialog1"), FileDialog::Mode::Open,
                    {QStringLiteral("*.txt"), QStringLiteral("*.*")})
    , m_openDialog2(QStringLiteral("OpenDialog2"), FileDialog::Mode::Open)
    , m_savePictureDialog1(QStringLiteral("SavePictureDialog1"), FileDialog::Mode::Save,
                           {QStringLiteral("*.jpg"), QStringLiteral("*.*")})
{
    setObjectName(QStringLiteral("WallC"));
    setBackgroundRole(QPalette::Button);

    m_panel2 = MakePanel(this, QLatin1String("Panel2"));
    m_edit1 = new QLineEdit(m_panel2);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(26, 10, 179, kEditHeight);
    LiftLengthLimit(m_edit1);
    KeepOneLine(m_edit1);
    QPushButton *button5 =
        MakeButton(m_panel2, QLatin1String("Button5"), QStringLiteral("Сохранить"), {220, 9, 75, 25});
    QPushButton *button6 =
        MakeButton(m_panel2, QLatin1String("Button6"), QStringLiteral("Загрузить"), {301, 9, 75, 25});
    QPushButton *button7 = MakeButton(m_panel2, QLatin1String("Button7"), QStringLiteral("Печать"), {382, 9, 95, 25});
    QPushButton *button9 =
        MakeButton(m_panel2, QLatin1String("Button9"), QStringLiteral("Сохранить .jpg"), {483, 9, 95, 25});
    m_label4 = MakeLabel(m_panel2, QLatin1String("Label4"), QString(), {kLabel4Right, 15});
    m_label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A wall's name as it is, never read as markup.
    m_label4->setTextFormat(Qt::PlainText);
    QPushButton *button8 = MakeButton(m_panel2, QLatin1String("Button8"), QStringLiteral("Сравнить"), {680, 9, 86, 25});
    // A long name grows to the left under the box and the buttons: they keep their captions and
    // every click, as a caption painted on the bar would.
    m_label4->lower();

    m_panel1 = MakePanel(this, QLatin1String("Panel1"));
    m_panel4 = MakePanel(this, QLatin1String("Panel4"));
    m_panel3 = MakePanel(this, QLatin1String("Panel3"));

    m_scrollBox1 = new QScrollArea(this);
    m_scrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // A soft raised border three pixels wide.
    m_scrollBox1->setFrameStyle(QFrame::Box | QFrame::Raised);
    m_scrollBox1->setLineWidth(1);
    m_scrollBox1->setMidLineWidth(1);
    m_scrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget;
    m_scrollBox1->setWidget(m_content);

    m_panel5 = new QFrame(m_content);
    m_panel5->setObjectName(QStringLiteral("Panel5"));
    // Lowered outside, raised inside.
    m_panel5->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_panel5->setLineWidth(1);
    MakeLabel(m_panel5, QLatin1String("Label1"), QStringLiteral("Материалы:"), {6, 2});
    MakeLabel(m_panel5, QLatin1String("Label2"), QStringLiteral("Толщина, мм:"), {6, 41});
    MakeLabel(m_panel5, QLatin1String("Label3"), QStringLiteral("Работы:"), {304, 0});
    m_listBox1 = new QListWidget(m_panel5);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setGeometry(224, 46, 513, 61);
    m_listBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox1->setUniformItemSizes(true);
    m_listBox1->setItemDelegate(new FixedHeightItems(m_listBox1));
    QPushButton *button1 = MakeButton(m_panel5, QLatin1String("Button1"), QStringLiteral("Добавить"), {6, 82, 99, 25});
    QPushButton *button2 = MakeButton(m_panel5, QLatin1String("Button2"), QStringLiteral("Удалить"), {111, 82, 99, 25});
    QPushButton *button3 =
        MakeButton(m_panel5, QLatin1String("Button3"), QStringLiteral("Добавить"), {600, 13, 67, 26});
    QPushButton *button4 = MakeButton(m_panel5, QLatin1String("Button4"), QStringLiteral("Удалить"), {673, 13, 67, 26});
    QPushButton *button10 =
        MakeButton(m_panel5, QLatin1String("Button10"), QStringLiteral("Увеличить"), {342, 113, 99, 25});
    QPushButton *button11 =
        MakeButton(m_panel5, QLatin1String("Button11"), QStringLiteral("Увеличить 2"), {447, 113, 99, 25});

    m_dg = new PictureBox(m_content);
    m_dg->setObjectName(QStringLiteral("dg"));
    m_blnk = new PictureBox(m_content);
    m_blnk->setObjectName(QStringLiteral("blnk"));
    m_blnk->setPicture(LetterheadBanner());
    m_blnk->hide();

    // The choosers and the switch belong to the window, over the inner panel.
    const auto makeChooser = [this](QLatin1String name, const QRect &place) {
        auto *chooser = new Chooser(this);
        chooser->setObjectName(name);
        chooser->setGeometry(place);
        return chooser;
    };
    m_comboBox1 = makeChooser(QLatin1String("ComboBox1"), {32, 60, 286, kEditHeight});
    m_comboBox2 = makeChooser(QLatin1String("ComboBox2"), {32, 99, 173, kEditHeight});
    m_comboBox3 = makeChooser(QLatin1String("ComboBox3"), {324, 59, 290, kEditHeight});
    m_checkBox1 = new QCheckBox(QStringLiteral("Считать теплопроводность"), this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox1->setGeometry(138, 156, 167, kCheckBoxHeight);

    const QList<QWidget *> tabOrder = {m_edit1,     button5,     button6,     button7,  button9,     button8,
                                       m_comboBox1, m_comboBox2, button1,     button2,  m_comboBox3, button3,
                                       button4,     m_listBox1,  m_checkBox1, button10, button11};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    connect(m_comboBox1, &Chooser::userChanged, this, [this] { RunGuarded([this] { ComboBox1Change(); }); });
    OnClick(button1, &TWallC::Button1Click);
    OnClick(button2, &TWallC::Button2Click);
    OnClick(button3, &TWallC::Button3Click);
    OnClick(button4, &TWallC::Button2Click);
    OnClick(button5, &TWallC::Button5Click);
    OnClick(button6, &TWallC::Button6Click);
    OnClick(button7, &TWallC::Button7Click);
    OnClick(button8, &TWallC::Button8Click);
    OnClick(button9, &TWallC::Button9Click);
    OnClick(button10, &TWallC::Button10Click);
    OnClick(button11, &TWallC::Button11Click);
    connect(m_checkBox1, &QCheckBox::clicked, this, [this] { RunGuarded([this] { CheckBox1Click(); }); });

    LayOut();
    RunGuarded([this] { FormCreate(); });
}

QPushButton *TWallC::MakeButton(QWidget *parent, QLatin1String name, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

template <typename Handler> void TWallC::OnClick(QPushButton *button, Handler handler)
{
    connect(button, &QPushButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
}

void TWallC::LayOut()
{
    const int w = width();
    const int h = height();
    m_panel2->setGeometry(0, 0, w, kTopBarHeight);
    const int middle = std::max(0, h - kTopBarHeight - kMargin);
    m_panel1->setGeometry(0, kTopBarHeight, kMargin, middle);
    m_panel4->setGeometry(std::max(kMargin, w - kMargin), kTopBarHeight, kMargin, middle);
    m_panel3->setGeometry(0, kTopBarHeight + middle, w, kMargin);
    m_scrollBox1->setGeometry(kMargin, kTopBarHeight, std::max(0, w - 2 * kMargin), middle);
    // The content is as large as the visible area: the preview image takes what the inner
    // panel leaves.
    const int frame = m_scrollBox1->frameWidth();
    const QSize inner(std::max(0, m_scrollBox1->width() - 2 * frame), std::max(0, m_scrollBox1->height() - 2 * frame));
    m_content->resize(inner);
    m_panel5->setGeometry(0, 0, inner.width(), kPanel5Height);
    m_dg->setGeometry(0, kPanel5Height, inner.width(), std::max(0, inner.height() - kPanel5Height));
}

void TWallC::SetComparisonName(const QString &name)
{
    // Right-aligned at 669: a longer name grows to the left.
    m_label4->setText(name);
    m_label4->adjustSize();
    m_label4->setGeometry(kLabel4Right - m_label4->width(), 15, m_label4->width(), kLabelHeight);
}

void TWallC::setViewers(SheetViewer *view, SheetViewer *view2)
{
    m_view = view;
    m_view2 = view2;
}

QStringList TWallC::wallLines() const
{
    QStringList lines;
    lines.reserve(m_listBox1->count());
    for (int i = 0; i < m_listBox1->count(); ++i)
        lines.append(m_listBox1->item(i)->text());
    return lines;
}

PreviewInput TWallC::previewInput() const
{
    PreviewInput input;
    input.current = PreviewWall{wallLines(), m_edit1->text()};
    if (m_comparisonLoaded)
        input.comparison = PreviewWall{m_comparisonLines, m_label4->text()};
    input.thermal = m_checkBox1->isChecked();
    input.catalogues.materials = m_materialCatalogue;
    input.catalogues.works = m_workCatalogue;
    input.catalogues.materialNames = m_comboBox1->entries();
    input.catalogues.workNames = m_comboBox3->entries();
    input.banner = m_blnk->picture();
    return input;
}

void TWallC::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    if (!event->spontaneous())
        RunGuarded([this] { FormCreate(); });
}

void TWallC::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    LayOut();
    // A hidden window is redrawn by the show reset when it comes back.
    if (isVisible() && event->size() != event->oldSize())
        RunGuarded([this] { FormResize(); });
}

void TWallC::FormResize()
{
    RefreshPreview();
}

void TWallC::FormCreate()
{
    m_listBox1->clear();
    for (Chooser *chooser : {m_comboBox1, m_comboBox2, m_comboBox3})
        chooser->setEditText(QString());
    m_comparisonLoaded = false;
    m_comparisonLines.clear();
    SetComparisonName(QString());
    m_edit1->clear();
    m_checkBox1->setChecked(false);
    m_dataFolder = EnsureDataFolder();
    // A missing catalogue keeps what was read last; one that cannot be read is reported and
    // keeps it too.
    if (const auto lines = LoadCatalogueLines(m_dataFolder + QLatin1Char('/') + kMaterialsFileName)) {
        m_materialCatalogue = *lines;
        m_comboBox1->setEntries(CatalogueNames(m_materialCatalogue));
    }
    if (const auto lines = LoadCatalogueLines(m_dataFolder + QLatin1Char('/') + kWorksFileName)) {
        m_workCatalogue = *lines;
        m_comboBox3->setEntries(CatalogueNames(m_workCatalogue));
    }
    RefreshPreview();
}

void TWallC::ComboBox1Change()
{
    m_comboBox2->setEntries({});
    const QString &line = CatalogueLineFor(m_materialCatalogue, m_comboBox1->entries(), m_comboBox1->currentText());
    m_comboBox2->setEntries(ThicknessOptions(line));
}

void TWallC::Button1Click()
{
    if (m_comboBox2->currentText().isEmpty())
        m_comboBox2->setEditText(QStringLiteral("0"));
    m_listBox1->addItem(MakeMaterialLine(m_comboBox1->currentText(), m_comboBox2->currentText()));
    RefreshPreview();
    // Only after a redraw that went through: a mistyped thickness stays to be mended.
    m_comboBox2->setEditText(QString());
}

void TWallC::Button3Click()
{
    m_listBox1->addItem(MakeWorkLine(m_comboBox3->currentText()));
    RefreshPreview();
}

void TWallC::Button2Click()
{
    const QList<QListWidgetItem *> selected = m_listBox1->selectedItems();
    if (!selected.isEmpty()) {
        delete m_listBox1->takeItem(m_listBox1->row(selected.constFirst()));
        m_listBox1->clearSelection();
        m_listBox1->setCurrentRow(-1);
    }
    RefreshPreview();
}

void TWallC::CheckBox1Click()
{
    RefreshPreview();
}

void TWallC::Button5Click()
{
    WriteWallFile(WallFilePath(m_dataFolder, m_edit1->text()), wallLines());
}

void TWallC::Button6Click()
{
    const std::optional<QString> path = m_openDialog1.Execute(this);
    if (!path)
        return;
    const QStringList lines = ReadWallFile(*path);
    m_listBox1->clear();
    m_listBox1->addItems(lines);
    m_edit1->setText(WallNameFromPath(*path));
    RefreshPreview();
}

void TWallC::Button8Click()
{
    const std::optional<QString> path = m_openDialog2.Execute(this);
    if (!path)
        return;
    // Marked loaded before the file is read: a file that cannot be read leaves an empty
    // comparison wall, or the previous one.
    m_comparisonLoaded = true;
    m_comparisonLines = ReadWallFile(*path);
    SetComparisonName(WallNameFromPath(*path));
    RefreshPreview();
}

void TWallC::RefreshPreview()
{
    // Rendered completely before it is shown: a wall that fails leaves the last picture.
    m_dg->setPicture(RenderPreview(m_dg->size(), previewInput()));
}

// The commands below render a fresh sheet each; a wall that cannot be calculated stops them
// before anything is printed, written or shown.

void TWallC::Button7Click()
{
    PrintReportSheet(RenderReportSheet(CurrentSheetInput(previewInput())));
}

void TWallC::Button9Click()
{
    const std::optional<QString> chosen = m_savePictureDialog1.Execute(this);
    if (!chosen)
        return;
    SaveExportJpeg(JpegPathFor(*chosen), RenderReportSheet(CurrentSheetInput(previewInput())));
}

void TWallC::Button10Click()
{
    const ReportSheet sheet = RenderReportSheet(CurrentSheetInput(previewInput()));
    if (m_view)
        OpenViewer(*m_view, QStringLiteral("Просмотр: ") + m_edit1->text(), sheet);
}

void TWallC::Button11Click()
{
    if (!m_comparisonLoaded)
        return;
    const ReportSheet sheet = RenderReportSheet(ComparisonSheetInput(previewInput()));
    if (m_view2)
        OpenViewer(*m_view2, QStringLiteral("Просмотр: ") + m_label4->text(), sheet);
}

} // namespace wallcalc
