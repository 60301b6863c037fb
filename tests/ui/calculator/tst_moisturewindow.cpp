// "Влажностный режим" over a real calculator: opening it from the calculator, what it shows for
// the wall, following the wall, the climate and the side the lines start from, and walls it
// cannot check.
//
// Inside first, drywall 12.5 mm, mineral wool 100 mm and OSB 12 mm gather about 3 kg/m² of
// water at the OSB over the default winter (the condensation check's own tests work the figures
// out independently).
#include "core/report/MoistureDiagram.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/MoistureWindow.h"
#include "ui/catalogues/EditorTestSupport.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/WrappedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace wallcalc;

namespace
{

// Tab-separated catalogue lines: the first field is the name a wall line refers to, the second the
// thickness in mm, the third the conductivity and the ninth μ. The last material stops after eight
// fields, so it has no μ at all, which the test of walls that cannot be checked needs. The
// expected figures below follow from these numbers, so changing one changes them.
const QStringList kMaterials = {
    QStringLiteral("Гипсокартон\t12.5\t0.21\t\t1\t8.5\t98\tм²\t0.075"),
    QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t0.3"),
    QStringLiteral("OSB\t12\t0.13\t650\t0\t\t17500\tм³\t0.0069"),
    QStringLiteral("Без мю\t10\t0.5\t1000\t0\t\t100\tм³"),
};
const QStringList kWorks = {QStringLiteral("Монтаж\t150")};
// The tests pick lines by index: 0 drywall, 1 the work, 2 wool, 3 OSB. A line inserted in between
// would silently change the walls they build. The work line is no layer, so the four lines give
// three layers.
const QStringList kWall = {QStringLiteral("Гипсокартон, 12.5 мм"), QStringLiteral("Работа: Монтаж"),
                           QStringLiteral("Вата, 100 мм"), QStringLiteral("OSB, 12 мм")};

} // namespace

class MoistureWindowTest : public QObject, public EditorFixture
{
    Q_OBJECT

private:
    // Parent of both windows below, so destroying it deletes them; the two raw pointers own
    // nothing.
    std::unique_ptr<QWidget> m_owner;
    CalculatorWindow *m_calculator = nullptr;
    MoistureWindow *m_window = nullptr;

    // The order matters: the catalogue files exist before the calculator is given their folder,
    // and the wall is set after show() because a calculator being shown starts with a new wall.
    // The moisture window is connected but left hidden. Clearing m_boxes last makes the later
    // checks that it is empty cover only the test's own steps.
    void open(const QStringList &lines)
    {
        newDataFolder();
        WriteBytes(dataPath(QStringLiteral("materials.txt")), CatalogueBytes(kMaterials));
        WriteBytes(dataPath(QStringLiteral("works.txt")), CatalogueBytes(kWorks));
        m_owner = std::make_unique<QWidget>();
        m_calculator = new CalculatorWindow(m_owner.get(), dataFolder());
        m_window = new MoistureWindow(m_owner.get(), m_calculator);
        m_calculator->setMoistureWindow(m_window);
        m_calculator->show();
        m_calculator->setWall(Wall{QStringLiteral("Дом"), lines});
        m_boxes.clear();
    }

    // Searches by object name at any depth. The result is null when the name or the type does not
    // match, and most callers use it unchecked, so a renamed control crashes the test instead of
    // failing it.
    template <typename Control = QWidget> Control *findControl(const QWidget *window, const char *name) const
    {
        return window->findChild<Control *>(QString::fromLatin1(name));
    }
    template <typename Control = QWidget> Control *windowControl(const char *name) const
    {
        return findControl<Control>(m_window, name);
    }

    QString verdict() const { return windowControl<QLabel>("Verdict")->text(); }

    // One string per table row, cells joined with " | ", so a whole table compares at once. Every
    // cell must hold an item, since the text is read without a null check. An emptied table gives
    // an empty list.
    QStringList rows() const
    {
        auto *table = windowControl<QTableWidget>("Interfaces");
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells.append(table->item(r, c)->text());
            rows.append(cells.join(QStringLiteral(" | ")));
        }
        return rows;
    }

private slots:
    void initTestCase() { setUpFixture(); }

    // Runs after each test function and each data row. The owner's destruction leaves both raw
    // pointers dangling, hence the resets.
    void cleanup()
    {
        m_owner.reset();
        m_calculator = nullptr;
        m_window = nullptr;
    }

    void button_inAFreePlaceOfTheComposer_opensTheWindow()
    {
        open(kWall);
        auto *button = findControl<QPushButton>(m_calculator, "Button13");
        QVERIFY(button);
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("Panel5"));
        QCOMPARE(button->geometry(), QRect(6, 110, 107, 35));
        QCOMPARE(button->text(), QStringLiteral("Влажностный режим"));
        // Too narrow for one line: two, each with room to spare.
        QCOMPARE(static_cast<WrappedButton *>(button)->shownText(), QStringLiteral("Влажностный\nрежим"));
        // With a width of 107 the longer word may take 95 pixels; with a height of 35 a text line
        // may be 14 pixels high.
        QVERIFY(button->fontMetrics().horizontalAdvance(QStringLiteral("Влажностный")) + 12 <= button->width());
        QVERIFY(2 * button->fontMetrics().height() + 6 <= button->height());
        // It covers no other control of the window.
        const QRect place(button->mapTo(m_calculator, QPoint(0, 0)), button->size());
        QList<QWidget *> controls;
        for (QWidget *other : m_calculator->findChildren<QWidget *>()) {
            // Only buttons, combo boxes, lists and labels count. Plain containers are left out
            // because the button lies inside Panel5 and would always intersect it.
            if (other != button && other->isVisible() &&
                (qobject_cast<QAbstractButton *>(other) || qobject_cast<QComboBox *>(other) ||
                 qobject_cast<QListWidget *>(other) || qobject_cast<QLabel *>(other)))
                controls.append(other);
        }
        // Guards the loop below, which would pass without checking anything if the search found no
        // controls.
        QVERIFY(controls.size() >= 20);
        for (QWidget *other : std::as_const(controls)) {
            // Both rectangles are mapped to the calculator's coordinates, since controls in
            // different panels have positions relative to their own parents.
            const QRect taken(other->mapTo(m_calculator, QPoint(0, 0)), other->size());
            QVERIFY2(!place.intersects(taken), qPrintable(other->objectName()));
        }

        QVERIFY(!m_window->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Влажностный режим"));
        QCOMPARE(m_window->objectName(), QStringLiteral("MoistureWindow"));
        QVERIFY(!m_window->isModal());
        QCOMPARE(m_window->parentWidget(), m_owner.get());
        // A widget with a parent is embedded in it unless it carries this flag, so the flag keeps
        // the window a separate one.
        QVERIFY(m_window->windowFlags() & Qt::Window);
        QVERIFY(m_boxes.empty());
    }

    void shownWall_verdictFiguresTableAndDiagram()
    {
        open(kWall);
        ShowInFront(m_window);
        // The winter's 2.984 kg/m² is above the 1.0 limit, and the summer's 2.339 would not remove
        // it either.
        QCOMPARE(verdict(), QStringLiteral("Итог: конденсата больше 1,0 кг/м²"));
        QCOMPARE(windowControl<QLabel>("Figures")->text(),
                 QStringLiteral("Конденсат за зиму Mc = 2.984 кг/м², высыхание за лето Mev = 2.339 кг/м²; "
                                "R = 2.9419 м²·К/Вт"));
        QVERIFY(windowControl<QLabel>("Mould")->isHidden());
        auto *table = windowControl<QTableWidget>("Interfaces");
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers.append(table->horizontalHeaderItem(c)->text());
        QCOMPARE(headers, Texts({"Граница", "Z, м²·ч·Па/мг", "θ, °C", "pнас, Па", "p, Па", "Конденсат, г/м²"}));
        // Z adds up thickness over μ: 0.0125 / 0.075 = 0.1667, plus 0.1 / 0.3 gives 0.5, plus
        // 0.012 / 0.0069 gives 2.2391. At interface 2 the pressure is held at saturation, 442.6.
        // Vapour arrives at (1168.5 - 442.6) / 0.5 = 1451.8 and leaves at (442.6 - 320.9) / 1.7391
        // = 70.0 mg/(m²·h); the difference over 2160 hours is about 2984.5 g/m².
        QCOMPARE(rows(),
                 Texts({"0 | 0.0000 | 19.02 | 2199.3 | 1168.5 | 0.0", "1 | 0.1667 | 18.52 | 2130.8 | 926.5 | 0.0",
                        "2 | 0.5000 | -3.85 | 442.6 | 442.6 | 2984.5", "3 | 2.2391 | -4.63 | 414.1 | 320.9 | 0.0"}));
        // The core's one drawing, at the box's size.
        auto *diagram = windowControl<PictureBox>("Diagram");
        // Must come before the dereference below: check() is empty when the wall or the climate
        // cannot be checked.
        QVERIFY(m_window->check());
        QCOMPARE(diagram->picture().size(), diagram->size());
        QCOMPARE(diagram->picture(), MoistureDiagramPicture(*m_window->check(), diagram->size()));
        m_window->resize(m_window->width() + 40, m_window->height() + 30);
        // Layout changes after a resize may wait in the event queue. Delivering them first lets
        // the picture box take its new size before the sizes are compared.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(diagram->picture().size(), diagram->size());
        QVERIFY(m_boxes.empty());
    }

    void followsTheWall_andItsSide()
    {
        open(kWall);
        ShowInFront(m_window);
        m_calculator->setWall(Wall{QStringLiteral("Дом"), {kWall[0], kWall[2]}});
        QCOMPARE(verdict(), QStringLiteral("Итог: нет конденсации"));
        // Two layers have three interfaces: both faces and the joint between them.
        QCOMPARE(rows().size(), 3);
        // The same layers written from the outside.
        m_calculator->setWall(Wall{QStringLiteral("Дом"), {kWall[3], kWall[2], kWall[0]}});
        // Read from the inside, the OSB is now on the warm side and holds the vapour back before
        // the wool. Ticking the box below turns the order round and brings back the first wall's
        // verdict.
        QCOMPARE(verdict(), QStringLiteral("Итог: нет конденсации"));
        auto *outsideFirst = windowControl<QCheckBox>("OutsideFirst");
        QCOMPARE(outsideFirst->text(), QStringLiteral("первый слой снаружи"));
        outsideFirst->click();
        QCOMPARE(verdict(), QStringLiteral("Итог: конденсата больше 1,0 кг/м²"));
        QVERIFY(m_calculator->moistureRule().outsideFirst);
        // Hidden, it does not follow; shown again, it takes the wall as it is then.
        m_window->hide();
        m_calculator->setWall(Wall{QStringLiteral("Дом"), {kWall[2]}});
        // Still the verdict of the previous wall: wool alone has no condensation, as the line
        // after showing the window again confirms.
        QCOMPARE(verdict(), QStringLiteral("Итог: конденсата больше 1,0 кг/м²"));
        ShowInFront(m_window);
        QCOMPARE(verdict(), QStringLiteral("Итог: нет конденсации"));
        QVERIFY(m_boxes.empty());
    }

    // "первый слой снаружи" belongs to the wall it was ticked for: it stays while that wall is
    // edited; a wall loaded, or the new wall the calculator starts with when shown again, is read
    // from the inside, as every wall file is written, and the box says so.
    void outsideFirst_keptWithItsWall_aNewWallStartsInside()
    {
        const QStringList outsideFirstWall{kWall[3], kWall[2], kWall[0]};
        open(outsideFirstWall);
        ShowInFront(m_window);
        auto *outsideFirst = windowControl<QCheckBox>("OutsideFirst");
        QVERIFY(!outsideFirst->isChecked());
        QCOMPARE(outsideFirst->toolTip(),
                 QStringLiteral("Стена записывается изнутри наружу. Отметьте для этой стены, если ее строки "
                                "начинаются снаружи"));
        QCOMPARE(findControl(m_calculator, "ListBox1")->toolTip(),
                 QStringLiteral("Слои стены по порядку изнутри наружу: первая строка — внутренний слой"));
        outsideFirst->click();
        QCOMPARE(verdict(), QStringLiteral("Итог: конденсата больше 1,0 кг/м²"));
        // Editing the same wall keeps the side.
        m_calculator->replaceLine(1, {QStringLiteral("Вата, 100 мм")});
        QVERIFY(outsideFirst->isChecked());
        QVERIFY(m_calculator->moistureRule().outsideFirst);
        QCOMPARE(verdict(), QStringLiteral("Итог: конденсата больше 1,0 кг/м²"));

        // Another wall: inside first, the box cleared, the check made so.
        m_calculator->setWall(Wall{QStringLiteral("Дом"), outsideFirstWall});
        QVERIFY(!m_calculator->moistureRule().outsideFirst);
        QVERIFY(!outsideFirst->isChecked());
        QCOMPARE(verdict(), QStringLiteral("Итог: нет конденсации"));

        // A new wall: the calculator shown again.
        outsideFirst->click();
        QVERIFY(m_calculator->moistureRule().outsideFirst);
        m_calculator->hide();
        m_calculator->show();
        QVERIFY(!m_calculator->moistureRule().outsideFirst);
        QVERIFY(!outsideFirst->isChecked());
        // The climate stays for every wall.
        windowControl<QLineEdit>("OutsideTemperature")->setText(QStringLiteral("0"));
        m_calculator->setWall(Wall{QStringLiteral("Дом"), kWall});
        QCOMPARE(m_calculator->moistureRule().climate.outsideTemperature, 0.0);
        QCOMPARE(windowControl<QLineEdit>("OutsideTemperature")->text(), QStringLiteral("0"));
        QVERIFY(m_boxes.empty());
    }

    void climateFields_changeTheCalculatorsSettings()
    {
        open(kWall);
        ShowInFront(m_window);
        const QStringList names{QStringLiteral("InsideTemperature"),  QStringLiteral("InsideHumidity"),
                                QStringLiteral("OutsideTemperature"), QStringLiteral("OutsideHumidity"),
                                QStringLiteral("CondensationHours"),  QStringLiteral("DryingTemperature"),
                                QStringLiteral("DryingHumidity"),     QStringLiteral("DryingHours")};
        QStringList texts;
        for (const QString &name : names)
            texts.append(m_window->findChild<QLineEdit *>(name)->text());
        QCOMPARE(texts, Texts({"20", "50", "-5", "80", "2160", "12", "70", "2160"}));

        auto *outside = windowControl<QLineEdit>("OutsideTemperature");
        // setText() emits textChanged but not textEdited or editingFinished, so the settings have
        // to follow the text itself, without Enter or a change of focus.
        outside->setText(QStringLiteral("0"));
        windowControl<QLineEdit>("CondensationHours")->setText(QStringLiteral("1000"));
        windowControl<QLineEdit>("DryingTemperature")->setText(QStringLiteral("18"));
        windowControl<QLineEdit>("DryingHumidity")->setText(QStringLiteral("65"));
        windowControl<QLineEdit>("DryingHours")->setText(QStringLiteral("1440"));
        const MoistureClimate &climate = m_calculator->moistureRule().climate;
        QCOMPARE(climate.outsideTemperature, 0.0);
        // Humidity is typed in percent and kept as a fraction: 65 becomes 0.65.
        QCOMPARE(climate.dryingHumidity, 0.65);
        QCOMPARE(climate.dryingHours, 1440.0);
        // The check's own worked case for this climate.
        QCOMPARE(verdict(), QStringLiteral("Итог: влага высыхает"));
        QCOMPARE(windowControl<QLabel>("Figures")->text(),
                 QStringLiteral("Конденсат за зиму Mc = 0.937 кг/м², высыхание за лето Mev = 2.677 кг/м²; "
                                "R = 2.9419 м²·К/Вт"));

        // A value that is no number, or out of range, stops the check and keeps the settings.
        windowControl<QLineEdit>("InsideHumidity")->setText(QStringLiteral("120"));
        QCOMPARE(verdict(), QStringLiteral("Климат задан неверно: «120»"));
        QCOMPARE(rows(), QStringList());
        QVERIFY(!m_window->check());
        QCOMPARE(m_calculator->moistureRule().climate.insideHumidity, 0.5);
        windowControl<QLineEdit>("InsideHumidity")->setText(QStringLiteral("45,5"));
        QCOMPARE(m_calculator->moistureRule().climate.insideHumidity, 0.455);
        QVERIFY(m_window->check());
        QVERIFY(m_boxes.empty());
    }

    void wallsItCannotCheck_sayWhy_noBox_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("said");
        // The drywall has its μ, so the message must name the second layer's material.
        QTest::newRow("no μ") << QStringList{kWall[0], QStringLiteral("Без мю, 10 мм")}
                              << QStringLiteral("Не задана паропроницаемость μ: «Без мю»");
        QTest::newRow("works only") << QStringList{kWall[1]} << QStringLiteral("В стене нет ни одного слоя материала");
        // Without a comma the line has no thickness to read. The calculation's own error text is
        // passed on after the window's introduction.
        QTest::newRow("a line that does not read")
            << QStringList{kWall[0], QStringLiteral("Без запятой")}
            << QStringLiteral("Текущая стена не рассчитывается: Range check error.");
    }
    void wallsItCannotCheck_sayWhy_noBox()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, said);
        open(lines);
        ShowInFront(m_window);
        QCOMPARE(verdict(), said);
        QCOMPARE(windowControl<QLabel>("Figures")->text(), QString());
        QCOMPARE(rows(), QStringList());
        QVERIFY(!m_window->check());
        // A check that carries nothing but the reason is enough to draw the expected picture, so
        // the diagram box must show the core's drawing for that reason and not keep an old one or
        // stay blank.
        MoistureCheck none;
        none.reason = said;
        auto *diagram = windowControl<PictureBox>("Diagram");
        QCOMPARE(diagram->picture(), MoistureDiagramPicture(none, diagram->size()));
        QVERIFY(m_boxes.empty());
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(MoistureWindowTest)
#include "tst_moisturewindow.moc"
