/*
 * Drives the house estimate window through its buttons, fields and table cells and compares what
 * it shows, saves and prints with figures worked out by hand. A test usually writes a data folder
 * of catalogues, walls and a house file, shows the window over it and loads the house, then reads
 * the table models and labels back. File dialogs do not wait for a user: a path set beforehand
 * answers the next one, so it has to be set before the click. Message boxes gather in the
 * fixture's list, which the tests check for emptiness or exact wording. After each test the
 * windows, the recorded dialogs and the user settings are cleared, so no test leans on another.
 */
#include "core/calc/HouseEstimate.h"
#include "core/io/CatalogueFile.h"
#include "core/io/HouseFile.h"
#include "core/io/TextFile.h"
#include "core/io/UserSettings.h"
#include "core/model/Errors.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/InsulationWindow.h"
#include "ui/catalogues/EditorTestSupport.h"
#include "ui/estimate/EstimateWindow.h"
#include "ui/estimate/HouseTables.h"
#include "ui/widgets/FileDialog.h"

#include "support/SystemFacts.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QWindow>

#include <optional>

using namespace wallcalc;

namespace
{

// Two materials sold by the pack, one loose; two kinds of work.
const QStringList kMaterials = {
    QStringLiteral("Блок\t300\t0.12\t500\t0\t\t1200\tм³\t0.2\t5\t1.8\tподдон"),
    QStringLiteral("Вата\t100\t0.04\t100\t0\t\t1500\tм³\t0.3\t10\t0.288\t"),
    QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²"),
};
// A kind of work and its price per m². Together with the materials they give the walls' prices:
// 0.3 × 1200 + 85.5 + 150 = 595.50 for the plain wall, and 0.3 × 1200 + 0.1 × 1500 + 150 + 200 =
// 860.00 for the insulated one.
const QStringList kWorks = {QStringLiteral("Кладка\t150"), QStringLiteral("Утепление\t200")};
// A wall file names its layers by material and thickness, and its works after "Работа: ". The
// names and thicknesses have to match the two catalogues above, or the prices and resistances
// expected below no longer follow.
const QStringList kPlainWall = {QStringLiteral("Блок, 300 мм"), QStringLiteral("Штукатурка, 20 мм"),
                                QStringLiteral("Работа: Кладка")};
const QStringList kInsulatedWall = {QStringLiteral("Блок, 300 мм"), QStringLiteral("Вата, 100 мм"),
                                    QStringLiteral("Работа: Кладка"), QStringLiteral("Работа: Утепление")};

// The house as a file holds it, and as the window shows it.
const QStringList kHouseLines = {
    QStringLiteral("Стена\tЮжная\tБлок\t10\t3\t1"),
    QStringLiteral("Проём\tОкно\t1.5\t1.2\t2"),
    QStringLiteral("Проём\tДверь\t0.9\t2.1\t1"),
    QStringLiteral("Стена\tСеверная\tБлок с ватой\t8.5\t2.75\t2"),
};
// The same house as kHouseLines, as the structure the loader should make of it. The two must be
// changed together, since the loading and round-trip tests compare one with the other. Measures
// are kept as text, which is what lets a typed "2,75" stay as it was typed.
House FixtureHouse()
{
    House house;
    house.sections = {
        HouseSection{
            QStringLiteral("Южная"),
            QStringLiteral("Блок"),
            QStringLiteral("10"),
            QStringLiteral("3"),
            QStringLiteral("1"),
            {HouseOpening{QStringLiteral("Окно"), QStringLiteral("1.5"), QStringLiteral("1.2"), QStringLiteral("2")},
             HouseOpening{QStringLiteral("Дверь"), QStringLiteral("0.9"), QStringLiteral("2.1"), QStringLiteral("1")}}},
        HouseSection{QStringLiteral("Северная"),
                     QStringLiteral("Блок с ватой"),
                     QStringLiteral("8.5"),
                     QStringLiteral("2.75"),
                     QStringLiteral("2"),
                     {}},
    };
    return house;
}

// A table's texts, row by row, each row's cells joined by "|".
QStringList TableTexts(const QAbstractItemModel *model)
{
    // Takes the display texts, which is what the user sees, so an expected row also pins down
    // rounding and the number of decimals. An empty cell still gives its separator: a row of nine
    // columns has eight bars.
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// The heads as shown, unit included: a line break parts the name from the unit, as in "Длина\nм".
QStringList HeaderTexts(const QAbstractItemModel *model)
{
    QStringList heads;
    for (int column = 0; column < model->columnCount(); ++column)
        heads.append(model->headerData(column, Qt::Horizontal).toString());
    return heads;
}

// A length the house does not take, as a section and a house file say it.
const QString kNoLength =
    QStringLiteral("длина «%1» — нужно число больше 0 и не больше 1000 (м), не больше 3 знаков после запятой");

} // namespace

// Holds one window with its owner, and the script for the file dialogs. The data folder, the list
// of message boxes and the byte helpers come from the fixture. QObject has to stand first among
// the bases, as moc requires.
class EstimateWindowTest : public QObject, public EditorFixture
{
    Q_OBJECT

private:
    // Declared before the window so that it is destroyed after it. The window is its child: an
    // owner going first would delete the window, and the unique_ptr would then delete it a second
    // time.
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<EstimateWindow> m_window;
    // The path the next file dialog returns. Empty means the dialog is cancelled. It is used up by
    // one dialog, so a second one without a new answer() is cancelled too.
    std::optional<QString> m_nextFile;
    // The names of the dialogs in the order they were asked, with their filters at the same
    // positions in the list below. Loading the house through openHouse() puts the first entry into
    // both.
    QStringList m_dialogsAsked;
    QList<QStringList> m_dialogFilters;

    // A data folder with the catalogues, the two walls and the house "Дом"; no window yet.
    void writeData()
    {
        newDataFolder();
        WriteBytes(dataPath(QStringLiteral("materials.txt")), CatalogueBytes(kMaterials));
        WriteBytes(dataPath(QStringLiteral("works.txt")), CatalogueBytes(kWorks));
        WriteBytes(dataPath(QStringLiteral("Блок.txt")), CatalogueBytes(kPlainWall));
        WriteBytes(dataPath(QStringLiteral("Блок с ватой.txt")), CatalogueBytes(kInsulatedWall));
        // The file name is part of the expectations: loading takes the house's name, "Дом", from
        // it, as the file's lines hold no name.
        WriteBytes(dataPath(QStringLiteral("Дом.house")), CatalogueBytes(kHouseLines));
    }

    // The estimate window over the data folder, owned as the program owns it, shown.
    EstimateWindow &open()
    {
        m_window.reset(); // before its owner, which would take it along
        m_owner = std::make_unique<QWidget>();
        m_window = std::make_unique<EstimateWindow>(m_owner.get(), dataFolder());
        m_window->show();
        // Forgets the boxes raised so far, so that a test sees those of its own steps alone.
        m_boxes.clear();
        return *m_window;
    }

    // Data written, the window shown and "Дом" loaded through its button.
    EstimateWindow &openHouse()
    {
        writeData();
        open();
        // The answer comes before the click, because the dialog is answered while the click is
        // still being handled.
        answer(dataPath(QStringLiteral("Дом.house")));
        click("LoadHouseButton");
        return *m_window;
    }

    // Searches the whole tree of children by object name. The result is null when the name or the
    // type does not fit, so these strings must agree with the names the window gives its controls.
    template <typename Control = QWidget> Control *findControl(const char *name) const
    {
        return m_window->findChild<Control *>(QString::fromLatin1(name));
    }
    QTableView *table(const char *name) const { return findControl<QTableView>(name); }
    QAbstractItemModel *sections() const { return table("Sections")->model(); }
    QString cell(int row, int column) const { return sections()->index(row, column).data().toString(); }
    void click(const char *button) { QTest::mouseClick(findControl<QPushButton>(button), Qt::LeftButton); }
    // Sets the answer for one dialog; std::nullopt plays the user pressing Cancel.
    void answer(std::optional<QString> path) { m_nextFile = std::move(path); }
    // The cell editor open in a table.
    template <typename Editor = QLineEdit> Editor *cellEditor(const char *name) const
    {
        // An item view makes its cell editors children of its viewport, so an open editor is found
        // there and null means no cell is being edited. The type is QLineEdit unless asked
        // otherwise; the wall cell's editor is a QComboBox.
        return table(name)->viewport()->findChild<Editor *>();
    }

    // What the core makes of the house as it stands in the window, the files read now.
    HouseEstimate coreEstimate(const HeatingPrices *prices = nullptr) const
    {
        // Takes only the house from the window and reads walls and catalogues from the folder
        // itself. A window working with outdated files or prices would therefore differ from this
        // result.
        const House &house = m_window->house();
        return EstimateHouse(house, ReadHouseWalls(house, dataFolder().folder), LoadCatalogues(dataFolder().folder),
                             prices);
    }

    // The sections' figures as the window shows them: net area, R, cost per m², cost.
    QStringList shownFigures(int row) const
    {
        // In a row with an error the second text is the message instead of R, because the message
        // starts in that column. A length of "0" gives an empty text, the message and two empty
        // texts.
        return {cell(row, SectionsModel::NetArea), cell(row, SectionsModel::Resistance),
                cell(row, SectionsModel::CostPerSquareMetre), cell(row, SectionsModel::Cost)};
    }

private slots:
    void initTestCase()
    {
        // Sends the user's settings into the test's own folder. It has to come before the first
        // settings object is made, since QSettings applies a new path to objects created later and
        // not to existing ones.
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
        setUpFixture();
        // Installed once for the whole run. It notes the dialog's name and filters, then hands
        // over m_nextFile and empties it in one step, so an answer cannot leak into a later
        // dialog.
        FileDialog::setAnswererForTesting([this](const FileDialog &dialog) {
            m_dialogsAsked.append(dialog.name());
            m_dialogFilters.append(dialog.filters());
            return std::exchange(m_nextFile, std::nullopt);
        });
    }

    // Runs after each test function and each data row, failed ones included. The window goes
    // before its owner for the reason given at open(). Clearing the settings matters to the test
    // of the first-time heating fields, which expects to find none kept.
    void cleanup()
    {
        m_window.reset();
        m_owner.reset();
        m_dialogsAsked.clear();
        m_dialogFilters.clear();
        m_nextFile.reset();
        UserSettings().clear();
    }

    // Its caption and first size; with a frame it fits a 1366 × 768 screen less a task bar,
    // and shown it stands inside the screen's free area, made smaller where the screen is.
    void window_fitsTheScreen()
    {
        // The window is made by hand here instead of through open(), because its title and sizes
        // are to be read before it is shown.
        writeData();
        m_owner = std::make_unique<QWidget>();
        m_window = std::make_unique<EstimateWindow>(m_owner.get(), dataFolder());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Смета дома"));
        QCOMPARE(m_window->size(), QSize(1240, 660));
        QCOMPARE(m_window->minimumSize(), QSize(760, 520));
        // A frame of 8 pixels a side and a title bar of 30 still leave room on 1366 × 728.
        QVERIFY(m_window->width() + 16 <= 1366);
        // 660 + 30 + 8 = 698, with the frame's lower edge counted; across, 1240 + 16 = 1256.
        QVERIFY(m_window->height() + 30 + 8 <= 728);
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_boxes.empty());

        // Centred on this owner, whose middle is at 850,600, a window of 1240 × 660 would reach
        // from 230 to 1470 across and from 270 to 930 down. The window has to move and shrink
        // itself to stay inside the free area.
        m_owner->setGeometry(700, 500, 300, 200); // far to the bottom right
        m_window->show();
        const QRect area = m_window->screen()->availableGeometry();
        QVERIFY2(area.contains(m_window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                                          .arg(m_window->frameGeometry().x())
                                                                          .arg(m_window->frameGeometry().y())
                                                                          .arg(m_window->frameGeometry().width())
                                                                          .arg(m_window->frameGeometry().height())
                                                                          .arg(area.x())
                                                                          .arg(area.y())
                                                                          .arg(area.width())
                                                                          .arg(area.height())));
        // Narrower than the window: as wide as the screen, frame and all.
        QVERIFY(area.width() < 1240);
        // These checks need a test screen narrower than 1240 with height enough for 660 and the
        // frame. The check before them fails on a wider screen, so the shrinking cannot go
        // untested unnoticed.
        QCOMPARE(m_window->frameGeometry().width(), area.width());
        QCOMPARE(m_window->height(), 660);
    }

    // Made at the program's start, the window reads nothing until it is first shown.
    void hiddenWindow_worksNothingOutUntilShown()
    {
        // Made without open(), which would show the window at once and so end the state under
        // test.
        writeData();
        m_owner = std::make_unique<QWidget>();
        m_window = std::make_unique<EstimateWindow>(m_owner.get(), dataFolder());
        QCOMPARE(table("Bill")->model()->rowCount(), 0);
        // Not even a total of zero is there before the first show; the total row and the area of
        // 0.00 appear with it, which tells "not worked out" from "worked out for an empty house".
        QCOMPARE(findControl<QLabel>("Totals")->text(), QString());
        m_window->show();
        QCOMPARE(TableTexts(table("Bill")->model()), Texts({"Итого||||||||0.00"}));
        QVERIFY(findControl<QLabel>("Totals")->text().startsWith(QStringLiteral("Площадь стен: 0.00 м²\n")));
    }

    // The object names on the left are what the other tests find the buttons by; a name is passed
    // as the failure message, so a control not found is named in the output.
    void controls_showTheirTexts()
    {
        openHouse();
        const std::pair<const char *, QString> buttons[] = {
            {"SaveHouseButton", QStringLiteral("Сохранить")},
            {"LoadHouseButton", QStringLiteral("Загрузить")},
            {"PrintButton", QStringLiteral("Печать")},
            {"SavePdfButton", QStringLiteral("Сохранить PDF")},
            {"SaveWorkbookButton", QStringLiteral("Сохранить .xlsx")},
            {"AddSectionButton", QStringLiteral("Добавить участок")},
            {"DeleteSectionButton", QStringLiteral("Удалить участок")},
            {"AddOpeningButton", QStringLiteral("Добавить проём")},
            {"DeleteOpeningButton", QStringLiteral("Удалить проём")},
        };
        for (const auto &[name, text] : buttons) {
            QVERIFY2(findControl<QPushButton>(name), name);
            QCOMPARE(findControl<QPushButton>(name)->text(), text);
        }
        QVERIFY(findControl<QLineEdit>("HouseNameEdit"));
        // The expected head borrows its unit from the length column of the core's sections table.
        // That table keeps the name's title apart from its columns, so index 1 is the length. An
        // empty house is enough, as the heads alone are read.
        QCOMPARE(HeaderTexts(table("Openings")->model()).mid(0, 2),
                 (QStringList{QStringLiteral("Проём"),
                              ColumnHead({QStringLiteral("Ширина"), SectionsTable({}, {}, true).columns.at(1).unit})}));
        // The openings' height and count are headed as the sections' are.
        QCOMPARE(HeaderTexts(table("Openings")->model()).mid(2), HeaderTexts(sections()).mid(SectionsModel::Height, 2));
    }

    // Follows the fixture's house from the file to the figures in the window. The other tests
    // start from these values and check what an edit changes, so a change to the fixture has to be
    // carried through them as well.
    void loadHouse_showsTheSectionsTheirFiguresAndTheBill()
    {
        EstimateWindow &window = openHouse();
        QCOMPARE(m_dialogsAsked, QStringList{QStringLiteral("OpenHouseDialog")});
        // A single dialog with a single filter: other kinds of file in the folder are not offered.
        QCOMPARE(m_dialogFilters, QList<QStringList>{QStringList{QStringLiteral("Смета дома (*.house)")}});
        QCOMPARE(findControl<QLineEdit>("HouseNameEdit")->text(), QStringLiteral("Дом"));
        QCOMPARE(window.house(), FixtureHouse());
        QVERIFY(m_boxes.empty());

        // The heads: the estimate's sections table's where they match.
        const EstimateTable core = SectionsTable(HouseEstimate{}, House{}, true);
        // The core counts its columns after the name, so its column 0 is the window's column 1.
        // Its column 4 has no counterpart in the window and is passed over, which leaves eight
        // columns and the name to make up nine heads.
        QStringList heads{core.nameTitle};
        for (const int column : {0, 1, 2, 3, 5, 6, 7, 8})
            heads.append(ColumnHead(core.columns.at(column)));
        QCOMPARE(HeaderTexts(sections()), heads);
        QCOMPARE(heads, Texts({"Участок", "Стена", "Длина\nм", "Высота\nм", "Кол-во", "Площадь\nм²", "R\nм²·К/Вт",
                               "Цена\nгрн/м²", "Стоимость\nгрн"}));
        // The typed texts as typed, the figures worked out: A = 10 × 3 − (1.5 × 1.2 × 2 + 0.9 × 2.1)
        // = 24.51 m² at 595.50 грн/м² (a block 0.3 m³ × 1200, plaster 85.5, laying 150), and
        // 8.5 × 2.75 × 2 = 46.75 m² at 860.00 (the block, 0.1 m³ of wool × 1500, laying, insulating).
        QCOMPARE(TableTexts(sections()), Texts({"Южная|Блок|10|3|1|24.51|2.6815|595.50|14595.71",
                                                "Северная|Блок с ватой|8.5|2.75|2|46.75|5.1585|860.00|40205.00"}));
        QCOMPARE(window.estimate().sections.size(), 2);
        // Figures to the right, names to the left.
        QCOMPARE(sections()->index(0, SectionsModel::Cost).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // An invalid value leaves the alignment to the view, which puts text to the left.
        QVERIFY(!sections()->index(0, SectionsModel::Name).data(Qt::TextAlignmentRole).isValid());

        // The first section chosen: its openings beside.
        QCOMPARE(HeaderTexts(table("Openings")->model()), Texts({"Проём", "Ширина\nм", "Высота\nм", "Кол-во"}));
        // The first row is chosen by the loading itself; the test has selected nothing yet.
        QCOMPARE(TableTexts(table("Openings")->model()), Texts({"Окно|1.5|1.2|2", "Дверь|0.9|2.1|1"}));
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка «Южная»:"));

        // The bill: the block over 71.26 m² is 21.378 m³, 22.447 with 5 % more, 13 pallets of
        // 1.8 m³; the wool over 46.75 m², 4.675 m³, 5.143 with 10 %, 18 packs of 0.288 m³; the
        // plaster sold loose by the m².
        QCOMPARE(HeaderTexts(table("Bill")->model()),
                 Texts({"Наименование", "Толщина\nмм", "Количество", "Ед.", "Запас\n%", "К закупке", "Упаковок",
                        "Упаковка", "Стоимость\nгрн"}));
        // Goods in packs are paid by the whole pack: 13 × 1.8 × 1200 = 28080.00 for the block and
        // 18 × 0.288 × 1500 = 7776.00 for the wool. Loose plaster is 24.51 × 85.5 = 2095.605,
        // rounded up to 2095.61. Materials come before works, in the order the sections first use
        // them, so the plaster of the first wall precedes the wool although the catalogue has them
        // the other way round.
        QCOMPARE(TableTexts(table("Bill")->model()),
                 Texts({"Блок|300|21.378|м³|5|22.447|13|поддон 1.8 м³|28080.00",
                        "Штукатурка|20|24.510|м²|0|24.510|||2095.61",
                        "Вата|100|4.675|м³|10|5.143|18|уп. 0.288 м³|7776.00", "Кладка||71.26|м²||71.26|||10689.00",
                        "Утепление||46.75|м²||46.75|||9350.00", "Итого||||||||57990.61"}));
        const QAbstractItemModel *bill = table("Bill")->model();
        // Row 5 is the total after three materials and two works. It is set in bold; an ordinary
        // row gives no font and keeps the view's own.
        QVERIFY(bill->index(5, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!bill->index(0, 0).data(Qt::FontRole).isValid());

        // Without prices the heat waits for them.
        QCOMPARE(
            findControl<QLabel>("Totals")->text(),
            Texts({"Площадь стен: 71.26 м²", "Стоимость стен по площади: 54800.71 грн",
                   "Закупка: 57990.61 грн (разница +3189.90 грн: запас и целые упаковки)", "Масса стен: 11989.84 кг",
                   "Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД"})
                .join(QLatin1Char('\n')));
        QVERIFY(m_boxes.empty());
    }

    // Choosing another section shows its openings; they are edited into that section.
    void openings_followTheChosenSection()
    {
        EstimateWindow &window = openHouse();
        QTableView *view = table("Sections");
        // Making a cell current is what chooses a section; the openings table and its title follow
        // from that. The northern section starts without openings.
        view->setCurrentIndex(sections()->index(1, 0));
        QCOMPARE(table("Openings")->model()->rowCount(), 0);
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка «Северная»:"));
        click("AddOpeningButton");
        // A new opening gets a numbered name and a count of 1, while its measures stay empty for
        // the user to fill in.
        QCOMPARE(window.house().sections.at(1).openings,
                 (QList<HouseOpening>{{QStringLiteral("Проём 1"), QString(), QString(), QStringLiteral("1")}}));
        // The new opening's width is being typed.
        auto *editor = cellEditor("Openings");
        QVERIFY(editor);
        TypeText(editor, QStringLiteral("1.2"));
        // The text reaches the house while the editor is still open, without Enter or a change of
        // cell.
        QCOMPARE(window.house().sections.at(1).openings.at(0).width, QStringLiteral("1.2"));
        QVERIFY(window.house().sections.at(0).openings.size() == 2);
        // This pointer is used again after another section is chosen, so the openings model has to
        // stay the same object and change its contents rather than be replaced.
        QAbstractItemModel *openings = table("Openings")->model();
        // The opening is taken off the section's whole area once. The section's count of 2
        // multiplies the wall, 8.5 × 2.75 × 2, but not the opening's 1.68 m².
        QVERIFY(openings->setData(openings->index(0, OpeningsModel::Height), QStringLiteral("1.4")));
        // 46.75 − 1.2 × 1.4 = 45.07 m².
        QCOMPARE(shownFigures(1), Texts({"45.07", "5.1585", "860.00", "38760.20"}));

        view->setCurrentIndex(sections()->index(0, 0));
        QCOMPARE(TableTexts(openings).size(), 2);
        // The button deletes the current opening, so the window is made current first; the door
        // has to be what remains.
        table("Openings")->setCurrentIndex(openings->index(0, 0));
        click("DeleteOpeningButton");
        QCOMPARE(window.house().sections.at(0).openings,
                 (QList<HouseOpening>{
                     {QStringLiteral("Дверь"), QStringLiteral("0.9"), QStringLiteral("2.1"), QStringLiteral("1")}}));
        QCOMPARE(TableTexts(openings), QStringList{QStringLiteral("Дверь|0.9|2.1|1")});
        // 30 − 0.9 × 2.1 = 28.11 m².
        QCOMPARE(shownFigures(0), Texts({"28.11", "2.6815", "595.50", "16739.51"}));
        QVERIFY(m_boxes.empty());
    }

    // Covers adding a section, deleting it from the top and emptying the house, and checks that
    // the selection, the openings and the estimate keep in step with the list.
    void sections_addedAndDeleted()
    {
        EstimateWindow &window = openHouse();
        table("Sections")->setCurrentIndex(sections()->index(1, 0));
        click("AddSectionButton");
        // On the chosen section's wall and height, the name being typed.
        QCOMPARE(window.house().sections.size(), 3);
        // The name carries the section's number in the list. Wall and height come from the chosen
        // section, the count is 1, and the length and the openings start empty.
        QCOMPARE(window.house().sections.at(2), (HouseSection{QStringLiteral("Участок 3"),
                                                              QStringLiteral("Блок с ватой"),
                                                              QString(),
                                                              QStringLiteral("2.75"),
                                                              QStringLiteral("1"),
                                                              {}}));
        // The new row becomes current and its name cell opens for typing, so the user can go on
        // without another click.
        QCOMPARE(table("Sections")->currentIndex(), sections()->index(2, SectionsModel::Name));
        QVERIFY(cellEditor("Sections"));
        QCOMPARE(cellEditor("Sections")->text(), QStringLiteral("Участок 3"));
        // No length yet: the section says so in its row, the others are worked out.
        QCOMPARE(shownFigures(2), (QStringList{QString(), kNoLength.arg(QString()), QString(), QString()}));
        // An incomplete section carries its own error and leaves the first one without any.
        QCOMPARE(window.estimate().sections.at(0).error, QString());
        QCOMPARE(sections()->index(2, SectionsModel::Length).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0xC0, 0, 0));

        table("Sections")->setCurrentIndex(sections()->index(0, 0));
        click("DeleteSectionButton");
        QCOMPARE(window.house().sections.size(), 2);
        // With row 0 gone the next section moves up into its place; the new section, still without
        // a length, stays last.
        QCOMPARE(window.house().sections.at(0).name, QStringLiteral("Северная"));
        // The section now first is chosen, its openings shown.
        QCOMPARE(table("Sections")->currentIndex().row(), 0);
        QCOMPARE(table("Openings")->model()->rowCount(), 0);
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка «Северная»:"));
        QCOMPARE(window.estimate().sections.size(), 2);

        // With no section left, nothing is chosen and nothing can be deleted.
        click("DeleteSectionButton");
        // Two sections were left, so the second click empties the house. The selection has to move
        // to a remaining row after the first click, or this one would find nothing to delete.
        click("DeleteSectionButton");
        QCOMPARE(window.house().sections.size(), 0);
        QVERIFY(!findControl<QPushButton>("DeleteSectionButton")->isEnabled());
        QVERIFY(!findControl<QPushButton>("AddOpeningButton")->isEnabled());
        // With nothing chosen the title drops the quoted name altogether instead of showing empty
        // quotes.
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка:"));
        QVERIFY2(m_boxes.empty(), qPrintable(boxTexts().join(QLatin1Char('\n'))));
    }

    // A key typed into a length changes the figures at once, before the cell is left.
    void typingALength_changesTheFigures()
    {
        EstimateWindow &window = openHouse();
        const QStringList before = shownFigures(0);
        QTableView *view = table("Sections");
        // A plain model index, read again after the edits below. It stays good only as long as the
        // recomputation updates the cells and does not reset the model.
        const QModelIndex length = sections()->index(0, SectionsModel::Length);
        view->setCurrentIndex(length);
        view->edit(length);
        auto *editor = cellEditor("Sections");
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("10"));
        // With the whole text selected the first key replaces "10" instead of adding to it.
        editor->selectAll();
        TypeText(editor, QStringLiteral("12"));
        QCOMPARE(editor->text(), QStringLiteral("12")); // the caret stayed where the keys went
        QCOMPARE(window.house().sections.at(0).length, QStringLiteral("12"));
        // The very same editor has to survive the recomputation. A reset of the sections model
        // would close it and the next key would be lost.
        QCOMPARE(cellEditor("Sections"), editor); // still in the cell
        QVERIFY(shownFigures(0) != before);
        // 12 × 3 − 5.49 = 30.51 m²; the block over 77.26 m², one pallet more.
        QCOMPARE(shownFigures(0), Texts({"30.51", "2.6815", "595.50", "18168.71"}));
        QCOMPARE(shownFigures(1), Texts({"46.75", "5.1585", "860.00", "40205.00"}));
        // The block now needs 77.26 × 0.3 = 23.178 m³, or 24.337 with 5 % more. That is 13.5
        // pallets, so 14 are bought: 14 × 1.8 × 1200 = 30240.00. The wool stays as it was, since
        // the insulated wall did not change.
        QCOMPARE(TableTexts(table("Bill")->model()),
                 Texts({"Блок|300|23.178|м³|5|24.337|14|поддон 1.8 м³|30240.00",
                        "Штукатурка|20|30.510|м²|0|30.510|||2608.61",
                        "Вата|100|4.675|м³|10|5.143|18|уп. 0.288 м³|7776.00", "Кладка||77.26|м²||77.26|||11589.00",
                        "Утепление||46.75|м²||46.75|||9350.00", "Итого||||||||61563.61"}));

        // A length the house does not take: red, and the row says why.
        QTest::keyClick(editor, Qt::Key_Backspace);
        // Two backspaces take away "12" before the "0" is typed; the editor is still the one
        // opened above.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, '0');
        QCOMPARE(window.house().sections.at(0).length, QStringLiteral("0"));
        QCOMPARE(length.data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0, 0));
        QCOMPARE(shownFigures(0), (QStringList{QString(), kNoLength.arg(QStringLiteral("0")), QString(), QString()}));
        // A section with an error drops out without touching the other. The plaster then leaves
        // the bill entirely, because the southern wall alone uses it, and the block falls to
        // 14.726 m³, which is 9 pallets.
        QCOMPARE(shownFigures(1), Texts({"46.75", "5.1585", "860.00", "40205.00"}));
        // The bill without the section.
        QCOMPARE(TableTexts(table("Bill")->model()),
                 Texts({"Блок|300|14.025|м³|5|14.726|9|поддон 1.8 м³|19440.00",
                        "Вата|100|4.675|м³|10|5.143|18|уп. 0.288 м³|7776.00", "Кладка||46.75|м²||46.75|||7012.50",
                        "Утепление||46.75|м²||46.75|||9350.00", "Итого||||||||43578.50"}));
        QVERIFY(m_boxes.empty());
    }

    // A wall file removed while the window is open: the next computation reads it anew, its
    // sections show the error in red across the figures, the others are worked out as before.
    void wallFileDeleted_itsRowShowsTheErrorTheRestComputes()
    {
        EstimateWindow &window = openHouse();
        // Kept for comparison after the file is gone. The name is not among these figures, so
        // renaming the section below does not disturb them.
        const QStringList southern = shownFigures(0);
        QVERIFY(QFile::remove(dataPath(QStringLiteral("Блок с ватой.txt"))));
        // Any edit works the estimate out again.
        QVERIFY(sections()->setData(sections()->index(0, SectionsModel::Name), QStringLiteral("Юг")));

        // Worded as the error box words it.
        const QString error =
            MessageText(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(dataPath(QStringLiteral("Блок с ватой.txt")), SystemReason(FileFailure::Missing)));
        // The estimate and the table cell have to carry the same wording, so the error is checked
        // in both.
        QCOMPARE(window.estimate().sections.at(1).error, error);
        QCOMPARE(cell(1, SectionsModel::kErrorColumn), error);
        QCOMPARE(cell(1, SectionsModel::CostPerSquareMetre), QString());
        QCOMPARE(cell(1, SectionsModel::Cost), QString());
        QTableView *view = table("Sections");
        // The message is given the width of several columns in its own row; the other row keeps
        // separate cells for its figures.
        QCOMPARE(view->columnSpan(1, SectionsModel::kErrorColumn), SectionsModel::kErrorSpan);
        QCOMPARE(view->columnSpan(0, SectionsModel::kErrorColumn), 1);
        QCOMPARE(sections()->index(1, SectionsModel::kErrorColumn).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0xC0, 0, 0));
        QCOMPARE(sections()->index(1, SectionsModel::Name).data(Qt::ToolTipRole).toString(), error);
        // The area is still told.
        QCOMPARE(cell(1, SectionsModel::NetArea), QStringLiteral("46.75"));
        // Chosen, the section says its error in full under the table.
        auto *chosenError = findControl<QLabel>("SectionError");
        // The first section is still the chosen one and has no error, so the label has nothing to
        // tell yet.
        QCOMPARE(chosenError->toolTip(), QString());
        view->setCurrentIndex(sections()->index(1, 0));
        QCOMPARE(chosenError->toolTip(), QStringLiteral("Северная: ") + error);
        // The label shows the message shortened in the middle to its present width, while the tool
        // tip keeps it whole. The expected text is cut with the label's own font and width, so the
        // check does not depend on the screen.
        QCOMPARE(chosenError->text(),
                 chosenError->fontMetrics().elidedText(chosenError->toolTip(), Qt::ElideMiddle, chosenError->width()));
        QCOMPARE(chosenError->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));

        QCOMPARE(shownFigures(0), southern);
        // The bill for the southern wall alone: 24.51 × 0.3 × 1.05 = 7.721 m³ of block is a little
        // over 4 pallets, so 5 are paid for at 2160 each. The wool and the insulating work are
        // gone with the other section.
        QCOMPARE(
            TableTexts(table("Bill")->model()),
            Texts({"Блок|300|7.353|м³|5|7.721|5|поддон 1.8 м³|10800.00", "Штукатурка|20|24.510|м²|0|24.510|||2095.61",
                   "Кладка||24.51|м²||24.51|||3676.50", "Итого||||||||16572.11"}));
        // The mass is 24.51 × 0.3 × 500 = 3676.50 kg of block and 24.51 × 0.02 × 1700 = 833.34 kg
        // of plaster. The difference is 16572.11 − 14595.71 = 1976.40. A line with the number of
        // sections in error makes clear that the sums are partial.
        QCOMPARE(findControl<QLabel>("Totals")->text(),
                 Texts({"Площадь стен: 24.51 м²", "Стоимость стен по площади: 14595.71 грн",
                        "Закупка: 16572.11 грн (разница +1976.40 грн: запас и целые упаковки)",
                        "Масса стен: 4509.84 кг", "Участков с ошибкой: 1 (в итоги не вошли)",
                        "Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД"})
                     .join(QLatin1Char('\n')));

        // Saved again: the row is worked out again, the error gone.
        WriteBytes(dataPath(QStringLiteral("Блок с ватой.txt")), CatalogueBytes(kInsulatedWall));
        // Writing the file changes nothing in the house, so the test asks for the recomputation
        // itself. The cells joined for the message then have to be parted again, or the figures
        // would stay hidden behind the first of them.
        window.recompute();
        QCOMPARE(view->columnSpan(1, SectionsModel::kErrorColumn), 1);
        QCOMPARE(shownFigures(1), Texts({"46.75", "5.1585", "860.00", "40205.00"}));
        QCOMPARE(chosenError->text(), QString());
        QVERIFY(m_boxes.empty());
    }

    // The wall cell offers the data folder's saved walls as the summary orders them, read each
    // time the list opens; a wall chosen goes in at once.
    void wallCell_offersTheSavedWallsReadAfresh()
    {
        // The data folder also holds materials.txt, works.txt and the house file. None of them may
        // turn up among the walls, although two share the walls' extension.
        EstimateWindow &window = openHouse();
        // By file name in plain character order: " " comes before ".".
        QCOMPARE(window.savedWalls(), (QStringList{QStringLiteral("Блок с ватой"), QStringLiteral("Блок")}));
        QTableView *view = table("Sections");
        const QModelIndex wall = sections()->index(0, SectionsModel::Wall);
        view->setCurrentIndex(wall);
        view->edit(wall);
        auto *chooser = cellEditor<QComboBox>("Sections");
        QVERIFY(chooser);
        QStringList offered;
        for (int i = 0; i < chooser->count(); ++i)
            offered.append(chooser->itemText(i));
        QCOMPARE(offered, (QStringList{QStringLiteral("Блок с ватой"), QStringLiteral("Блок")}));
        QCOMPARE(chooser->currentText(), QStringLiteral("Блок"));
        // The list opens on the section's present wall, so leaving it with Escape changes nothing.
        QCOMPARE(chooser->currentIndex(), 1);
        QTest::keyClick(chooser, Qt::Key_Escape);
        // The view deletes a closed editor later, from the event loop. Without the wait the search
        // below could find the old list and take it for the new one.
        QTRY_VERIFY(cellEditor<QComboBox>("Sections") == nullptr);

        // A new wall that sorts before the other two, "А" coming before "Б", and a file of another
        // kind that must stay out. The list has to be read from the folder again to show the
        // first.
        WriteBytes(dataPath(QStringLiteral("Ангар.txt")), CatalogueBytes(kInsulatedWall));
        WriteBytes(dataPath(QStringLiteral("заметки.csv")), QByteArray("x"));
        view->edit(wall);
        chooser = cellEditor<QComboBox>("Sections");
        QVERIFY(chooser);
        offered.clear();
        for (int i = 0; i < chooser->count(); ++i)
            offered.append(chooser->itemText(i));
        QCOMPARE(offered,
                 (QStringList{QStringLiteral("Ангар"), QStringLiteral("Блок с ватой"), QStringLiteral("Блок")}));
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice, so the signal is emitted by hand.
        chooser->setCurrentIndex(0);
        emit chooser->activated(0);
        QCOMPARE(window.house().sections.at(0).wall, QStringLiteral("Ангар"));
        // The area stays at 24.51 m² while R and the price become those of the insulated wall:
        // 24.51 × 860 = 21078.60. The block gives 0.3 / 0.12 = 2.5 and the wool 0.1 / 0.04 = 2.5
        // of the 5.1585; the remaining 0.1585 is the same for both of the fixture's walls.
        QCOMPARE(shownFigures(0), Texts({"24.51", "5.1585", "860.00", "21078.60"}));
        QVERIFY(m_boxes.empty());
    }

    // Fixes the house file's format byte by byte, then shows that loading and saving leave it
    // unchanged. Files saved earlier depend on this format.
    void saveThenLoad_roundTripsTheExactBytes()
    {
        EstimateWindow &window = openHouse();
        // A height typed with a comma: kept as typed, written with a point.
        QVERIFY(sections()->setData(sections()->index(1, SectionsModel::Height), QStringLiteral("2,75")));
        QCOMPARE(window.house().sections.at(1).height, QStringLiteral("2,75"));
        auto *name = findControl<QLineEdit>("HouseNameEdit");
        // The name in the field becomes the file name in the data folder; saving asks no dialog.
        name->clear();
        TypeText(name, QStringLiteral("Дача 2"));
        click("SaveHouseButton");
        QVERIFY(m_boxes.empty());
        const QString saved = dataPath(QStringLiteral("Дача 2.house"));
        // Written out by hand as UTF-8 with a byte order mark, tabs between fields and CR LF after
        // each line, the last included. It is first compared with the helper's output, so a
        // mistake shared by the helper and the program would not go unseen.
        const QByteArray bytes(
            "\xEF\xBB\xBF"
            "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0\t\xD0\xAE\xD0\xB6\xD0\xBD\xD0\xB0\xD1\x8F\t"
            "\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA\t10\t3\t1\r\n"
            "\xD0\x9F\xD1\x80\xD0\xBE\xD1\x91\xD0\xBC\t\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xBE\t1.5\t1.2\t2\r\n"
            "\xD0\x9F\xD1\x80\xD0\xBE\xD1\x91\xD0\xBC\t\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C\t0.9\t2.1\t1\r\n"
            "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0\t\xD0\xA1\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBD\xD0\xB0\xD1\x8F"
            "\t"
            "\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA \xD1\x81 \xD0\xB2\xD0\xB0\xD1\x82\xD0\xBE\xD0\xB9\t8.5\t2.75\t2\r\n");
        QCOMPARE(bytes, CatalogueBytes(kHouseLines)); // the fixture's lines, as written out above
        QCOMPARE(ReadBytes(saved), bytes);

        // Into a fresh window: the house as the file holds it, saved again the same bytes.
        open();
        answer(saved);
        click("LoadHouseButton");
        // The height is "2.75" again and not "2,75": the typed comma lived in the first window
        // alone, and the file held a point.
        QCOMPARE(m_window->house(), FixtureHouse());
        QCOMPARE(findControl<QLineEdit>("HouseNameEdit")->text(), QStringLiteral("Дача 2"));
        // The first copy is removed so that the next comparison reads what the second save wrote.
        // Otherwise a save that did nothing would pass on the old bytes.
        QVERIFY(QFile::remove(saved));
        click("SaveHouseButton");
        QCOMPARE(ReadBytes(saved), bytes);
        QVERIFY(m_boxes.empty());
    }

    void saveWhereAFolderStands_showsTheError()
    {
        openHouse();
        // A folder bearing the very name the house would be saved under makes creating the file
        // fail, whatever the rights of the user who runs the tests.
        QVERIFY(QDir().mkpath(dataPath(QStringLiteral("Дом 3.house"))));
        auto *name = findControl<QLineEdit>("HouseNameEdit");
        name->setText(QStringLiteral("Дом 3"));
        click("SaveHouseButton");
        QCOMPARE(boxTexts(), QStringList{MessageText(QStringLiteral("Cannot create file \"%1\". %2")
                                                         .arg(dataPath(QStringLiteral("Дом 3.house")),
                                                              SystemReason(FileFailure::FolderInTheWay)))});
    }

    // Each row is a file with one mistake and the exact text of the box. The number in the message
    // is the line in the file, counted from 1.
    void loadBrokenHouse_showsTheErrorAndKeepsTheHouse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // as the box shows it: a full stop after a letter
        // This message ends with a bracket and gets no full stop, unlike the other three.
        QTest::newRow("no record") << CatalogueBytes({QStringLiteral("Крыша\tx\t1\t1\t1")})
                                   << QStringLiteral(
                                          "Строка 1: неизвестная запись «Крыша» (нужно «Стена» или «Проём»)");
        QTest::newRow("a length of 0") << CatalogueBytes({QStringLiteral("Стена\tЮжная\tБлок\t0\t3\t1")})
                                       << QStringLiteral("Строка 1: ") + kNoLength.arg(QStringLiteral("0")) +
                                              QLatin1Char('.');
        QTest::newRow("an opening before a wall") << CatalogueBytes({QString(), QStringLiteral("Проём\tОкно\t1\t1\t1")})
                                                  << QStringLiteral("Строка 2: проём до первой стены.");
        // The record's own word counts as a field, so a wall with five texts lacks the sixth, its
        // count.
        QTest::newRow("a field missing") << CatalogueBytes({QStringLiteral("Стена\tЮжная\tБлок\t10\t3")})
                                         << QStringLiteral("Строка 1: не хватает полей: 5 из 6.");
    }
    void loadBrokenHouse_showsTheErrorAndKeepsTheHouse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        EstimateWindow &window = openHouse();
        const QString broken = dataPath(QStringLiteral("Сломанный.house"));
        QVERIFY(WriteBytes(broken, bytes));
        answer(broken);
        click("LoadHouseButton");
        QCOMPARE(boxTexts(), QStringList{message});
        // The window may replace its house and name only after the whole file has been read
        // without an error. The house loaded before has to be there unchanged.
        QCOMPARE(window.house(), FixtureHouse());
        QCOMPARE(findControl<QLineEdit>("HouseNameEdit")->text(), QStringLiteral("Дом"));
    }

    void loadMissingFile_showsTheError()
    {
        openHouse();
        const QString missing = dataPath(QStringLiteral("Нет.house"));
        // The answerer returns the path without looking at the disk, so the failure comes from
        // reading the file, as it would if the file vanished after being chosen.
        answer(missing);
        click("LoadHouseButton");
        QCOMPARE(boxTexts(),
                 QStringList{MessageText(
                     QStringLiteral("Cannot open file \"%1\". %2").arg(missing, SystemReason(FileFailure::Missing)))});
        QCOMPARE(m_window->house(), FixtureHouse());
    }

    // The heating fields are the insulation window's: what was typed there is here, and what is
    // typed here is kept for both once a field's editing finishes.
    void heatingFields_sharedWithTheInsulationWindow()
    {
        writeData();
        {
            // The settings are stored before the window is shown, and the block ends the object's
            // life before that, so the values are written out by then.
            UserSettings settings;
            settings.setValue(QStringLiteral("insulation/degreeDays"), QStringLiteral("3000"));
            settings.setValue(QStringLiteral("insulation/energyPrice"), QStringLiteral("2,5"));
            settings.setValue(QStringLiteral("insulation/efficiency"), QStringLiteral("0.95"));
        }
        open();
        answer(dataPath(QStringLiteral("Дом.house")));
        click("LoadHouseButton");
        auto *degreeDays = findControl<QLineEdit>("DegreeDaysEdit");
        auto *price = findControl<QLineEdit>("EnergyPriceEdit");
        auto *efficiency = findControl<QLineEdit>("EfficiencyEdit");
        // The field shows the text as it was kept, comma included; the point-or-comma question is
        // settled when the number is read.
        QCOMPARE(degreeDays->text(), QStringLiteral("3000"));
        QCOMPARE(price->text(), QStringLiteral("2,5"));
        QCOMPARE(efficiency->text(), QStringLiteral("0.95"));
        const std::optional<HeatingPrices> prices = m_window->heatingPrices();
        QVERIFY(prices);
        // An ExactDecimal is written as its digits and the number of decimals: "2,5" is 25 with 1,
        // "0.95" is 95 with 2. The comparison is therefore exact, with no rounding to allow for.
        QCOMPARE(prices->degreeDays, (ExactDecimal{3000, 0}));
        QCOMPARE(prices->energyPrice, (ExactDecimal{25, 1}));
        QCOMPARE(prices->efficiency, (ExactDecimal{95, 2}));
        QVERIFY(m_window->estimate().heat.has_value());
        // H = 24.51 / 2.6815 + 46.75 / 5.1585 = 18.2031 W/K; Q = 0.024 × 3000 × H = 1310.6 kWh;
        // Q × 2.5 / 0.95 = 3449.01 грн.
        QCOMPARE(findControl<QLabel>("Totals")->text(),
                 Texts({"Площадь стен: 71.26 м²", "Стоимость стен по площади: 54800.71 грн",
                        "Закупка: 57990.61 грн (разница +3189.90 грн: запас и целые упаковки)",
                        "Масса стен: 11989.84 кг", "Коэффициент теплопотерь стен: 18.20 Вт/К",
                        "Теплопотери через стены: 1310.6 кВт·ч/год, 3449.01 грн/год"})
                     .join(QLatin1Char('\n')));

        // Typing changes the figures at once, the settings only when the field is left.
        degreeDays->setFocus();
        degreeDays->selectAll();
        TypeText(degreeDays, QStringLiteral("2500"));
        QCOMPARE(m_window->heatingPrices()->degreeDays, (ExactDecimal{2500, 0}));
        // A copy, because the estimate below takes the prices by pointer and they have to outlive
        // that call.
        const HeatingPrices typed = *m_window->heatingPrices();
        // Q = 0.024 × 2500 × H.
        QCOMPARE(findControl<QLabel>("Totals")->text().split(QLatin1Char('\n')).constLast(),
                 QStringLiteral("Теплопотери через стены: 1092.2 кВт·ч/год, 2874.18 грн/год"));
        // Checks the whole label against an estimate made apart from the window, with the files
        // read again, and not just the line quoted above.
        QCOMPARE(findControl<QLabel>("Totals")->text(),
                 EstimateTotalsLines(coreEstimate(&typed)).join(QLatin1Char('\n')));
        QCOMPARE(UserSettings().value(QStringLiteral("insulation/degreeDays")).toString(), QStringLiteral("3000"));
        // Enter makes the field report that its editing is finished, which is the moment the
        // settings are written.
        QTest::keyClick(degreeDays, Qt::Key_Return);
        QCOMPARE(UserSettings().value(QStringLiteral("insulation/degreeDays")).toString(), QStringLiteral("2500"));

        // A price that is no price: no heat, and the line says what it needs.
        price->selectAll();
        TypeText(price, QStringLiteral("x"));
        // One unreadable field is enough to leave the window without prices, although the other
        // two still hold numbers.
        QVERIFY(!m_window->heatingPrices());
        QVERIFY(!m_window->estimate().heat.has_value());
        QCOMPARE(findControl<QLabel>("Totals")->text().split(QLatin1Char('\n')).constLast(),
                 QStringLiteral("Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД"));
        QVERIFY(m_boxes.empty());
    }

    // The heating fields with no settings kept: degree days and price are empty, the efficiency is
    // filled in, and that alone gives no prices.
    void heatingFields_firstTime()
    {
        writeData();
        open();
        QCOMPARE(findControl<QLineEdit>("DegreeDaysEdit")->text(), QString());
        QCOMPARE(findControl<QLineEdit>("EnergyPriceEdit")->text(), QString());
        QCOMPARE(findControl<QLineEdit>("EfficiencyEdit")->text(), QStringLiteral("0.9"));
        QVERIFY(!m_window->heatingPrices());
        // An empty efficiency stands for 0.9, as in the insulation window.
        findControl<QLineEdit>("DegreeDaysEdit")->setText(QStringLiteral("3000"));
        // Setting the text from code changes the figures but does not emit editingFinished(). The
        // settings must therefore still be empty at the end of the test.
        findControl<QLineEdit>("EnergyPriceEdit")->setText(QStringLiteral("2"));
        findControl<QLineEdit>("EfficiencyEdit")->clear();
        QVERIFY(m_window->heatingPrices());
        // The cleared field still yields 9 with 1 decimal, while an empty price or degree days
        // would take the prices away.
        QCOMPARE(m_window->heatingPrices()->efficiency, (ExactDecimal{9, 1}));
        // Nothing was left by the user: nothing kept.
        QVERIFY(!UserSettings().contains(QStringLiteral("insulation/degreeDays")));
    }

    // Writes both kinds of file, and cancels once. The extension is added when the chosen name
    // lacks it, "смета" becoming "смета.pdf", and is not doubled when the name has it already.
    void savePdfAndWorkbook_writeTheChosenFiles()
    {
        openHouse();
        answer(dataPath(QStringLiteral("смета")));
        click("SavePdfButton");
        QVERIFY(m_boxes.empty());
        QVERIFY(ReadBytes(dataPath(QStringLiteral("смета.pdf"))).startsWith("%PDF-"));
        // The document's text is read back with pdfinfo and pdftotext, so these checks run only
        // where those tools are expected. Elsewhere the file's first bytes have to do.
        if (kLinuxTools) {
            // The house's name is the document's title, and heads its first page.
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {dataPath(QStringLiteral("смета.pdf"))});
            QVERIFY(info.waitForFinished());
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(
                            QRegularExpression(QStringLiteral("^Title: +Дом$"), QRegularExpression::MultilineOption)));
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {dataPath(QStringLiteral("смета.pdf")), QStringLiteral("-")});
            QVERIFY(text.waitForFinished());
            const QString page = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(page.contains(QStringLiteral("Дом")), qPrintable(page));
            QVERIFY2(page.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))), qPrintable(page));
            // The bill's total from the window's table, found again in the printed text: the
            // document has to be made from the same estimate.
            QVERIFY2(page.contains(QStringLiteral("57990.61")), qPrintable(page));
        }
        answer(dataPath(QStringLiteral("смета.xlsx")));
        click("SaveWorkbookButton");
        QVERIFY(m_boxes.empty());
        // A workbook is a ZIP archive, and these four bytes open one.
        QVERIFY(ReadBytes(dataPath(QStringLiteral("смета.xlsx"))).startsWith("PK\x03\x04"));
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("смета.xlsx.xlsx"))));
        QCOMPARE(m_dialogsAsked, (QStringList{QStringLiteral("OpenHouseDialog"), QStringLiteral("SavePdfDialog"),
                                              QStringLiteral("SaveWorkbookDialog")}));
        // The first entry belongs to the loading of the house and is skipped.
        QCOMPARE(m_dialogFilters.mid(1), (QList<QStringList>{QStringList{QStringLiteral("PDF (*.pdf)")},
                                                             QStringList{QStringLiteral("Excel (*.xlsx)")}}));
        // Cancelled: nothing written, nothing said.
        answer(std::nullopt);
        // No answer is prepared for this click, so the dialog counts as cancelled, which must not
        // raise an error box.
        click("SavePdfButton");
        QVERIFY(m_boxes.empty());
    }

    // The same failure through both buttons, as each writes its file by its own path through the
    // window.
    void saveIntoAFile_showsTheError_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("PDF") << QStringLiteral("SavePdfButton") << QStringLiteral("смета.pdf");
        QTest::newRow("workbook") << QStringLiteral("SaveWorkbookButton") << QStringLiteral("смета.xlsx");
    }
    void saveIntoAFile_showsTheError()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        openHouse();
        // The path leads through "Блок.txt", which is a file, as if it were a folder. The target
        // already has its extension, so the name in the message is the one given here.
        const QString target = dataPath(QStringLiteral("Блок.txt/") + name);
        answer(target);
        click(button.toLatin1().constData());
        QCOMPARE(
            boxTexts(),
            QStringList{MessageText(
                QStringLiteral("Cannot create file \"%1\". %2").arg(target, SystemReason(FileFailure::FileAsFolder)))});
    }

    void printWithoutADefaultPrinter_showsTheError()
    {
        // The opposite condition to the next test's: on a machine with a default printer a click
        // would really print, so the test is skipped before that.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here");
        openHouse();
        click("PrintButton");
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Cannot print: no default printer is set up.")});
    }

    // Through the real print server (scripts/print-server.sh), whose PDF queue puts each job into
    // $WALLCALC_PRINT_OUT: the document on A4 pages, as many as its PDF has.
    void print_theDocumentOnA4()
    {
        const QString out = qEnvironmentVariable("WALLCALC_PRINT_OUT");
        if (QPrinterInfo::defaultPrinter().isNull() || out.isEmpty() || !QFileInfo(out).isDir())
            QSKIP("no print server with its output folder (scripts/print-server.sh start, WALLCALC_PRINT_OUT)");
        openHouse();
        // The folder may hold earlier jobs. A file counts as this job's if it was not there before
        // the click.
        const QStringList before = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        click("PrintButton");
        QVERIFY2(m_boxes.empty(), qPrintable(boxTexts().join(QLatin1Char('\n'))));
        QString printed;
        // Printing goes on in another process, so the folder is looked through again and again for
        // up to 60 seconds.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const QString &name : QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
                    if (before.contains(name))
                        continue;
                    QProcess info;
                    info.start(QStringLiteral("pdfinfo"), {QDir(out).filePath(name)});
                    // A file still being written can already be listed. It is accepted once
                    // pdfinfo reads it without an error; until then the next round tries again.
                    if (info.waitForFinished() && info.exitCode() == 0)
                        printed = QDir(out).filePath(name);
                }
                return !printed.isEmpty();
            },
            60000));
        // Removes the job's file even when a later check fails, since a failed check returns from
        // the test at once. It is set up after the wait, when the name is known.
        const auto removePrinted = qScopeGuard([&] { QFile::remove(printed); });
        // The print server draws the job anew, so its text cannot be read back: its pages are
        // counted against the document's own PDF.
        const auto facts = [](const QString &pdf) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            info.waitForFinished();
            return QString::fromUtf8(info.readAllStandardOutput());
        };
        const QRegularExpression pagesLine(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption);
        answer(dataPath(QStringLiteral("смета.pdf")));
        click("SavePdfButton");
        const QString document = facts(dataPath(QStringLiteral("смета.pdf")));
        const QString job = facts(printed);
        QVERIFY2(job.contains(QStringLiteral("(A4)")), qPrintable(job));
        // Without this check two outputs lacking a page line would give two empty texts, which
        // would compare as equal.
        QVERIFY(pagesLine.match(document).hasMatch());
        QCOMPARE(pagesLine.match(job).captured(1), pagesLine.match(document).captured(1));
    }

    // The layout at its first size: the names are never cut short, every column is as wide as
    // its head.
    void layout_namesReadable()
    {
        openHouse();
        // Showing may have shrunk the window to the screen, so its first size is set again, and
        // the event loop is given a turn to lay out the columns.
        m_window->resize(1240, 660);
        QCoreApplication::processEvents();
        for (const char *name : {"Sections", "Bill"}) {
            QTableView *view = table(name);
            // QTableView makes sizeHintForColumn() protected while its base class has it public,
            // so the call goes through the base class.
            const QAbstractItemView *items = view;
            QHeaderView *header = view->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                if (view == table("Sections") && column >= SectionsModel::NetArea)
                    continue; // figures, checked below without the error cells
                QVERIFY2(header->sectionSize(column) >= items->sizeHintForColumn(column),
                         qPrintable(QStringLiteral("%1 %2: %3 < %4")
                                        .arg(QLatin1String(name))
                                        .arg(column)
                                        .arg(header->sectionSize(column))
                                        .arg(items->sizeHintForColumn(column))));
                QVERIFY(header->sectionSize(column) >= header->sectionSizeHint(column));
            }
            // The whole table in view: no column pushed out of sight.
            QVERIFY(header->length() <= view->viewport()->width());
        }
        QTableView *view = table("Sections");
        // The figures are measured by their texts, since a long error message in one of these
        // columns would otherwise set the width. The width has to exceed the text, as a cell needs
        // some margin around it.
        for (int column = SectionsModel::NetArea; column < SectionsModel::ColumnCount; ++column) {
            for (int row = 0; row < sections()->rowCount(); ++row) {
                const int needed = view->fontMetrics().horizontalAdvance(cell(row, column));
                QVERIFY(view->horizontalHeader()->sectionSize(column) > needed);
            }
        }
        // The names at least as wide as 20 characters.
        QVERIFY(view->horizontalHeader()->sectionSize(SectionsModel::Name) >=
                view->fontMetrics().horizontalAdvance(QStringLiteral("Мансардный фронтон 2")));
    }

    // Typed here, the prices are the insulation window's when it opens next, and back.
    void heatingFields_followedByTheInsulationWindow()
    {
        writeData();
        ProgramWindowSet windows(dataFolder());
        windows.startWindow()->show();
        ShowInFront(windows.estimateWindow());
        auto *degreeDays = windows.estimateWindow()->findChild<QLineEdit *>(QStringLiteral("DegreeDaysEdit"));
        // As setText() does not report finished editing, the signal is emitted by hand; it is what
        // stores the value for the other window.
        degreeDays->setText(QStringLiteral("3100"));
        emit degreeDays->editingFinished();
        ShowInFront(windows.calculator());
        ShowInFront(windows.insulationWindow());
        auto *insulationDays = windows.insulationWindow()->findChild<QLineEdit *>(QStringLiteral("DegreeDaysEdit"));
        QCOMPARE(insulationDays->text(), QStringLiteral("3100"));
        insulationDays->setText(QStringLiteral("2900"));
        emit insulationDays->editingFinished();
        // The window is hidden and shown again because it takes up the kept values when it is
        // shown. The field itself stays the same object, so the pointer from above still serves.
        windows.estimateWindow()->hide();
        ShowInFront(windows.estimateWindow());
        QCOMPARE(degreeDays->text(), QStringLiteral("2900"));
        // Showing the insulation window can start a search that outlasts the steps above. It has
        // to end before the boxes are checked and the windows are destroyed.
        QVERIFY(QTest::qWaitFor([&] { return !windows.insulationWindow()->searching(); }));
        QVERIFY(m_boxes.empty());
    }

    // The start window's "Смета дома" shows the window, owned by the start window and in front
    // of it, again and again.
    void startButton_opensTheWindow()
    {
        writeData();
        ProgramWindowSet windows(dataFolder());
        windows.startWindow()->show();
        auto *button = windows.startWindow()->findChild<QPushButton *>(QStringLiteral("Button4"));
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), windows.startWindow());
        QCOMPARE(button->text(), QStringLiteral("Смета дома"));
        // The window set has the window ready, hidden, before the button is pressed; the same
        // object is then shown and hidden throughout.
        EstimateWindow *window = windows.estimateWindow();
        QVERIFY(!window->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), windows.startWindow());
        // Ownership among the widgets is not enough: the native window has to name the start
        // window as its transient parent too, which is what keeps it in front on the screen.
        QCOMPARE(window->windowHandle()->transientParent(), windows.startWindow()->windowHandle());
        QCOMPARE(window->windowType(), Qt::Dialog);
        QCOMPARE(window->dataFolder(), dataFolder().folder);
        window->close(); // only hides
        QVERIFY(!window->isVisible());
        // A minimized window already counts as visible, so merely showing it would leave it down.
        // The button has to restore it.
        window->showMinimized();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
        QVERIFY(m_boxes.empty());
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots above. The class
// with Q_OBJECT stands in a source file and not in a header, so the moc output has to be included
// after it.
QTEST_MAIN(EstimateWindowTest)
#include "tst_estimatewindow.moc"
