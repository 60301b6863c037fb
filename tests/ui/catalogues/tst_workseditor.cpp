/*
 * Drives a WorksEditor through its child widgets and checks the layout, the texts, the filtering
 * of typed prices and the works.txt written on close. Each test makes its own editor from a list
 * of lines, finds the controls by object name plus row number, and clicks or types into them as a
 * user would. Row numbers follow the screen from the top, so a control has to be looked up again
 * after a row is added or deleted. The expected geometry is worked out from the scroll box width
 * alone.
 */
#include "EditorTestSupport.h"

#include "ui/catalogues/WorksEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

using namespace wallcalc;

// QObject has to stand first among the bases, as moc requires of a class with Q_OBJECT.
class WorksEditorTest : public QObject, protected EditorFixture
{
    Q_OBJECT

private:
    // Each line is a name and a price parted by a tab. Without lines the editor opens with no
    // rows. The caller owns the editor, so it goes away at the end of the test.
    std::unique_ptr<WorksEditor> makeEditor(const QStringList &lines = {})
    {
        return makeShownEditor<WorksEditor>(QStringLiteral("works.txt"), lines);
    }

    // Prefix and row make up the object name: "NameEdit" and 3 find NameEdit3. Plain QWidget is
    // enough for geometry, tooltips, clicks and typing; name the real class where its text is
    // needed.
    template <typename Control = QWidget>
    static Control *rowControl(const WorksEditor &editor, const char *prefix, int row)
    {
        return RowChild<Control>(&editor, QLatin1String(prefix), row);
    }

    static QString nameAt(const WorksEditor &editor, int row)
    {
        return rowControl<QLineEdit>(editor, "NameEdit", row)->text();
    }
    static QString priceAt(const WorksEditor &editor, int row)
    {
        return rowControl<QLineEdit>(editor, "PrcEdit", row)->text();
    }

    // Rows 0 to count - 1 stand in tenths 6 : 3 : 1 of a scroll box `boxWidth` wide,
    // 27 apart from y 26, and no other row controls exist.
    static void verifyRows(const WorksEditor &editor, int count, int boxWidth)
    {
        // Both divisions drop the remainder, and the expected pixels depend on that. A width of
        // 752 leaves 722, so unit is 72 and margin 14: the name is at 14 and 404 wide, the price
        // at 432 and 202 wide, the button at 655 and 58 wide.
        const int unit = (boxWidth - 30) / 10;
        const int margin = (boxWidth - 30) / 50;
        QCOMPARE(editor.rowCount(), count);
        for (int row = 0; row < count; ++row) {
            const int y = 26 + 27 * row;
            QCOMPARE(rowControl(editor, "NameEdit", row)->geometry(), QRect(margin, y, 6 * unit - 2 * margin, 21));
            QCOMPARE(rowControl(editor, "PrcEdit", row)->geometry(), QRect(6 * unit, y, 3 * unit - margin, 21));
            QCOMPARE(rowControl(editor, "Delete", row)->geometry(), QRect(9 * unit + margin / 2, y, unit - margin, 25));
        }
        // Counts the controls of all rows by name, so one left behind by a deleted row, or one
        // numbered past the end, fails here even if the visible rows are right. The cast gives
        // QCOMPARE the same type on both sides.
        QCOMPARE(editor.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(NameEdit|PrcEdit|Delete)\\d+$")))
                     .size(),
                 qsizetype(3 * count));
    }

private slots:
    // Runs once, before the first test, so the fixture is ready when the first editor is made.
    void initTestCase() { setUpFixture(); }

    void frame_atCreationSize()
    {
        auto editor = makeEditor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Стоимость работ"));
        QCOMPARE(editor->size(), QSize(792, 566));
        auto *addButton = Child<QPushButton>(editor.get(), QStringLiteral("Button1"));
        QCOMPARE(addButton->parentWidget()->objectName(), QStringLiteral("Panel2"));
        QCOMPARE(addButton->geometry(), QRect(20, 9, 117, 25));
        QCOMPARE(addButton->text(), QStringLiteral("Добавить новый вид"));
        // The box keeps 20 pixels from the left, right and bottom edges: 792 - 2 * 20 = 752 wide,
        // and 40 + 506 = 546 leaves 20 of the 566.
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("ScrollBox1"))->geometry(), QRect(20, 40, 752, 506));
        QCOMPARE(Child<QLabel>(editor.get(), QStringLiteral("LName"))->text(), QStringLiteral("Вид работ"));
        QCOMPARE(Child<QLabel>(editor.get(), QStringLiteral("Lprc"))->text(), QStringLiteral("Стоимость, грн/м²"));
        QCOMPARE(editor->rowCount(), 0);
    }

    void layout_tenthsSixThreeOne_atCreationAndWidened()
    {
        auto editor = makeEditor(
            {QStringLiteral("a\t1"), QStringLiteral("b\t2"), QStringLiteral("c\t3"), QStringLiteral("d\t4")});
        // At the creation size: 14/404, 432/202, 655/58.
        QCOMPARE(rowControl(*editor, "NameEdit", 3)->geometry(), QRect(14, 107, 404, 21));
        QCOMPARE(rowControl(*editor, "PrcEdit", 3)->geometry(), QRect(432, 107, 202, 21));
        QCOMPARE(rowControl(*editor, "Delete", 3)->geometry(), QRect(655, 107, 58, 25));
        // The literals above hold the formula in verifyRows to known pixels; this call then
        // applies it to all four rows.
        verifyRows(*editor, 4, 752);
        for (const char *name : {"LName", "Lprc"}) {
            auto *label = Child<QLabel>(editor.get(), QLatin1String(name));
            // The text is measured with the label's own font, so the check holds whatever font the
            // machine running it has.
            const int w = label->fontMetrics().horizontalAdvance(label->text());
            // The name heading is centred in the six tenths before the price column, the price
            // heading over the price box itself. A text 100 wide would start at 166 and at 483.
            // Wrapping the name in QByteArray compares the characters, not the pointers.
            const int left = QByteArray(name) == "LName" ? (432 - w) / 2 : 432 + (202 - w) / 2;
            QCOMPARE(label->geometry(), QRect(left, 6, w, 13));
        }

        editor->resize(1092, 566); // ScrollBox1 1052 wide: unit 102, margin 20
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("ScrollBox1"))->width(), 1052);
        QCOMPARE(rowControl(*editor, "NameEdit", 0)->geometry(), QRect(20, 26, 572, 21));
        QCOMPARE(rowControl(*editor, "PrcEdit", 0)->geometry(), QRect(612, 26, 286, 21));
        QCOMPARE(rowControl(*editor, "Delete", 0)->geometry(), QRect(928, 26, 82, 25));
        verifyRows(*editor, 4, 1052);
        auto *lName = Child<QLabel>(editor.get(), QStringLiteral("LName"));
        // 612 is six units of 102, so the heading has to move with the wider column and not keep
        // its place from creation.
        QCOMPARE(lName->x(), (612 - lName->width()) / 2);
    }

    void loadedLine_fillsNameAndPrice_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::newRow("name and price") << QStringLiteral("Монтаж кладки\t180") << QStringLiteral("Монтаж кладки")
                                        << QStringLiteral("180");
        QTest::newRow("no tab: trimmed name, empty price")
            << QStringLiteral("  Покраска  ") << QStringLiteral("Покраска") << QString();
        // The spaces around the price go but the comma stays, although a typed comma is dropped:
        // the filter applies to typing, not to what the file holds.
        QTest::newRow("price shown unfiltered, extra fields ignored")
            << QStringLiteral(" Грунт\t 1,5 \tлишнее") << QStringLiteral("Грунт") << QStringLiteral("1,5");
        QTest::newRow("empty line") << QString() << QString() << QString();
    }
    void loadedLine_fillsNameAndPrice()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, price);
        // A second line keeps the empty-line case from being a file without lines.
        auto editor = makeEditor({line, QStringLiteral("z\t1")});
        QCOMPARE(nameAt(*editor, 0), name);
        QCOMPARE(priceAt(*editor, 0), price);
        QCOMPARE(rowControl(*editor, "PrcEdit", 0)->toolTip(), QStringLiteral("Введите стоимость работ"));
        QCOMPARE(rowControl<QPushButton>(*editor, "Delete", 0)->text(), QStringLiteral("Удалить"));
        // With the empty line the name is empty, so the tooltip is expected to end in the space
        // after the word.
        QCOMPARE(rowControl(*editor, "Delete", 0)->toolTip(), QStringLiteral("Удалить ") + name);
    }

    // Digits and the first point stay; everything else typed here is dropped, a second point
    // included. So "12.5.3" ends as "12.53", and a comma is not turned into a point.
    void priceChange_filtersTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("second point") << QStringLiteral("12.5.3") << QStringLiteral("12.53");
        QTest::newRow("comma") << QStringLiteral("1,5") << QStringLiteral("15");
        QTest::newRow("letter") << QStringLiteral("1ф0") << QStringLiteral("10");
        QTest::newRow("leading point") << QStringLiteral(".5") << QStringLiteral(".5");
        QTest::newRow("minus") << QStringLiteral("-40") << QStringLiteral("40");
    }
    void priceChange_filtersTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // A line without a tab leaves the price box empty, so the text shown afterwards comes from
        // the typing alone.
        auto editor = makeEditor({QStringLiteral("a")});
        auto *price = rowControl<QLineEdit>(*editor, "PrcEdit", 0);
        TypeText(price, typed);
        QCOMPARE(price->text(), shown);
        // The name box takes anything (the caret of a loaded box stands at the start).
        TypeText(rowControl(*editor, "NameEdit", 0), typed);
        QCOMPARE(nameAt(*editor, 0), typed + QStringLiteral("a"));
    }

    // The new row takes number 0 and pushes the loaded ones down by one, so "a" is found at 1 and
    // "b" at 2, with price and tooltip moved along.
    void button1_addsAnEmptyRowAtTheTop_hintStaysEmpty()
    {
        auto editor = makeEditor({QStringLiteral("a\t1"), QStringLiteral("b\t2")});
        QTest::mouseClick(Child<QPushButton>(editor.get(), QStringLiteral("Button1")), Qt::LeftButton);
        verifyRows(*editor, 3, 752);
        QCOMPARE(nameAt(*editor, 0), QString());
        QCOMPARE(priceAt(*editor, 0), QString());
        QCOMPARE(nameAt(*editor, 1), QStringLiteral("a"));
        QCOMPARE(priceAt(*editor, 2), QStringLiteral("2"));
        QCOMPARE(rowControl(*editor, "Delete", 2)->toolTip(), QStringLiteral("Удалить b"));
        TypeText(rowControl(*editor, "NameEdit", 0), QStringLiteral("Новая"));
        // The tooltip keeps the name the row was made with: typing a name into the new row does
        // not change it.
        QCOMPARE(rowControl(*editor, "Delete", 0)->toolTip(), QStringLiteral("Удалить "));
        // A row added by the button filters its price just as a loaded one does.
        TypeText(rowControl(*editor, "PrcEdit", 0), QStringLiteral("x7"));
        QCOMPARE(priceAt(*editor, 0), QStringLiteral("7"));
    }

    // Deleting row 1 takes "b" away, and "c" and "d" move up to numbers 1 and 2. Name, price and
    // tooltip are each checked, since a row renumbered only in part would mix two records.
    void delete_middleRow_renumbersInScreenOrder()
    {
        auto editor = makeEditor(
            {QStringLiteral("a\t1"), QStringLiteral("b\t2"), QStringLiteral("c\t3"), QStringLiteral("d\t4")});
        QTest::mouseClick(rowControl(*editor, "Delete", 1), Qt::LeftButton);
        verifyRows(*editor, 3, 752);
        QCOMPARE((QStringList{nameAt(*editor, 0), nameAt(*editor, 1), nameAt(*editor, 2)}),
                 (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(priceAt(*editor, 1), QStringLiteral("3"));
        QCOMPARE(rowControl(*editor, "Delete", 1)->toolTip(), QStringLiteral("Удалить c"));
        // Tab order as made: a, c, d.
        QCOMPARE(FocusChainNames(editor.get(), QRegularExpression(QStringLiteral("^NameEdit\\d+$"))),
                 (QStringList{QStringLiteral("NameEdit0"), QStringLiteral("NameEdit1"), QStringLiteral("NameEdit2")}));
    }

    // Each click adds at the top, so from the top the rows end as Армирование, the empty one,
    // Монтаж кладки. The file has another order: the tab of the empty row sorts before the leading
    // space, and the space before Cyrillic letters. The spaces round the typed name are written as
    // they stand, although loading trims them.
    void typedRows_writeTheirLinesSorted_emptyRowIsOneTab()
    {
        auto editor = makeEditor();
        auto *addButton = Child<QPushButton>(editor.get(), QStringLiteral("Button1"));
        QTest::mouseClick(addButton, Qt::LeftButton);
        TypeText(rowControl(*editor, "NameEdit", 0), QStringLiteral("Монтаж кладки"));
        TypeText(rowControl(*editor, "PrcEdit", 0), QStringLiteral("180"));
        QTest::mouseClick(addButton, Qt::LeftButton); // left empty
        QTest::mouseClick(addButton, Qt::LeftButton);
        TypeText(rowControl(*editor, "NameEdit", 0), QStringLiteral(" Армирование "));
        TypeText(rowControl(*editor, "PrcEdit", 0), QStringLiteral("95.5"));

        // Closing is what writes the file, so the bytes can be read only after it. The editor
        // object outlives its close, which lets the rows be read below.
        editor->close();

        QCOMPARE(ReadBytes(dataPath(QStringLiteral("works.txt"))),
                 CatalogueBytes({QStringLiteral("\t"), QStringLiteral(" Армирование \t95.5"),
                                 QStringLiteral("Монтаж кладки\t180")}));
        QCOMPARE(nameAt(*editor, 2), QStringLiteral("Монтаж кладки"));
        QVERIFY(m_boxes.empty());
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(WorksEditorTest)
#include "tst_workseditor.moc"
