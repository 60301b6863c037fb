#include "core/calc/HouseEstimate.h"
#include "core/io/CatalogueFile.h"
#include "core/io/HouseFile.h"
#include "core/io/TextFile.h"
#include "core/io/UserSettings.h"
#include "core/model/Errors.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/catalogues/EditorTestSupport.h"
#include "ui/estimate/EstimateWindow.h"
#include "ui/estimate/HouseTables.h"
#include "ui/widgets/FileDialog.h"

#include "support/SystemFacts.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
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
const QStringList kWorks = {QStringLiteral("Кладка\t150"), QStringLiteral("Утепление\t200")};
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
House FixtureHouse()
{
    House house;
    house.sections = {
        HouseSection{QStringLiteral("Южная"),
                     QStringLiteral("Блок"),
                     QStringLiteral("10"),
                     QStringLiteral("3"),
                     QStringLiteral("1"),
                     {HouseOpening{QStringLiteral("Окно"), QStringLiteral("1.5"), QStringLiteral("1.2"),
                                   QStringLiteral("2")},
                      HouseOpening{QStringLiteral("Дверь"), QStringLiteral("0.9"), QStringLiteral("2.1"),
                                   QStringLiteral("1")}}},
        HouseSection{QStringLiteral("Северная"), QStringLiteral("Блок с ватой"), QStringLiteral("8.5"),
                     QStringLiteral("2.75"), QStringLiteral("2"), {}},
    };
    return house;
}

// A table's texts, row by row, each row's cells joined by "|".
QStringList TableTexts(const QAbstractItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList HeaderTexts(const QAbstractItemModel *model)
{
    QStringList heads;
    for (int column = 0; column < model->columnCount(); ++column)
        heads.append(model->headerData(column, Qt::Horizontal).toString());
    return heads;
}

// An estimate table as the bill shows it: the name, then the figures or the error.
QStringList EstimateTableTexts(const EstimateTable &table)
{
    QStringList rows;
    for (const FigureRow &row : table.rows) {
        QStringList cells{row.name};
        for (int column = 0; column < table.columns.size(); ++column)
            cells.append(row.error.isEmpty() ? row.figures.value(column) : column == 0 ? row.error : QString());
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class EstimateWindowTest : public QObject, public EditorFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<EstimateWindow> m_window;
    std::optional<QString> m_nextFile;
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
        WriteBytes(dataPath(QStringLiteral("Дом.house")), CatalogueBytes(kHouseLines));
    }

    // The estimate window over the data folder, owned as the program owns it, shown.
    EstimateWindow &open()
    {
        m_window.reset(); // before its owner, which would take it along
        m_owner = std::make_unique<QWidget>();
        m_window = std::make_unique<EstimateWindow>(m_owner.get(), dataFolder());
        m_window->show();
        m_boxes.clear();
        return *m_window;
    }

    // Data written, the window shown and "Дом" loaded through its button.
    EstimateWindow &openHouse()
    {
        writeData();
        open();
        answer(dataPath(QStringLiteral("Дом.house")));
        click("LoadHouseButton");
        return *m_window;
    }

    template <typename Control = QWidget> Control *findControl(const char *name) const
    {
        return m_window->findChild<Control *>(QString::fromLatin1(name));
    }
    QTableView *table(const char *name) const { return findControl<QTableView>(name); }
    QAbstractItemModel *sections() const { return table("Sections")->model(); }
    QString cell(int row, int column) const { return sections()->index(row, column).data().toString(); }
    void click(const char *button) { QTest::mouseClick(findControl<QPushButton>(button), Qt::LeftButton); }
    void answer(std::optional<QString> path) { m_nextFile = std::move(path); }
    // The cell editor open in a table.
    template <typename Editor = QLineEdit> Editor *cellEditor(const char *name) const
    {
        return table(name)->viewport()->findChild<Editor *>();
    }

    // What the core makes of the house as it stands in the window, the files read now.
    HouseEstimate coreEstimate(const HeatingPrices *prices = nullptr) const
    {
        const House &house = m_window->house();
        return EstimateHouse(house, ReadHouseWalls(house, dataFolder().folder), LoadCatalogues(dataFolder().folder),
                             prices);
    }

    // The sections' figures as the window shows them: net area, R, cost per m², cost.
    QStringList shownFigures(int row) const
    {
        return {cell(row, SectionsModel::NetArea), cell(row, SectionsModel::Resistance),
                cell(row, SectionsModel::CostPerSquareMetre), cell(row, SectionsModel::Cost)};
    }
    static QStringList figuresOf(const SectionEstimate &section)
    {
        return {section.netArea, section.resistance, section.costPerSquareMetre, section.cost};
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
        setUpFixture();
        FileDialog::setAnswererForTesting([this](const FileDialog &dialog) {
            m_dialogsAsked.append(dialog.name());
            m_dialogFilters.append(dialog.filters());
            return std::exchange(m_nextFile, std::nullopt);
        });
    }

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
        writeData();
        m_owner = std::make_unique<QWidget>();
        m_window = std::make_unique<EstimateWindow>(m_owner.get(), dataFolder());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Смета дома"));
        QCOMPARE(m_window->size(), QSize(1240, 660));
        QCOMPARE(m_window->minimumSize(), QSize(760, 520));
        // A frame of 8 pixels a side and a title bar of 30 still leave room on 1366 × 728.
        QVERIFY(m_window->width() + 16 <= 1366);
        QVERIFY(m_window->height() + 30 + 8 <= 728);
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_boxes.empty());

        m_owner->setGeometry(700, 500, 300, 200); // far to the bottom right
        m_window->show();
        const QRect area = m_window->screen()->availableGeometry();
        QVERIFY2(area.contains(m_window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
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
        QCOMPARE(m_window->frameGeometry().width(), area.width());
        QCOMPARE(m_window->height(), 660);
    }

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
        QCOMPARE(HeaderTexts(table("Openings")->model()).mid(0, 2),
                 (QStringList{QStringLiteral("Проём"),
                              ColumnHead({QStringLiteral("Ширина"),
                                          SectionsTable({}, {}, true).columns.at(1).unit})}));
        // The openings' height and count are headed as the sections' are.
        QCOMPARE(HeaderTexts(table("Openings")->model()).mid(2),
                 HeaderTexts(sections()).mid(SectionsModel::Height, 2));
    }

    void loadHouse_showsTheSectionsTheirFiguresAndTheBill()
    {
        EstimateWindow &window = openHouse();
        QCOMPARE(m_dialogsAsked, QStringList{QStringLiteral("OpenHouseDialog")});
        QCOMPARE(m_dialogFilters, QList<QStringList>{QStringList{QStringLiteral("Смета дома (*.house)")}});
        QCOMPARE(findControl<QLineEdit>("HouseNameEdit")->text(), QStringLiteral("Дом"));
        QCOMPARE(window.house(), FixtureHouse());
        QVERIFY(m_boxes.empty());

        // The heads: the estimate's sections table's where they match.
        const EstimateTable table = SectionsTable(HouseEstimate{}, House{}, true);
        QStringList heads{table.nameTitle};
        for (const int column : {0, 1, 2, 3, 5, 6, 7, 8})
            heads.append(ColumnHead(table.columns.at(column)));
        QCOMPARE(HeaderTexts(sections()), heads);

        // The typed texts as typed, the figures as the core works them out.
        const HouseEstimate estimate = coreEstimate();
        QCOMPARE(sections()->rowCount(), 2);
        QCOMPARE(TableTexts(sections()).at(0).section(QLatin1Char('|'), 0, 4),
                 QStringLiteral("Южная|Блок|10|3|1"));
        QCOMPARE(TableTexts(sections()).at(1).section(QLatin1Char('|'), 0, 4),
                 QStringLiteral("Северная|Блок с ватой|8.5|2.75|2"));
        for (int row = 0; row < 2; ++row) {
            QVERIFY(estimate.sections.at(row).error.isEmpty());
            QCOMPARE(shownFigures(row), figuresOf(estimate.sections.at(row)));
            QVERIFY(!cell(row, SectionsModel::Cost).isEmpty());
        }
        QCOMPARE(window.estimate().sections.size(), 2);

        // The first section chosen: its openings beside.
        QCOMPARE(TableTexts(this->table("Openings")->model()),
                 (QStringList{QStringLiteral("Окно|1.5|1.2|2"), QStringLiteral("Дверь|0.9|2.1|1")}));
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка «Южная»:"));

        // The bill: materials, works and the total, as the core's table.
        const EstimateTable bill = BillTable(estimate, true);
        QCOMPARE(HeaderTexts(this->table("Bill")->model()).first(), bill.nameTitle);
        QCOMPARE(TableTexts(this->table("Bill")->model()), EstimateTableTexts(bill));
        QVERIFY(this->table("Bill")->model()->rowCount() >= 2);

        // Without prices the heat waits for them.
        QCOMPARE(findControl<QLabel>("Totals")->text(),
                 (EstimateTotalsLines(estimate) +
                  QStringList{QStringLiteral("Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД")})
                     .join(QLatin1Char('\n')));
    }

    // Choosing another section shows its openings; they are edited into that section.
    void openings_followTheChosenSection()
    {
        EstimateWindow &window = openHouse();
        QTableView *view = table("Sections");
        view->setCurrentIndex(sections()->index(1, 0));
        QCOMPARE(table("Openings")->model()->rowCount(), 0);
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка «Северная»:"));
        click("AddOpeningButton");
        QCOMPARE(window.house().sections.at(1).openings,
                 (QList<HouseOpening>{{QStringLiteral("Проём 1"), QString(), QString(), QStringLiteral("1")}}));
        // The new opening's width is being typed.
        auto *editor = cellEditor("Openings");
        QVERIFY(editor);
        TypeText(editor, QStringLiteral("1.2"));
        QCOMPARE(window.house().sections.at(1).openings.at(0).width, QStringLiteral("1.2"));
        QVERIFY(window.house().sections.at(0).openings.size() == 2);
        QAbstractItemModel *openings = table("Openings")->model();
        QVERIFY(openings->setData(openings->index(0, OpeningsModel::Height), QStringLiteral("1.4")));
        QCOMPARE(shownFigures(1), figuresOf(coreEstimate().sections.at(1)));

        view->setCurrentIndex(sections()->index(0, 0));
        QCOMPARE(TableTexts(openings).size(), 2);
        table("Openings")->setCurrentIndex(openings->index(0, 0));
        click("DeleteOpeningButton");
        QCOMPARE(window.house().sections.at(0).openings,
                 (QList<HouseOpening>{
                     {QStringLiteral("Дверь"), QStringLiteral("0.9"), QStringLiteral("2.1"), QStringLiteral("1")}}));
        QCOMPARE(TableTexts(openings), QStringList{QStringLiteral("Дверь|0.9|2.1|1")});
        QCOMPARE(shownFigures(0), figuresOf(coreEstimate().sections.at(0)));
        QVERIFY(m_boxes.empty());
    }

    void sections_addedAndDeleted()
    {
        EstimateWindow &window = openHouse();
        table("Sections")->setCurrentIndex(sections()->index(1, 0));
        click("AddSectionButton");
        // On the chosen section's wall and height, the name being typed.
        QCOMPARE(window.house().sections.size(), 3);
        QCOMPARE(window.house().sections.at(2),
                 (HouseSection{QStringLiteral("Участок 3"), QStringLiteral("Блок с ватой"), QString(),
                               QStringLiteral("2.75"), QStringLiteral("1"), {}}));
        QCOMPARE(table("Sections")->currentIndex(), sections()->index(2, SectionsModel::Name));
        QVERIFY(cellEditor("Sections"));
        QCOMPARE(cellEditor("Sections")->text(), QStringLiteral("Участок 3"));
        // No length yet: the section says so in its row, the others are worked out.
        QVERIFY(!window.estimate().sections.at(2).error.isEmpty());
        QCOMPARE(cell(2, SectionsModel::kErrorColumn), window.estimate().sections.at(2).error);
        QCOMPARE(window.estimate().sections.at(0).error, QString());
        QCOMPARE(sections()->index(2, SectionsModel::Length).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0xC0, 0, 0));

        table("Sections")->setCurrentIndex(sections()->index(0, 0));
        click("DeleteSectionButton");
        QCOMPARE(window.house().sections.size(), 2);
        QCOMPARE(window.house().sections.at(0).name, QStringLiteral("Северная"));
        // The section now first is chosen, its openings shown.
        QCOMPARE(table("Sections")->currentIndex().row(), 0);
        QCOMPARE(table("Openings")->model()->rowCount(), 0);
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка «Северная»:"));
        QCOMPARE(window.estimate().sections.size(), 2);

        // With no section left, nothing is chosen and nothing can be deleted.
        click("DeleteSectionButton");
        click("DeleteSectionButton");
        QCOMPARE(window.house().sections.size(), 0);
        QVERIFY(!findControl<QPushButton>("DeleteSectionButton")->isEnabled());
        QVERIFY(!findControl<QPushButton>("AddOpeningButton")->isEnabled());
        QCOMPARE(findControl<QLabel>("OpeningsTitle")->text(), QStringLiteral("Проёмы участка:"));
        QVERIFY2(m_boxes.empty(), qPrintable(boxTexts().join(QLatin1Char('\n'))));
    }

    // A key typed into a length changes the figures at once, before the cell is left.
    void typingALength_changesTheFigures()
    {
        EstimateWindow &window = openHouse();
        const QStringList before = shownFigures(0);
        QTableView *view = table("Sections");
        const QModelIndex length = sections()->index(0, SectionsModel::Length);
        view->setCurrentIndex(length);
        view->edit(length);
        auto *editor = cellEditor("Sections");
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("10"));
        editor->selectAll();
        TypeText(editor, QStringLiteral("12"));
        QCOMPARE(editor->text(), QStringLiteral("12")); // the caret stayed where the keys went
        QCOMPARE(window.house().sections.at(0).length, QStringLiteral("12"));
        QCOMPARE(cellEditor("Sections"), editor); // still in the cell
        QVERIFY(shownFigures(0) != before);
        QCOMPARE(shownFigures(0), figuresOf(coreEstimate().sections.at(0)));
        QCOMPARE(shownFigures(1), figuresOf(coreEstimate().sections.at(1)));
        QCOMPARE(TableTexts(table("Bill")->model()), EstimateTableTexts(BillTable(coreEstimate(), true)));

        // A length the house does not take: red, and the row says why.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, '0');
        QCOMPARE(window.house().sections.at(0).length, QStringLiteral("0"));
        QCOMPARE(length.data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0, 0));
        const QString error = coreEstimate().sections.at(0).error;
        QVERIFY(!error.isEmpty());
        QCOMPARE(cell(0, SectionsModel::kErrorColumn), error);
        QCOMPARE(shownFigures(1), figuresOf(coreEstimate().sections.at(1)));
        QVERIFY(m_boxes.empty());
    }

    // A wall file removed while the window is open: the next computation reads it anew, its
    // sections show the error in red across the figures, the others are worked out as before.
    void wallFileDeleted_itsRowShowsTheErrorTheRestComputes()
    {
        EstimateWindow &window = openHouse();
        const QStringList southern = shownFigures(0);
        QVERIFY(QFile::remove(dataPath(QStringLiteral("Блок с ватой.txt"))));
        // Any edit works the estimate out again.
        QVERIFY(sections()->setData(sections()->index(0, SectionsModel::Name), QStringLiteral("Юг")));

        const QString error = QStringLiteral("Cannot open file \"%1\". %2")
                                  .arg(dataPath(QStringLiteral("Блок с ватой.txt")),
                                       SystemReason(FileFailure::Missing));
        QCOMPARE(window.estimate().sections.at(1).error, error);
        QCOMPARE(cell(1, SectionsModel::kErrorColumn), error);
        QCOMPARE(cell(1, SectionsModel::CostPerSquareMetre), QString());
        QCOMPARE(cell(1, SectionsModel::Cost), QString());
        QTableView *view = table("Sections");
        QCOMPARE(view->columnSpan(1, SectionsModel::kErrorColumn), SectionsModel::kErrorSpan);
        QCOMPARE(view->columnSpan(0, SectionsModel::kErrorColumn), 1);
        QCOMPARE(sections()->index(1, SectionsModel::kErrorColumn).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0xC0, 0, 0));
        QCOMPARE(sections()->index(1, SectionsModel::Name).data(Qt::ToolTipRole).toString(), error);
        // The area is still told.
        QCOMPARE(cell(1, SectionsModel::NetArea), window.estimate().sections.at(1).netArea);

        QCOMPARE(shownFigures(0), southern);
        QCOMPARE(TableTexts(table("Bill")->model()), EstimateTableTexts(BillTable(coreEstimate(), true)));
        QCOMPARE(findControl<QLabel>("Totals")->text().split(QLatin1Char('\n')).mid(0, 2),
                 EstimateTotalsLines(coreEstimate()).mid(0, 2));

        // Saved again: the row is worked out again, the error gone.
        WriteBytes(dataPath(QStringLiteral("Блок с ватой.txt")), CatalogueBytes(kInsulatedWall));
        window.recompute();
        QCOMPARE(view->columnSpan(1, SectionsModel::kErrorColumn), 1);
        QCOMPARE(shownFigures(1), figuresOf(coreEstimate().sections.at(1)));
        QVERIFY(m_boxes.empty());
    }

    // The wall cell offers the data folder's saved walls as the summary orders them, read each
    // time the list opens; a wall chosen goes in at once.
    void wallCell_offersTheSavedWallsReadAfresh()
    {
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
        QCOMPARE(chooser->currentIndex(), 1);
        QTest::keyClick(chooser, Qt::Key_Escape);
        QTRY_VERIFY(cellEditor<QComboBox>("Sections") == nullptr);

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
        chooser->setCurrentIndex(0);
        emit chooser->activated(0);
        QCOMPARE(window.house().sections.at(0).wall, QStringLiteral("Ангар"));
        QCOMPARE(shownFigures(0), figuresOf(coreEstimate().sections.at(0)));
        QCOMPARE(cell(0, SectionsModel::Resistance), cell(1, SectionsModel::Resistance));
        QVERIFY(m_boxes.empty());
    }

    void saveThenLoad_roundTripsTheExactBytes()
    {
        EstimateWindow &window = openHouse();
        auto *name = findControl<QLineEdit>("HouseNameEdit");
        name->clear();
        TypeText(name, QStringLiteral("Дача 2"));
        click("SaveHouseButton");
        QVERIFY(m_boxes.empty());
        const QString saved = dataPath(QStringLiteral("Дача 2.house"));
        QCOMPARE(ReadBytes(saved), EncodeTextLines(kHouseLines));

        // Into a fresh window: the same house, saved again the same bytes.
        const House house = window.house();
        open();
        answer(saved);
        click("LoadHouseButton");
        QCOMPARE(m_window->house(), house);
        QCOMPARE(findControl<QLineEdit>("HouseNameEdit")->text(), QStringLiteral("Дача 2"));
        QVERIFY(QFile::remove(saved));
        click("SaveHouseButton");
        QCOMPARE(ReadBytes(saved), EncodeTextLines(kHouseLines));
        QVERIFY(m_boxes.empty());
    }

    void saveWhereAFolderStands_showsTheError()
    {
        openHouse();
        QVERIFY(QDir().mkpath(dataPath(QStringLiteral("Дом 3.house"))));
        auto *name = findControl<QLineEdit>("HouseNameEdit");
        name->setText(QStringLiteral("Дом 3"));
        click("SaveHouseButton");
        QCOMPARE(boxTexts(), QStringList{MessageText(QStringLiteral("Cannot create file \"%1\". %2")
                                                         .arg(dataPath(QStringLiteral("Дом 3.house")),
                                                              SystemReason(FileFailure::FolderInTheWay)))});
    }

    void loadBrokenHouse_showsTheErrorAndKeepsTheHouse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no record") << CatalogueBytes({QStringLiteral("Крыша\tx\t1\t1\t1")});
        QTest::newRow("a length of 0") << CatalogueBytes({QStringLiteral("Стена\tЮжная\tБлок\t0\t3\t1")});
        QTest::newRow("an opening before a wall")
            << CatalogueBytes({QString(), QStringLiteral("Проём\tОкно\t1\t1\t1")});
        QTest::newRow("a field missing") << CatalogueBytes({QStringLiteral("Стена\tЮжная\tБлок\t10\t3")});
    }
    void loadBrokenHouse_showsTheErrorAndKeepsTheHouse()
    {
        QFETCH(QByteArray, bytes);
        EstimateWindow &window = openHouse();
        const QString broken = dataPath(QStringLiteral("Сломанный.house"));
        QVERIFY(WriteBytes(broken, bytes));
        QString expected;
        try {
            ReadHouseFile(broken);
        } catch (const HouseFileError &error) {
            expected = error.message();
        }
        QVERIFY(!expected.isEmpty());
        answer(broken);
        click("LoadHouseButton");
        QCOMPARE(boxTexts(), QStringList{MessageText(expected)});
        QCOMPARE(window.house(), FixtureHouse());
        QCOMPARE(findControl<QLineEdit>("HouseNameEdit")->text(), QStringLiteral("Дом"));
    }

    void loadMissingFile_showsTheError()
    {
        openHouse();
        const QString missing = dataPath(QStringLiteral("Нет.house"));
        answer(missing);
        click("LoadHouseButton");
        QCOMPARE(boxTexts(), QStringList{MessageText(QStringLiteral("Cannot open file \"%1\". %2")
                                                         .arg(missing, SystemReason(FileFailure::Missing)))});
        QCOMPARE(m_window->house(), FixtureHouse());
    }

    // The heating fields are the insulation window's: what was typed there is here, and what is
    // typed here is kept for both once a field's editing finishes.
    void heatingFields_sharedWithTheInsulationWindow()
    {
        writeData();
        {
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
        QCOMPARE(degreeDays->text(), QStringLiteral("3000"));
        QCOMPARE(price->text(), QStringLiteral("2,5"));
        QCOMPARE(efficiency->text(), QStringLiteral("0.95"));
        const std::optional<HeatingPrices> prices = m_window->heatingPrices();
        QVERIFY(prices);
        QCOMPARE(prices->degreeDays, (ExactDecimal{3000, 0}));
        QCOMPARE(prices->energyPrice, (ExactDecimal{25, 1}));
        QCOMPARE(prices->efficiency, (ExactDecimal{95, 2}));
        QVERIFY(m_window->estimate().heat.has_value());
        QCOMPARE(findControl<QLabel>("Totals")->text(),
                 EstimateTotalsLines(coreEstimate(&*prices)).join(QLatin1Char('\n')));

        // Typing changes the figures at once, the settings only when the field is left.
        degreeDays->setFocus();
        degreeDays->selectAll();
        TypeText(degreeDays, QStringLiteral("2500"));
        QCOMPARE(m_window->heatingPrices()->degreeDays, (ExactDecimal{2500, 0}));
        const HeatingPrices typed = *m_window->heatingPrices();
        QCOMPARE(findControl<QLabel>("Totals")->text(),
                 EstimateTotalsLines(coreEstimate(&typed)).join(QLatin1Char('\n')));
        QCOMPARE(UserSettings().value(QStringLiteral("insulation/degreeDays")).toString(), QStringLiteral("3000"));
        QTest::keyClick(degreeDays, Qt::Key_Return);
        QCOMPARE(UserSettings().value(QStringLiteral("insulation/degreeDays")).toString(), QStringLiteral("2500"));

        // A price that is no price: no heat, and the line says what it needs.
        price->selectAll();
        TypeText(price, QStringLiteral("x"));
        QVERIFY(!m_window->heatingPrices());
        QVERIFY(!m_window->estimate().heat.has_value());
        QCOMPARE(findControl<QLabel>("Totals")->text().split(QLatin1Char('\n')).constLast(),
                 QStringLiteral("Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД"));
        QVERIFY(m_boxes.empty());
    }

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
        findControl<QLineEdit>("EnergyPriceEdit")->setText(QStringLiteral("2"));
        findControl<QLineEdit>("EfficiencyEdit")->clear();
        QVERIFY(m_window->heatingPrices());
        QCOMPARE(m_window->heatingPrices()->efficiency, (ExactDecimal{9, 1}));
        // Nothing was left by the user: nothing kept.
        QVERIFY(!UserSettings().contains(QStringLiteral("insulation/degreeDays")));
    }

    void savePdfAndWorkbook_writeTheChosenFiles()
    {
        openHouse();
        answer(dataPath(QStringLiteral("смета")));
        click("SavePdfButton");
        QVERIFY(m_boxes.empty());
        QVERIFY(ReadBytes(dataPath(QStringLiteral("смета.pdf"))).startsWith("%PDF-"));
        answer(dataPath(QStringLiteral("смета.xlsx")));
        click("SaveWorkbookButton");
        QVERIFY(m_boxes.empty());
        QVERIFY(QFileInfo(dataPath(QStringLiteral("смета.xlsx"))).size() > 0);
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("смета.xlsx.xlsx"))));
        QCOMPARE(m_dialogsAsked, (QStringList{QStringLiteral("OpenHouseDialog"), QStringLiteral("SavePdfDialog"),
                                              QStringLiteral("SaveWorkbookDialog")}));
        QCOMPARE(m_dialogFilters.mid(1), (QList<QStringList>{QStringList{QStringLiteral("PDF (*.pdf)")},
                                                             QStringList{QStringLiteral("Excel (*.xlsx)")}}));
        // Cancelled: nothing written, nothing said.
        answer(std::nullopt);
        click("SavePdfButton");
        QVERIFY(m_boxes.empty());
    }

    void savePdfIntoAFile_showsTheError()
    {
        openHouse();
        const QString target = dataPath(QStringLiteral("Блок.txt/смета.pdf"));
        answer(target);
        click("SavePdfButton");
        QCOMPARE(boxTexts(), QStringList{MessageText(QStringLiteral("Cannot create file \"%1\". %2")
                                                         .arg(target, SystemReason(FileFailure::FileAsFolder)))});
    }

    void printWithoutADefaultPrinter_showsTheError()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here");
        openHouse();
        click("PrintButton");
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Cannot print: no default printer is set up.")});
    }

    // The layout at its first size: the names are never cut short, every column is as wide as
    // its head.
    void layout_namesReadable()
    {
        openHouse();
        m_window->resize(1240, 660);
        QCoreApplication::processEvents();
        for (const char *name : {"Sections", "Bill"}) {
            QTableView *view = table(name);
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
        EstimateWindow *window = windows.estimateWindow();
        QVERIFY(!window->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), windows.startWindow());
        QCOMPARE(window->windowHandle()->transientParent(), windows.startWindow()->windowHandle());
        QCOMPARE(window->windowType(), Qt::Dialog);
        QCOMPARE(window->dataFolder(), dataFolder().folder);
        window->close(); // only hides
        QVERIFY(!window->isVisible());
        window->showMinimized();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
        QVERIFY(m_boxes.empty());
    }
};

QTEST_MAIN(EstimateWindowTest)
#include "tst_estimatewindow.moc"
