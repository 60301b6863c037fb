// "Подбор утеплителя" over a real calculator: opening it from the calculator, the target and the
// line it starts with, putting a choice into the wall, a wall that fails, and the zones' rows.
//
// The catalogue keeps the sums short. Brick 250 mm: R 0.5, 1000 грн, 450 kg; mineral wool
// λ 0.04 at 2000 грн/м³: 50 mm R 1.25, 120 mm R 3.0, 150 mm R 3.75; EPS λ 0.05 at 1000 грн/м³:
// 100 mm R 2.0; plaster 20 mm: R 0.025, 100 грн, 32 kg; the work 150 грн. With the fixed
// 0.1585 of the surfaces the wall below has R 1.9335 and costs 1350.00.
#include "core/calc/InsulationFront.h"
#include "core/io/UserSettings.h"
#include "core/lang/Language.h"
#include "core/report/CostChart.h"
#include "core/report/Preview.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/CostChartView.h"
#include "ui/calculator/InsulationWindow.h"
#include "ui/catalogues/EditorTestSupport.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QToolTip>

using namespace wallcalc;

namespace
{

const QStringList kMaterials = {
    QStringLiteral("Кирпич\t250\t0.5\t1800\t0\t\t4000\tм³"),
    QStringLiteral("Минвата\t50,120,150\t0.04\t100\t0\t\t2000\tм³"),
    QStringLiteral("Пенопласт\t100\t0.05\t20\t0\t\t1000\tм³"),
    QStringLiteral("Плохая вата\t100\t0.03\t100\t0\t\tх\tм³"),
    QStringLiteral("Штукатурка\t20\t0.8\t1600\t0\t\t100\tм²"),
};
const QStringList kWorks = {QStringLiteral("Кладка\t150")};
const QStringList kWall = {QStringLiteral("Кирпич, 250 мм"), QStringLiteral("Минвата, 50 мм"),
                           QStringLiteral("Штукатурка, 20 мм"), QStringLiteral("Работа: Кладка")};
const QString kFailures = QStringLiteral(
    "Не рассчитаны материалы: 1 из 5. Первая ошибка: Плохая вата: 'х' is not a valid floating point value.");

} // namespace

class InsulationWindowTest : public QObject, public EditorFixture
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_owner;
    CalculatorWindow *m_calculator = nullptr;
    InsulationWindow *m_window = nullptr;

    // A shown calculator holding `lines` over the catalogues above, with its insulation window.
    void open(const QStringList &lines, const QStringList &materials = kMaterials)
    {
        newDataFolder();
        WriteBytes(dataPath(QStringLiteral("materials.txt")), CatalogueBytes(materials));
        WriteBytes(dataPath(QStringLiteral("works.txt")), CatalogueBytes(kWorks));
        m_owner = std::make_unique<QWidget>();
        m_calculator = new CalculatorWindow(m_owner.get(), dataFolder());
        m_window = new InsulationWindow(m_owner.get(), m_calculator);
        m_calculator->setInsulationWindow(m_window);
        m_calculator->show();
        m_calculator->setWall(Wall{QStringLiteral("Дом"), lines});
        m_boxes.clear();
    }

    template <typename Control = QWidget> Control *findControl(const QWidget *window, const char *name) const
    {
        return window->findChild<Control *>(QString::fromLatin1(name));
    }
    template <typename Control = QWidget> Control *windowControl(const char *name) const
    {
        return findControl<Control>(m_window, name);
    }

    // Waits for the window to show what it found for the newest state.
    bool settled() const
    {
        return QTest::qWaitFor([this] { return !m_window->searching(); });
    }

    QString state() const { return windowControl<QLabel>("WallState")->text(); }
    QString message() const { return windowControl<QLabel>("Message")->text(); }

    // The table's rows, the cells joined by " | ".
    QStringList rows() const
    {
        const QAbstractItemModel *model = windowControl<QTableView>("Choices")->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells.append(model->index(r, c).data().toString());
            rows.append(cells.join(QStringLiteral(" | ")));
        }
        return rows;
    }

    // The chart's picture is the tool's picture of `front` at the chart's size.
    bool chartShows(const InsulationFront &front) const
    {
        const auto *chart = windowControl<CostChartView>("CostChart");
        return chart->picture() == CostChartPicture(front, chart->size());
    }

    // The index of the variant shown as `material`, `thickness` ("120", "100+50") on the chart.
    static qsizetype variantOf(const InsulationFront &front, const QString &material, const QString &thickness)
    {
        for (size_t i = 0; i < front.variants.size(); ++i) {
            const InsulationChoice choice = VariantChoice(front, qsizetype(i));
            if (choice.material == material && choice.thickness == thickness)
                return qsizetype(i);
        }
        return -1;
    }

    // Where the chart draws variant `index`.
    QPoint chartPoint(qsizetype index) const
    {
        const auto *chart = windowControl<CostChartView>("CostChart");
        const FrontVariant &variant = chart->front()->variants[size_t(index)];
        return chart->chartLayout().position(variant.resistance(), variant.weighedCost());
    }

    QStringList offered() const
    {
        auto *chooser = windowControl<QComboBox>("LineChooser");
        QStringList texts;
        for (int i = 0; i < chooser->count(); ++i)
            texts.append(chooser->itemText(i));
        return texts;
    }

private slots:
    void initTestCase() { setUpFixture(); }

    void cleanup()
    {
        // The heating prices a test typed are kept in the settings: the next window starts without.
        UserSettings().remove(QStringLiteral("insulation"));
        UserSettings().remove(QStringLiteral("climate"));
        // A test that stops half-way in another language leaves the next one in Russian.
        InstallLanguage(Language::Russian);
        m_owner.reset();
        m_calculator = nullptr;
        m_window = nullptr;
    }

    void button_opensTheWindow_zoneI_theInsulationLine()
    {
        open(kWall);
        auto *button = findControl<QPushButton>(m_calculator, "Button12");
        QVERIFY(button);
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("Panel5"));
        QCOMPARE(button->geometry(), QRect(552, 113, 130, 25));
        QCOMPARE(button->text(), QStringLiteral("Подбор утеплителя"));
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + 12 <= button->width());

        QVERIFY(!m_window->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Подбор утеплителя"));
        QCOMPARE(m_window->objectName(), QStringLiteral("InsulationWindow"));
        QVERIFY(!m_window->isModal());
        QVERIFY(windowControl<QRadioButton>("ZoneI")->isChecked());
        QCOMPARE(m_window->target(), std::optional<double>(4.0));
        // Work lines are not offered; the wool has the smallest λ.
        QCOMPARE(offered(), Texts({"1. Кирпич, 250 мм", "2. Минвата, 50 мм", "3. Штукатурка, 20 мм"}));
        QCOMPARE(windowControl<QComboBox>("LineChooser")->currentText(), QStringLiteral("2. Минвата, 50 мм"));
        QCOMPARE(m_window->variedLine(), 1);

        QVERIFY(settled());
        QCOMPARE(state(), QStringLiteral("Текущая стена: R = 1.9335 м²·К/Вт, 1350.00 грн/м² — норму 4.0 не выполняет"));
        const QAbstractItemModel *model = windowControl<QTableView>("Choices")->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers.append(model->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(headers, Texts({"Материал", "Толщина\nмм", "R\nм²·К/Вт", "Стоимость\nгрн/м²", "Разница\nгрн/м²",
                                 "Масса\nкг/м²"}));
        QCOMPARE(rows(), Texts({"Пенопласт | 100+100 | 4.6835 | 1450.00 | +100.00 | 486.00",
                                "Минвата | 150 | 4.4335 | 1550.00 | +200.00 | 497.00"}));
        QCOMPARE(windowControl<QLabel>("Failures")->text(), kFailures);
        QVERIFY(m_boxes.empty());
    }

    // With heating prices the table shows what heating costs; "дешевле за N лет" ranks by the
    // wall's cost with N years of heating. 84 / 4.6835 = 17.9353 kWh, × 2 = 35.87 a year.
    void heating_columnsAndTheCheapestOverTheYears_kept()
    {
        open(kWall);
        m_calculator->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        QVERIFY(settled());
        QVERIFY(windowControl<QRadioButton>("CheapestNow")->isChecked());
        QCOMPARE(windowControl<QLineEdit>("EfficiencyEdit")->text(), QStringLiteral("0.9"));
        QCOMPARE(windowControl<QLineEdit>("YearsEdit")->text(), QStringLiteral("20"));
        QVERIFY(!m_window->heatingPrices());

        windowControl<QLineEdit>("DegreeDaysEdit")->setText(QStringLiteral("3500"));
        windowControl<QLineEdit>("EnergyPriceEdit")->setText(QStringLiteral("2"));
        windowControl<QLineEdit>("EfficiencyEdit")->setText(QStringLiteral("1"));
        windowControl<QLineEdit>("YearsEdit")->setText(QStringLiteral("30"));
        // Kept for the user when editing finishes, as on leaving the last box.
        emit windowControl<QLineEdit>("YearsEdit")->editingFinished();
        QCOMPARE(windowControl<QRadioButton>("CheapestOverYears")->text(), QStringLiteral("дешевле за 30 лет"));
        QVERIFY(settled());
        const QAbstractItemModel *model = windowControl<QTableView>("Choices")->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers.append(model->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(headers, Texts({"Материал", "Толщина\nмм", "R\nм²·К/Вт", "Стоимость\nгрн/м²", "Разница\nгрн/м²",
                                 "Масса\nкг/м²", "Потери\nкВт·ч/м²", "Отопление\nгрн/м²·год", "За 30 лет\nгрн/м²"}));
        // The cheapest to build first, as without prices.
        QCOMPARE(rows(), Texts({"Пенопласт | 100+100 | 4.6835 | 1450.00 | +100.00 | 486.00 | 17.9 | 35.87 | 2526.10",
                                "Минвата | 150 | 4.4335 | 1550.00 | +200.00 | 497.00 | 18.9 | 37.89 | 2686.70"}));

        // Over 30 years two boards of wool (R 8.1835: 10.3 kWh, 20.53 a year) are the cheaper.
        QTest::mouseClick(windowControl<QRadioButton>("CheapestOverYears"), Qt::LeftButton);
        QVERIFY(settled());
        QCOMPARE(rows(), Texts({"Минвата | 150+150 | 8.1835 | 1850.00 | +500.00 | 512.00 | 10.3 | 20.53 | 2465.90",
                                "Пенопласт | 100+100 | 4.6835 | 1450.00 | +100.00 | 486.00 | 17.9 | 35.87 | 2526.10"}));
        QCOMPARE(windowControl<QLabel>("Failures")->text(), kFailures);

        // Kept for the user: a window made anew shows them and ranks so again.
        open(kWall);
        m_calculator->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        QCOMPARE(windowControl<QLineEdit>("DegreeDaysEdit")->text(), QStringLiteral("3500"));
        QCOMPARE(windowControl<QLineEdit>("EnergyPriceEdit")->text(), QStringLiteral("2"));
        QCOMPARE(windowControl<QLineEdit>("EfficiencyEdit")->text(), QStringLiteral("1"));
        QCOMPARE(windowControl<QLineEdit>("YearsEdit")->text(), QStringLiteral("30"));
        QVERIFY(windowControl<QRadioButton>("CheapestOverYears")->isChecked());
        QVERIFY(windowControl<QRadioButton>("ZoneI")->isChecked());
        QVERIFY(settled());
        QCOMPARE(rows().value(0).left(18), QStringLiteral("Минвата | 150+150 "));

        // Over the years without a price: said in the table's place, nothing to apply.
        windowControl<QLineEdit>("EnergyPriceEdit")->setText(QStringLiteral("0"));
        QVERIFY(settled());
        QCOMPARE(state(), QStringLiteral("Цены на отопление не заданы"));
        QCOMPARE(message(), QStringLiteral("Для выбора «дешевле за N лет» введите градусо-сутки и цену энергии "
                                           "(положительные числа, например 3500 и 2,64), КПД больше 0 и не больше 1 "
                                           "и число лет от 1 до 1000."));
        QVERIFY(!windowControl<QPushButton>("ApplyButton")->isEnabled());
        // The cheapest now needs no price: the table as without prices.
        QTest::mouseClick(windowControl<QRadioButton>("CheapestNow"), Qt::LeftButton);
        QVERIFY(settled());
        QCOMPARE(rows(), Texts({"Пенопласт | 100+100 | 4.6835 | 1450.00 | +100.00 | 486.00",
                                "Минвата | 150 | 4.4335 | 1550.00 | +200.00 | 497.00"}));
        windowControl<QLineEdit>("YearsEdit")->setText(QStringLiteral("21"));
        QCOMPARE(windowControl<QRadioButton>("CheapestOverYears")->text(), QStringLiteral("дешевле за 21 год"));
        windowControl<QLineEdit>("YearsEdit")->setText(QStringLiteral("x"));
        QCOMPARE(windowControl<QRadioButton>("CheapestOverYears")->text(), QStringLiteral("дешевле за N лет"));
        QVERIFY(m_boxes.empty());
    }

    void apply_putsTheChoiceIntoTheWall_andSearchesTheNewWall()
    {
        open(kWall);
        m_calculator->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        QVERIFY(settled());
        auto *table = windowControl<QTableView>("Choices");
        table->selectRow(1);
        QTest::mouseClick(windowControl<QPushButton>("ApplyButton"), Qt::LeftButton);
        const QStringList wool = {QStringLiteral("Кирпич, 250 мм"), QStringLiteral("Минвата, 150 мм"),
                                  QStringLiteral("Штукатурка, 20 мм"), QStringLiteral("Работа: Кладка")};
        QCOMPARE(m_calculator->wall().lines, wool);
        // What was found for the wall before is gone at once.
        QVERIFY(!m_window->search());
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(settled());
        QCOMPARE(state(), QStringLiteral("Текущая стена: R = 4.4335 м²·К/Вт, 1550.00 грн/м² — норму 4.0 выполняет"));
        QCOMPARE(rows(), Texts({"Пенопласт | 100+100 | 4.6835 | 1450.00 | -100.00 | 486.00",
                                "Минвата | 150 | 4.4335 | 1550.00 | 0.00 | 497.00"}));

        // A pair of boards takes the one line's place; the first board is the line varied next.
        table->selectRow(0);
        QTest::mouseClick(windowControl<QPushButton>("ApplyButton"), Qt::LeftButton);
        const QStringList boards = {QStringLiteral("Кирпич, 250 мм"), QStringLiteral("Пенопласт, 100 мм"),
                                    QStringLiteral("Пенопласт, 100 мм"), QStringLiteral("Штукатурка, 20 мм"),
                                    QStringLiteral("Работа: Кладка")};
        QCOMPARE(m_calculator->wall().lines, boards);
        auto *list = findControl<QListWidget>(m_calculator, "ListBox1");
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
        QCOMPARE(listed, boards);
        // Redrawn as after any change.
        QCOMPARE(findControl<PictureBox>(m_calculator, "dg")->picture(),
                 RenderPreview(findControl(m_calculator, "dg")->size(), m_calculator->previewInput()));
        QVERIFY(settled());
        QCOMPARE(m_window->variedLine(), 1);
        QCOMPARE(state(), QStringLiteral("Текущая стена: R = 4.6835 м²·К/Вт, 1450.00 грн/м² — норму 4.0 выполняет"));
        QCOMPARE(rows(), Texts({"Пенопласт | 100 | 4.6835 | 1450.00 | 0.00 | 486.00",
                                "Минвата | 50+50 | 5.1835 | 1550.00 | +100.00 | 494.00"}));
        QVERIFY(m_boxes.empty());
    }

    void failingWall_showsItsErrorInTheWindow_noBox()
    {
        open({QStringLiteral("Кирпич, 250 мм"), QStringLiteral("Без запятой")});
        ShowInFront(m_window);
        QVERIFY(settled());
        QCOMPARE(state(), QStringLiteral("Текущая стена не рассчитывается:"));
        QCOMPARE(message(), QStringLiteral("Range check error."));
        QCOMPARE(windowControl<QTableView>("Choices")->model()->rowCount(), 0);
        QVERIFY(!windowControl<QPushButton>("ApplyButton")->isEnabled());

        // Work lines only: nothing to vary.
        m_calculator->setWall(Wall{QStringLiteral("Дом"), {QStringLiteral("Работа: Кладка")}});
        QVERIFY(settled());
        QVERIFY(offered().isEmpty());
        QCOMPARE(state(), QStringLiteral("Текущая стена: слоёв материалов нет"));
        QCOMPARE(message(), QStringLiteral("Утеплитель подбирается на место одного из слоёв материалов стены: "
                                           "добавьте слой в калькуляторе."));
        QVERIFY(m_boxes.empty());
    }

    void dryOnly_fixedLayerWithoutMu_namesIt()
    {
        // No material here has μ: the wall's own layers cannot be checked, whatever takes the
        // varied line's place, and the window names the first of them instead of counting every
        // material as left out for moisture.
        open(kWall);
        ShowInFront(m_window);
        QVERIFY(settled());
        auto *dryOnly = windowControl<QCheckBox>("DryOnly");
        QVERIFY(dryOnly);
        QCOMPARE(dryOnly->text(), QStringLiteral("только без накопления влаги"));
        QVERIFY(!dryOnly->isChecked());
        dryOnly->click();
        QVERIFY(settled());
        QCOMPARE(rows(), QStringList());
        QCOMPARE(windowControl<QLabel>("Failures")->text(),
                 kFailures + QStringLiteral("\nВлагу не проверить: у слоя «Кирпич» не задана паропроницаемость μ"));
        dryOnly->click();
        QVERIFY(settled());
        QCOMPARE(rows().size(), 2);
        QCOMPARE(windowControl<QLabel>("Failures")->text(), kFailures);
        QVERIFY(m_boxes.empty());
    }

    void zones_andTypedTargets_changeTheRows()
    {
        open(kWall);
        ShowInFront(m_window);
        QVERIFY(settled());
        windowControl<QRadioButton>("ZoneII")->click();
        QVERIFY(settled());
        QCOMPARE(state(), QStringLiteral("Текущая стена: R = 1.9335 м²·К/Вт, 1350.00 грн/м² — норму 3.5 не выполняет"));
        QCOMPARE(rows(), Texts({"Пенопласт | 100+100 | 4.6835 | 1450.00 | +100.00 | 486.00",
                                "Минвата | 120 | 3.6835 | 1490.00 | +140.00 | 494.00"}));

        // Typing a value chooses it; "," is a decimal point too.
        auto *box = windowControl<QLineEdit>("TargetEdit");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("4,5"));
        QVERIFY(windowControl<QRadioButton>("OtherTarget")->isChecked());
        QVERIFY(settled());
        QCOMPARE(state(), QStringLiteral("Текущая стена: R = 1.9335 м²·К/Вт, 1350.00 грн/м² — норму 4.5 не выполняет"));
        QCOMPARE(rows(), Texts({"Пенопласт | 100+100 | 4.6835 | 1450.00 | +100.00 | 486.00",
                                "Минвата | 120+50 | 4.9335 | 1590.00 | +240.00 | 499.00"}));

        box->setText(QStringLiteral("50"));
        QVERIFY(settled());
        QCOMPARE(rows(), QStringList());
        QCOMPARE(
            message(),
            QStringLiteral("Ни один материал каталога на месте этой строки не даёт стене R не меньше 50.0 м²·К/Вт."));
        box->setText(QStringLiteral("-1"));
        QVERIFY(settled());
        QCOMPARE(message(), QStringLiteral("Введите требуемое R: положительное число, например 3,3."));
        QVERIFY(m_boxes.empty());
    }

    // A town chosen beside the degree-days gives them (Київ: 3558 at 20 °C); typing a figure by
    // hand forgets the town; the choice is the user's, shown again by a window made anew.
    void town_givesTheDegreeDays_typingForgetsIt()
    {
        open(kWall);
        m_calculator->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        QVERIFY(settled());
        auto *town = windowControl<QComboBox>("TownBox");
        auto *degreeDays = windowControl<QLineEdit>("DegreeDaysEdit");
        town->lineEdit()->setText(QStringLiteral("Київ"));
        QTest::keyClick(town, Qt::Key_Return);
        QCOMPARE(degreeDays->text(), QStringLiteral("3558"));

        open(kWall);
        m_calculator->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        QCOMPARE(windowControl<QComboBox>("TownBox")->currentText(), QStringLiteral("Київ"));
        QCOMPARE(windowControl<QLineEdit>("DegreeDaysEdit")->text(), QStringLiteral("3558"));
        QTest::keyClicks(windowControl<QLineEdit>("DegreeDaysEdit"), QStringLiteral("0"));
        QCOMPARE(windowControl<QLineEdit>("DegreeDaysEdit")->text(), QStringLiteral("35580"));
        QCOMPARE(windowControl<QComboBox>("TownBox")->currentText(), QString());
        QVERIFY(settled());
        QVERIFY(m_boxes.empty());
    }

    // With the heating columns shown too, the material's name stays whole at the window's size,
    // in either language: the figures' units go under their titles and the names take the rest,
    // or the table scrolls sideways.
    void heatingColumns_materialNamesStayReadable_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << int(Language::Russian);
        QTest::newRow("Ukrainian") << int(Language::Ukrainian);
    }
    void heatingColumns_materialNamesStayReadable()
    {
        QFETCH(int, language);
        InstallLanguage(Language(language));
        // A supplier's long names, as a real catalogue has them.
        open({QStringLiteral("Кирпич, 250 мм"), QStringLiteral("Пенопласт, 100 мм")},
             kMaterials + QStringList{QStringLiteral("Плита пенополистирольная экструдированная фасадная "
                                                     "ХПС-35 Г4 с L-кромкой\t100,150\t0.032\t35\t0\t\t3000\tм³"),
                                      QStringLiteral("Вата минеральная фасадная двойной плотности для "
                                                     "штукатурных систем\t100,150\t0.036\t140\t0\t\t2500\tм³")});
        m_calculator->findChild<QPushButton *>(QStringLiteral("Button12"))->click();
        windowControl<QLineEdit>("DegreeDaysEdit")->setText(QStringLiteral("3500"));
        windowControl<QLineEdit>("EnergyPriceEdit")->setText(QStringLiteral("2"));
        QVERIFY(settled());
        auto *table = windowControl<QTableView>("Choices");
        QCOMPARE(table->model()->columnCount(), 9);
        QVERIFY(table->model()->rowCount() > 0);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QString name = table->model()->index(row, 0).data().toString();
            const int needed = table->fontMetrics().horizontalAdvance(name);
            QVERIFY2(table->horizontalHeader()->sectionSize(0) > needed, qPrintable(name));
        }
        InstallLanguage(Language::Russian);
        QVERIFY(m_boxes.empty());
    }

    // "График" puts the tool's chart of every variant in the table's place, for the wall, the
    // target and the prices of the moment; the choice is kept for the user.
    void chart_showsEveryVariant_followsTheWall_remembered()
    {
        open(kWall);
        ShowInFront(m_window);
        QVERIFY(settled());
        auto *showTable = windowControl<QRadioButton>("ShowTable");
        auto *showChart = windowControl<QRadioButton>("ShowChart");
        auto *chart = windowControl<CostChartView>("CostChart");
        QVERIFY(chart);
        auto *stack = qobject_cast<QStackedWidget *>(chart->parentWidget());
        QVERIFY(stack);
        QCOMPARE(showTable->text(), QStringLiteral("Таблица"));
        QCOMPARE(showChart->text(), QStringLiteral("График"));
        QVERIFY(showTable->isChecked());
        QVERIFY(!m_window->chartShown());
        QCOMPARE(stack->currentWidget(), windowControl("Choices"));

        QTest::mouseClick(showChart, Qt::LeftButton);
        QVERIFY(m_window->chartShown());
        QCOMPARE(stack->currentWidget(), chart);
        QVERIFY(chart->isVisible());
        QVERIFY(chart->width() >= 600 && chart->height() >= 150);
        const Catalogues catalogues = m_calculator->catalogues();
        QVERIFY(chartShows(FindInsulationFront(kWall, catalogues, 4.0, 1)));
        QCOMPARE(UserSettings().value(QStringLiteral("insulation/showChart")).toBool(), true);
        // The row chosen is the variant "Применить" applies: ringed on the chart.
        QCOMPARE(chart->chosen(), std::optional<qsizetype>(variantOf(*m_window->front(), QStringLiteral("Пенопласт"),
                                                                     QStringLiteral("100+100"))));
        QVERIFY(windowControl<QPushButton>("ApplyButton")->isEnabled());

        // Another target, a resize, another language: drawn anew.
        windowControl<QRadioButton>("ZoneII")->click();
        QVERIFY(settled());
        QCOMPARE(stack->currentWidget(), chart);
        QVERIFY(chartShows(FindInsulationFront(kWall, catalogues, 3.5, 1)));
        m_window->resize(m_window->size() + QSize(40, 30));
        QVERIFY(chartShows(FindInsulationFront(kWall, catalogues, 3.5, 1)));
        InstallLanguage(Language::Ukrainian);
        QTRY_COMPARE(showTable->text(), QStringLiteral("Таблиця"));
        QCOMPARE(showChart->text(), QStringLiteral("Графік"));
        QVERIFY(chartShows(FindInsulationFront(kWall, catalogues, 3.5, 1)));
        InstallLanguage(Language::Russian);
        QTRY_COMPARE(showTable->text(), QStringLiteral("Таблица"));
        QVERIFY(chartShows(FindInsulationFront(kWall, catalogues, 3.5, 1)));

        // Over the years the chart weighs the cost with the years' heating, as the table ranks.
        windowControl<QLineEdit>("DegreeDaysEdit")->setText(QStringLiteral("3500"));
        windowControl<QLineEdit>("EnergyPriceEdit")->setText(QStringLiteral("2"));
        windowControl<QRadioButton>("CheapestOverYears")->click();
        QVERIFY(settled());
        const std::optional<HeatingPrices> prices = m_window->heatingPrices();
        QVERIFY(prices);
        QVERIFY(chartShows(FindInsulationFront(kWall, catalogues, 3.5, 1, &*prices)));
        windowControl<QRadioButton>("CheapestNow")->click();

        // Nothing meets the target: the chart still shows the variants, the message goes below.
        windowControl<QLineEdit>("TargetEdit")->setText(QStringLiteral("50"));
        windowControl<QRadioButton>("OtherTarget")->click();
        QVERIFY(settled());
        QCOMPARE(stack->currentWidget(), chart);
        QVERIFY(!windowControl<QPushButton>("ApplyButton")->isEnabled());
        QCOMPARE(
            windowControl<QLabel>("Failures")->text(),
            QStringLiteral("Ни один материал каталога на месте этой строки не даёт стене R не меньше 50.0 м²·К/Вт.\n") +
                kFailures);
        // A wall that fails says so in the chart's place too.
        m_calculator->setWall(Wall{QStringLiteral("Дом"), {QStringLiteral("Без запятой")}});
        QVERIFY(settled());
        QCOMPARE(stack->currentWidget(), windowControl("Message"));
        QVERIFY(!m_window->front());

        // A window made anew shows the chart at once; "Таблица" brings the rows back.
        open(kWall);
        ShowInFront(m_window);
        QVERIFY(windowControl<QRadioButton>("ShowChart")->isChecked());
        QVERIFY(settled());
        auto *newStack = qobject_cast<QStackedWidget *>(windowControl("CostChart")->parentWidget());
        QCOMPARE(newStack->currentWidget(), windowControl("CostChart"));
        QTest::mouseClick(windowControl<QRadioButton>("ShowTable"), Qt::LeftButton);
        QCOMPARE(newStack->currentWidget(), windowControl("Choices"));
        QCOMPARE(UserSettings().value(QStringLiteral("insulation/showChart")).toBool(), false);
        QVERIFY(m_boxes.empty());
    }

    // Clicking a variant on the chart chooses it: its row when the table lists it, none
    // otherwise, and "Применить" puts exactly its lines into the calculator's wall.
    void chartClick_choosesTheVariant_applyPutsItsLines_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a row of the table") << QStringLiteral("Минвата") << QStringLiteral("150") << 1
                                            << QStringList{QStringLiteral("Минвата, 150 мм")};
        QTest::newRow("below the target, no row") << QStringLiteral("Минвата") << QStringLiteral("120") << -1
                                                  << QStringList{QStringLiteral("Минвата, 120 мм")};
        QTest::newRow("a pair off the front")
            << QStringLiteral("Минвата") << QStringLiteral("120+50") << -1
            << QStringList{QStringLiteral("Минвата, 120 мм"), QStringLiteral("Минвата, 50 мм")};
        QTest::newRow("the front's dearest")
            << QStringLiteral("Минвата") << QStringLiteral("150+150") << -1
            << QStringList{QStringLiteral("Минвата, 150 мм"), QStringLiteral("Минвата, 150 мм")};
    }
    void chartClick_choosesTheVariant_applyPutsItsLines()
    {
        QFETCH(QString, material);
        QFETCH(QString, thickness);
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        open(kWall);
        ShowInFront(m_window);
        QVERIFY(settled());
        windowControl<QRadioButton>("ShowChart")->click();
        auto *chart = windowControl<CostChartView>("CostChart");
        const qsizetype variant = variantOf(*m_window->front(), material, thickness);
        QVERIFY(variant >= 0);
        const QPoint at = chartPoint(variant);
        QVERIFY(chart->rect().contains(at));
        const QImage before = chart->grab().toImage();

        QTest::mouseClick(chart, Qt::LeftButton, {}, at);
        QCOMPARE(chart->chosen(), std::optional<qsizetype>(variant));
        const QModelIndexList selected = windowControl<QTableView>("Choices")->selectionModel()->selectedRows();
        QCOMPARE(selected.isEmpty() ? -1 : selected.constFirst().row(), row);
        // Ringed over the chart, the picture itself unchanged.
        const QImage ringed = chart->grab().toImage();
        QCOMPARE(ringed.pixel(at.x(), at.y() - 7), qRgb(0, 0, 0));
        QCOMPARE(ringed.pixel(at.x() + 7, at.y()), qRgb(0, 0, 0));
        QVERIFY(before.pixel(at.x(), at.y() - 7) != qRgb(0, 0, 0));
        QVERIFY(chartShows(*m_window->front()));

        // A click where no variant is leaves the choice as it was.
        QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(chart->chosen(), std::optional<qsizetype>(variant));

        QVERIFY(windowControl<QPushButton>("ApplyButton")->isEnabled());
        QTest::mouseClick(windowControl<QPushButton>("ApplyButton"), Qt::LeftButton);
        QCOMPARE(m_calculator->wall().lines, QStringList{QStringLiteral("Кирпич, 250 мм")} + lines +
                                                 Texts({"Штукатурка, 20 мм", "Работа: Кладка"}));
        QVERIFY(settled());
        QCOMPARE(m_window->variedLine(), 1);
        QVERIFY(m_boxes.empty());
    }

    // Pointing at a variant tells what it is; pointing at nothing tells nothing.
    void chartPointing_tellsTheVariant()
    {
        open(kWall);
        ShowInFront(m_window);
        QVERIFY(settled());
        windowControl<QRadioButton>("ShowChart")->click();
        auto *chart = windowControl<CostChartView>("CostChart");
        const QPoint at = chartPoint(variantOf(*m_window->front(), QStringLiteral("Минвата"), QStringLiteral("120")));
        const QString expected = QStringLiteral("Минвата, 120 мм\nR = 3.6835 м²·К/Вт, стоимость 1490.00 грн/м²");
        QCOMPARE(chart->toolTipAt(at), expected);
        QCOMPARE(chart->toolTipAt(at + QPoint(2, -2)), expected);
        QCOMPARE(chart->toolTipAt(QPoint(2, 2)), QString());

        QHelpEvent help(QEvent::ToolTip, at, chart->mapToGlobal(at));
        QApplication::sendEvent(chart, &help);
        QCOMPARE(QToolTip::text(), expected);
        QHelpEvent nothing(QEvent::ToolTip, QPoint(2, 2), chart->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(chart, &nothing);
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(m_boxes.empty());
    }
};

QTEST_MAIN(InsulationWindowTest)
#include "tst_insulationwindow.moc"
