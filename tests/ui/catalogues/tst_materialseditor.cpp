/*
 * Drives a MaterialsEditor through its real widgets and compares what it shows, holds and saves
 * with exact expected values. Most tests build an editor from tab-separated catalogue lines, find
 * controls by a prefix plus row number, send keys, clicks, wheel turns or scrolling, and then read
 * texts, geometry, `materials()` or the bytes of materials.txt. Closing the editor is what saves,
 * so file checks after an edit follow a `close()`. Adding or deleting a row renumbers the
 * controls, so a row number is valid only until the next such step. One fixed table of prefixes
 * and places links names, geometry and tab order throughout.
 */
#include "EditorTestSupport.h"
#include "support/WheelSupport.h"

#include "ui/catalogues/MaterialsEditor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using namespace wallcalc;

namespace
{

// The position in this list is the `column` used by the tests: it indexes `kPlaces` and is also
// the expected tab order inside a row. That is why Delete stands before MuEdit although it is
// drawn further right. A new control has to be inserted at the same position in both tables.
const QStringList kPrefixes{QStringLiteral("NameEdit"),    QStringLiteral("LamEdit"),   QStringLiteral("WdthEdit"),
                            QStringLiteral("RoEdit"),      QStringLiteral("MCheck"),    QStringLiteral("MassEdit"),
                            QStringLiteral("PrcEdit"),     QStringLiteral("PrcCombo"),  QStringLiteral("Delete"),
                            QStringLiteral("MuEdit"),      QStringLiteral("WasteEdit"), QStringLiteral("PackEdit"),
                            QStringLiteral("PackNameEdit")};

// The fields are name, thicknesses, λ, ρ, mass mode, mass, price and unit, separated by tabs. The
// brick has mode 0 and a density with no mass; the plaster has mode 1 and a mass with no density.
// Both are already in the form the editor writes, so they can be compared with saved lines
// directly.
const QString kBrick = QStringLiteral("Кирпич керамический\t120,250,380\t0.56\t800\t0\t\t950\tм³");
const QString kPlaster = QStringLiteral("Штукатурка цементная\t20\t0.93\t\t1\t36.5\t95.50\tм²");

// Where the controls of a row stand at the creation size: W = 1110, t = 79 (fourteenths), s = 22.
struct Place {
    int x;
    int width;
    int height;
};
// The numbers follow from t and s. The name box is 3 * 79 - 2 * 22 = 193 wide, λ starts at 3 * 79
// = 237 and is 79 - 22 = 57 wide, and the mass box starts at 6 * 79 + 22 = 496, right of its check
// box. μ starts at 9 * 79 + 10 = 721. The ninth entry is the Delete button, the only one 25 high.
const Place kPlaces[] = {{22, 193, 21}, {237, 57, 21}, {316, 57, 21}, {395, 57, 21},  {474, 17, 17},
                         {496, 57, 21}, {575, 57, 21}, {654, 45, 21}, {1038, 57, 25}, {721, 57, 21},
                         {800, 57, 21}, {879, 57, 21}, {958, 57, 21}};

// Expected geometry of one control in the coordinates of the scrolled content, so it does not
// depend on the scroll position. `column` must be an index into `kPrefixes`, as it is used
// unchecked.
QRect RowRect(int column, int row)
{
    const Place &p = kPlaces[column];
    // Rows start at 26, below the labels, and repeat every 27 pixels: row 2 starts at 26 + 54 =
    // 80. A Delete button 25 high therefore leaves 2 pixels before the next row's button.
    return QRect(p.x, 26 + 27 * row, p.width, p.height);
}

} // namespace

// QObject has to stay the first base, because moc requires it when a class inherits from several.
// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in `_data`; the helpers in the plain private section are not run.
class MaterialsEditorTest : public QObject, protected EditorFixture
{
    Q_OBJECT

private:
    // The lines become the starting content of materials.txt, the same file the tests read back
    // through `dataPath`. Without an argument the editor starts with no rows. The caller owns the
    // editor, so it is destroyed when the test function returns.
    std::unique_ptr<MaterialsEditor> makeEditor(const QStringList &lines = {})
    {
        return makeShownEditor<MaterialsEditor>(QStringLiteral("materials.txt"), lines);
    }

    // Looks the control up afresh by its current number. Keep the default type where geometry,
    // visibility or the hint is enough, and name the concrete class where its text or state is
    // needed.
    template <typename Control = QWidget>
    static Control *rowControl(const MaterialsEditor &editor, const QString &prefix, int row)
    {
        return RowChild<Control>(&editor, prefix, row);
    }

    static QString text(const MaterialsEditor &editor, const QString &prefix, int row)
    {
        // The combo box is tried first because its text comes from another class than that of the
        // line edits. For a line edit prefix this lookup yields null and the second one is used.
        // The row must have its controls at that moment, since the second result is not checked.
        if (auto *unit = rowControl<QComboBox>(editor, prefix, row))
            return unit->currentText();
        return rowControl<QLineEdit>(editor, prefix, row)->text();
    }

    // Every row control carries a number below the row count, and every such name exists once.
    static void verifyNames(const MaterialsEditor &editor)
    {
        // The anchors matter: without `^`, NameEdit would also match PackNameEdit0. This check
        // suits small catalogues only, because rows far out of view have no controls to be found.
        for (const QString &prefix : kPrefixes) {
            const auto found =
                editor.findChildren<QWidget *>(QRegularExpression(QLatin1Char('^') + prefix + QStringLiteral("\\d+$")));
            // The count and the loop prove the names together. With three rows, three matches that
            // include 0, 1 and 2 leave no room for a duplicate or a leftover number. A failed
            // check returns from this helper, not from the calling test.
            QCOMPARE(found.size(), qsizetype(editor.rowCount()));
            for (int row = 0; row < editor.rowCount(); ++row)
                QVERIFY2(rowControl(editor, prefix, row), qPrintable(prefix + QString::number(row)));
        }
    }

private slots:
    // Qt Test calls this slot once before the first test, so the shared fixture is ready when the
    // first editor is built.
    void initTestCase() { setUpFixture(); }

    // The four panels frame the scroll area without gaps: 40 at the top and 20 at the bottom leave
    // 566 - 60 = 506 for the middle, and 20 at each side leave 1140 of the 1180 pixels of width.
    void frame_atCreationSize()
    {
        auto editor = makeEditor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Стеновые материалы: редактирование"));
        QCOMPARE(editor->size(), QSize(1180, 566));
        // The minimum height equals the creation height, so the window can be made narrower, down
        // to 792, but not lower.
        QCOMPARE(editor->minimumSize(), QSize(792, 566));
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("Panel2"))->geometry(), QRect(0, 0, 1180, 40));
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("Panel1"))->geometry(), QRect(0, 546, 1180, 20));
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("Panel3"))->geometry(), QRect(0, 40, 20, 506));
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("Panel4"))->geometry(), QRect(1160, 40, 20, 506));
        auto *addButton = Child<QPushButton>(editor.get(), QStringLiteral("Button1"));
        QCOMPARE(addButton->parentWidget()->objectName(), QStringLiteral("Panel2"));
        QCOMPARE(addButton->geometry(), QRect(20, 9, 117, 25));
        QCOMPARE(addButton->text(), QStringLiteral("Добавить новый"));
        auto *box = Child<QScrollArea>(editor.get(), QStringLiteral("ScrollBox1"));
        QCOMPARE(box->geometry(), QRect(20, 40, 1140, 506));
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(editor->rowCount(), 0);
        QVERIFY(m_boxes.empty());
    }

    // Checks three rows rather than one, so that a wrong row step shows up as well as a wrong
    // column.
    void layout_atCreationSize_everyControlAndLabel()
    {
        auto editor = makeEditor({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < kPrefixes.size(); ++column)
                QCOMPARE(rowControl(*editor, kPrefixes[column], row)->geometry(), RowRect(column, row));
        }
        // Each label as wide as its text and 13 high, centred over its column by whole-number halves.
        const int t = 79;
        const int s = 22;
        // `left` and `column` describe the span a caption is centred over, not the label itself;
        // `column` is a width here, not an index into `kPrefixes` as it is elsewhere.
        struct Label {
            const char *name;
            QString caption;
            int left;   // of the column
            int column; // its width
        };
        // A caption may span several controls. LMass covers the check box and the mass box, from
        // 474 to 474 + 79 = 553. Lprc covers price and unit: it starts at 575 and is 2 * 79 - 22 -
        // 12 = 124 wide, ending at 699 where the unit box ends.
        const Label labels[] = {
            {"LName", QStringLiteral("Наименование"), 0, 3 * t},
            {"Llam", QStringLiteral("λ, Вт/м * K"), 3 * t, t - s},
            {"Lwdth", QStringLiteral("Толщина, мм"), 4 * t, t - s},
            {"Lro", QStringLiteral("ρ, кг/м³"), 5 * t, t - s},
            {"LMass", QStringLiteral("Масса, кг/м²"), 6 * t, t - s + 22},
            {"Lprc", QStringLiteral("Стоимость, грн"), 7 * t + 22, 2 * t - s - 12},
            {"Lmu", QStringLiteral("μ"), 9 * t + 10, t - s},
            {"Lwaste", QStringLiteral("Запас, %"), 10 * t + 10, t - s},
            {"Lpack", QStringLiteral("Упаковка"), 11 * t + 10, t - s},
            {"LpackName", QStringLiteral("Назв. уп."), 12 * t + 10, t - s},
        };
        for (const Label &l : labels) {
            auto *label = Child<QLabel>(editor.get(), QLatin1String(l.name));
            QVERIFY2(label, l.name);
            QCOMPARE(label->text(), l.caption);
            // The width is measured with the label's own font, so the test does not depend on the
            // font of the machine. Integer division drops the half pixel: a caption 40 wide over a
            // column of 57 is moved by 17 / 2 = 8. A caption wider than its column gets a negative
            // offset and sticks out on both sides.
            const int w = label->fontMetrics().horizontalAdvance(l.caption);
            QCOMPARE(label->geometry(), QRect(l.left + (l.column - w) / 2, 6, w, 13));
        }
    }

    // Thirty rows need 26 + 27 * 29 + 25 = 834 pixels, more than the 506 of the scroll area, so
    // the vertical bar has to appear. The horizontal one must stay hidden even though the vertical
    // bar takes some of the width.
    void layout_manyRows_scrollVerticallyOnly()
    {
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines.append(QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0')));
        auto editor = makeEditor(lines);
        auto *box = Child<QScrollArea>(editor.get(), QStringLiteral("ScrollBox1"));
        QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), 29)->geometry(), QRect(1038, 26 + 27 * 29, 57, 25));
        // The scrolled content ends with the last button; it scrolls that far and no farther.
        QCOMPARE(box->widget()->height(), 26 + 27 * 29 + 25);
        // Showing and sizing the scroll bar may depend on posted events, so these are delivered
        // before its state is read.
        QCoreApplication::sendPostedEvents();
        QVERIFY(box->verticalScrollBar()->isVisible());
        QCOMPARE(box->verticalScrollBar()->maximum(), box->widget()->height() - box->viewport()->height());
        QVERIFY(!box->horizontalScrollBar()->isVisible());
    }

    // Covers the way from a file line to the boxes. The second and third texts are swapped against
    // the file, where the thicknesses come before λ. Units are expected with a leading space,
    // which is how the unit box shows them while it lacks the focus.
    void loadedLine_fillsTheBoxesUnfiltered_data()
    {
        QTest::addColumn<QString>("line");
        // Box texts in row order: name, λ, thicknesses, ρ, mass, price, unit.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("brick, density") << kBrick
                                        << QStringList{QStringLiteral("Кирпич керамический"),
                                                       QStringLiteral("0.56"),
                                                       QStringLiteral("120,250,380"),
                                                       QStringLiteral("800"),
                                                       QString(),
                                                       QStringLiteral("950"),
                                                       QStringLiteral(" м³")}
                                        << false;
        QTest::newRow("plaster, mass given") << kPlaster
                                             << QStringList{QStringLiteral("Штукатурка цементная"),
                                                            QStringLiteral("0.93"),
                                                            QStringLiteral("20"),
                                                            QString(),
                                                            QStringLiteral("36.5"),
                                                            QStringLiteral("95.50"),
                                                            QStringLiteral(" м²")}
                                             << true;
        // Fields missing at the end of a line read as empty, except the unit, which falls back to
        // the square metre.
        QTest::newRow("name only: square metre, unticked")
            << QStringLiteral("Кирпич")
            << QStringList{QStringLiteral("Кирпич"), QString(), QString(), QString(), QString(), QString(),
                           QStringLiteral(" м²")}
            << false;
        // The comma, the minus and the letter in 1e3 would not survive typing, yet loading keeps
        // them. Only the blanks around a field go, which is also why the mode " 1 " counts as 1,
        // while the blank inside "100, 200" stays.
        QTest::newRow("filtered characters shown as read, fields trimmed")
            << QStringLiteral(" Газобетон \t100, 200\t0,56\t-500\t 1 \t12,5\t1e3\t шт ")
            << QStringList{QStringLiteral("Газобетон"), QStringLiteral("0,56"), QStringLiteral("100, 200"),
                           QStringLiteral("-500"),      QStringLiteral("12,5"), QStringLiteral("1e3"),
                           QStringLiteral(" шт")}
            << true;
        // The mode is compared as text, not as a number: 01 does not tick the box.
        QTest::newRow("mass mode other than 1 is unticked")
            << QStringLiteral("x\t\t\t\t01")
            << QStringList{QStringLiteral("x"),  QString(), QString(), QString(), QString(), QString(),
                           QStringLiteral(" м²")}
            << false;
    }
    void loadedLine_fillsTheBoxesUnfiltered()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, texts);
        QFETCH(bool, ticked);
        auto editor = makeEditor({line});
        QCOMPARE(editor->rowCount(), 1);
        const QStringList shown{
            text(*editor, QStringLiteral("NameEdit"), 0), text(*editor, QStringLiteral("LamEdit"), 0),
            text(*editor, QStringLiteral("WdthEdit"), 0), text(*editor, QStringLiteral("RoEdit"), 0),
            text(*editor, QStringLiteral("MassEdit"), 0), text(*editor, QStringLiteral("PrcEdit"), 0),
            text(*editor, QStringLiteral("PrcCombo"), 0)};
        QCOMPARE(shown, texts);
        QCOMPARE(rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), 0)->isChecked(), ticked);
        // Density and mass exclude each other: the check box decides which of the two takes input,
        // and exactly one is enabled in either state.
        QCOMPARE(rowControl(*editor, QStringLiteral("RoEdit"), 0)->isEnabled(), !ticked);
        QCOMPARE(rowControl(*editor, QStringLiteral("MassEdit"), 0)->isEnabled(), ticked);
        // The hint is built from the trimmed name, as `texts[0]` shows in the row with blanks
        // around its fields.
        QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), 0)->toolTip(), QStringLiteral("Удалить ") + texts[0]);
        auto *unit = rowControl<QComboBox>(*editor, QStringLiteral("PrcCombo"), 0);
        QVERIFY(unit->isEditable());
        // The list holds the two standard units even when the line brings another one: the unit шт
        // is shown as edit text but does not become a list item.
        QCOMPARE(unit->count(), 2);
        QCOMPARE(unit->itemText(0), QStringLiteral("м²"));
        QCOMPARE(unit->itemText(1), QStringLiteral("м³"));
    }

    // The name and unit boxes are listed with an empty string on purpose, to pin down that they
    // have no hint. The Delete hint is the one that depends on the row's content. The three buying
    // boxes have their own test further down.
    void hints_ofTheRowControls()
    {
        auto editor = makeEditor({kBrick});
        const std::pair<const char *, QString> hints[] = {
            {"NameEdit0", QString()},
            {"LamEdit0",
             QStringLiteral("Введите коэфициент теплопроводности (целая и дробная части отделяются точкой)")},
            {"WdthEdit0", QStringLiteral("Введите через запятую все возможные значения толщины")},
            {"RoEdit0", QStringLiteral("Введите плотность")},
            {"MCheck0", QStringLiteral("Активируйте ввод массы для данной позиции (деактивирует ввод плотности)")},
            {"MassEdit0", QStringLiteral("Введите массу (целая и дробная части отделяются точкой)")},
            {"PrcEdit0", QStringLiteral("Введите стоимость")},
            {"PrcCombo0", QString()},
            {"Delete0", QStringLiteral("Удалить Кирпич керамический")},
            {"MuEdit0", QStringLiteral("Паропроницаемость μ, мг/(м·ч·Па) (целая и дробная части отделяются точкой)")},
        };
        for (const auto &[name, hint] : hints)
            QCOMPARE(Child<QWidget>(editor.get(), QLatin1String(name))->toolTip(), hint);
        QCOMPARE(Child<QPushButton>(editor.get(), QStringLiteral("Delete0"))->text(), QStringLiteral("Удалить"));
        QCOMPARE(Child<QCheckBox>(editor.get(), QStringLiteral("MCheck0"))->text(), QString());
    }

    // Each case either types or pastes, and the other column stays empty. The text is added at the
    // end of what the brick line put into the box, so `shown` contains the old content too.
    void filters_reduceTypedAndPastedText_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // Row 0 starts from the brick line: λ 0.56, thicknesses 120,250,380, ρ 800, price 950.
        QTest::newRow("thicknesses: letter typed")
            << QStringLiteral("WdthEdit") << QStringLiteral("ф,5") << QString() << QStringLiteral("120,250,380,5");
        QTest::newRow("thicknesses: pasted with a space")
            << QStringLiteral("WdthEdit") << QString() << QStringLiteral(",120, 250")
            << QStringLiteral("120,250,380,120,250");
        // The box already holds 0.56, so the new point is the second one and is dropped, while the
        // 7 is kept: 0.567.
        QTest::newRow("lambda: second point")
            << QStringLiteral("LamEdit") << QStringLiteral(".7") << QString() << QStringLiteral("0.567");
        // Density takes digits only; even a first point is removed, so 800 followed by "-.5"
        // becomes 8005.
        QTest::newRow("density: minus and point")
            << QStringLiteral("RoEdit") << QStringLiteral("-.5") << QString() << QStringLiteral("8005");
        // A comma is dropped, not turned into a point: 1,5 becomes 15. The blank and the unit
        // letters go as well.
        QTest::newRow("mass: comma pasted")
            << QStringLiteral("MassEdit") << QString() << QStringLiteral("1,5 кг") << QStringLiteral("15");
        // The loaded 950 has no point yet, so the first pasted point stays and the second goes:
        // 950 plus .5.0 gives 950.50.
        QTest::newRow("price: tab pasted")
            << QStringLiteral("PrcEdit") << QString() << QStringLiteral("\t.5.0") << QStringLiteral("950.50");
        QTest::newRow("mu: second point, comma and letter")
            << QStringLiteral("MuEdit") << QStringLiteral("0.1.1,а5") << QString() << QStringLiteral("0.115");
        QTest::newRow("mu: pasted with a minus")
            << QStringLiteral("MuEdit") << QString() << QStringLiteral("-0,23") << QStringLiteral("023");
        // The brick line has no buying fields: those boxes start empty.
        QTest::newRow("waste: second point, comma and per cent")
            << QStringLiteral("WasteEdit") << QStringLiteral("5.5.5,%") << QString() << QStringLiteral("5.55");
        QTest::newRow("waste: pasted with a minus")
            << QStringLiteral("WasteEdit") << QString() << QStringLiteral("-10 %") << QStringLiteral("10");
        // A point needs no digit before it, so .28 is kept as typed and only the letter is lost.
        QTest::newRow("pack size: point first, letter")
            << QStringLiteral("PackEdit") << QStringLiteral(".28м8") << QString() << QStringLiteral(".288");
        QTest::newRow("pack size: pasted with a comma and a unit")
            << QStringLiteral("PackEdit") << QString() << QStringLiteral("1,8 м³") << QStringLiteral("18");
        // The two name boxes have no filter: commas, points, blanks and letters all stay.
        QTest::newRow("pack name: anything goes") << QStringLiteral("PackNameEdit") << QStringLiteral("уп. 0,5 м³")
                                                  << QString() << QStringLiteral("уп. 0,5 м³");
        QTest::newRow("name: anything goes") << QStringLiteral("NameEdit") << QStringLiteral(", М-100.") << QString()
                                             << QStringLiteral("Кирпич керамический, М-100.");
    }
    void filters_reduceTypedAndPastedText()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        auto editor = makeEditor({kBrick});
        if (prefix == QLatin1String("MassEdit"))
            rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), 0)->setChecked(true); // else it takes no input
        auto *box = rowControl<QLineEdit>(*editor, prefix, 0);
        // Puts the caret at the end without selecting anything. With a selection, the first
        // character typed would replace the loaded text instead of extending it.
        box->end(false);
        TypeText(box, typed);
        // Pasting goes through the clipboard and the key shortcut, so it reaches the box as one
        // insertion. A filter that looked at single key presses alone would fail these cases.
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(box->text(), shown);
    }

    // The filter keeps the first point from the left, not the older one. A point typed before 1.5
    // gives ".1.5" and then ".15", so the loaded point is the one that goes and the caret stays
    // behind the new point, at 1.
    void filter_pointTypedInFront_keepsTheCaretAfterIt()
    {
        auto editor = makeEditor({QStringLiteral("x\t\t1.5")});
        auto *lambda = rowControl<QLineEdit>(*editor, QStringLiteral("LamEdit"), 0);
        lambda->setCursorPosition(0);
        QTest::keyClick(lambda, Qt::Key_Period);
        QCOMPARE(lambda->text(), QStringLiteral(".15"));
        QCOMPARE(lambda->cursorPosition(), 1);
        // A removed character leaves the caret where it was typed.
        QTest::keyClick(lambda, Qt::Key_Period);
        QCOMPARE(lambda->text(), QStringLiteral(".15"));
        QCOMPARE(lambda->cursorPosition(), 1);
    }

    // The filter works on the whole text of the box, not just on the new character. The loaded
    // comma survives until a key is pressed; then "0,567" is reduced to "0567".
    void loadedComma_staysUntilTheBoxIsEdited()
    {
        auto editor = makeEditor({QStringLiteral("x\t\t0,56")});
        auto *lambda = rowControl<QLineEdit>(*editor, QStringLiteral("LamEdit"), 0);
        QCOMPARE(lambda->text(), QStringLiteral("0,56"));
        lambda->end(false);
        QTest::keyClick(lambda, Qt::Key_7);
        QCOMPARE(lambda->text(), QStringLiteral("0567"));
    }

    // The unit box has two forms: plain text while it has the focus, and one space plus the
    // trimmed text after the focus leaves it. The focus is moved to other boxes of the row to
    // trigger the change.
    void unitBox_leavingIt_oneSpaceThenTheTrimmedText()
    {
        auto editor = makeEditor({kBrick});
        QVERIFY(Activate(editor.get()));
        auto *unit = rowControl<QComboBox>(*editor, QStringLiteral("PrcCombo"), 0);
        unit->setFocus();
        // Focus arrives only in an active window and possibly with a delay, hence the activation
        // above and the waiting check here. Without the focus the next comparison would see the
        // other form of the text.
        QTRY_VERIFY(unit->hasFocus());
        // Chosen from the list: shown without the space while the box has the focus.
        unit->setCurrentIndex(0);
        QCOMPARE(unit->currentText(), QStringLiteral("м²"));
        rowControl(*editor, QStringLiteral("NameEdit"), 0)->setFocus();
        QCOMPARE(unit->currentText(), QStringLiteral(" м²"));
        // Typed by hand: any text, trimmed of spaces and control characters.
        unit->setFocus();
        // The text is set directly, because a tab or a control character could not be relied on to
        // arrive through key presses.
        unit->lineEdit()->setText(QStringLiteral("\t  шт \x01"));
        rowControl(*editor, QStringLiteral("PrcEdit"), 0)->setFocus();
        QCOMPARE(unit->currentText(), QStringLiteral(" шт"));
        QCOMPARE(unit->count(), 2); // nothing typed joins the list
        // Boxes of other windows are none of its business.
        QComboBox other;
        other.setEditable(true);
        other.setEditText(QStringLiteral("x"));
        // The other box is not shown and cannot lose a real focus, so the event is sent by hand.
        // If the editor treated it as one of its unit boxes, the text would become " x".
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&other, &out);
        QCOMPARE(other.currentText(), QStringLiteral("x"));
    }

    // A wheel turn over a unit box without the focus must scroll the rows and leave the unit
    // alone, so that scrolling through a catalogue does not alter it. With the focus, the same
    // turn changes the unit and the rows stand still.
    void unitBox_wheelScrollsTheRows_changesTheUnitOnlyWithTheFocus()
    {
        QStringList lines;
        for (int i = 0; i < 30; ++i) {
            // Odd rows get the cubic metre, so row 1, which the wheel is turned over, starts with
            // it. The lines have all eight fields in their saved form and zero-padded names, so
            // the sorted file equals `lines` without any conversion.
            lines.append(QStringLiteral("m%1\t\t\t\t0\t\t1\t%2")
                             .arg(i, 2, 10, QLatin1Char('0'))
                             .arg(i % 2 ? QStringLiteral("м³") : QStringLiteral("м²")));
        }
        auto editor = makeEditor(lines);
        QVERIFY(Activate(editor.get()));
        QScrollBar *scroll = Child<QScrollArea>(editor.get(), QStringLiteral("ScrollBox1"))->verticalScrollBar();
        auto *unit = rowControl<QComboBox>(*editor, QStringLiteral("PrcCombo"), 1);
        // The focus is parked on another control, so the unit box certainly lacks it when the
        // wheel turns.
        rowControl(*editor, QStringLiteral("NameEdit"), 0)->setFocus();

        TurnWheelOver(unit, -1);
        TurnWheelOver(unit, -1);

        QCOMPARE(unit->currentText(), QStringLiteral(" м³"));
        QVERIFY(!unit->hasFocus());
        QVERIFY(scroll->value() > 0);
        editor->close();
        // The saved file is compared as well as the box, so a change that reached the record but
        // not the screen would be noticed.
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))), CatalogueBytes(lines));

        // Given the focus, it steps through its list as before.
        QVERIFY(Activate(editor.get()));
        // Back to the top, so that the value 0 after the wheel turn proves that the box used the
        // turn and did not pass it on to the scroll area.
        scroll->setValue(0);
        unit->setFocus();
        TurnWheelOver(unit, -1);
        QCOMPARE(unit->currentText(), QStringLiteral("м²"));
        QCOMPARE(scroll->value(), 0);
        editor->close();
        lines[1].replace(QStringLiteral("м³"), QStringLiteral("м²"));
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))), CatalogueBytes(lines));
    }

    // Switching the mode disables one box but clears neither. The line saved after each click
    // differs from the other only in the fifth field, with 800 and 36.5 in both.
    void massCheck_switchesTheBoxes_andBothTextsAreWritten()
    {
        auto editor = makeEditor({QStringLiteral("Блок\t\t\t800\t0\t36.5\t\tм²")});
        auto *check = rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), 0);
        auto *density = rowControl<QLineEdit>(*editor, QStringLiteral("RoEdit"), 0);
        auto *mass = rowControl<QLineEdit>(*editor, QStringLiteral("MassEdit"), 0);
        QVERIFY(density->isEnabled() && !mass->isEnabled());
        QCOMPARE(check->size(), QSize(17, 17));

        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
        QVERIFY(!density->isEnabled() && mass->isEnabled());
        QCOMPARE(density->text(), QStringLiteral("800"));
        editor->close();
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))),
                 CatalogueBytes({QStringLiteral("Блок\t\t\t800\t1\t36.5\t\tм²")}));

        // The same editor goes on from the state the first save left, so ticking and unticking are
        // checked as a round trip that ends with the original line.
        editor->show();
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!check->isChecked());
        QVERIFY(density->isEnabled() && !mass->isEnabled());
        QCOMPARE(mass->text(), QStringLiteral("36.5"));
        editor->close();
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))),
                 CatalogueBytes({QStringLiteral("Блок\t\t\t800\t0\t36.5\t\tм²")}));
    }

    // The second field of each line is a thickness equal to the old row number plus one, which
    // lets the test recognise a row's content after it has moved. The empty case shows that adding
    // does not need an existing row.
    void button1_addsAnEmptyRowAtTheTop_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty editor") << QStringList();
        QTest::newRow("three rows") << QStringList{QStringLiteral("a\t1"), QStringLiteral("b\t2"),
                                                   QStringLiteral("c\t3")};
    }
    void button1_addsAnEmptyRowAtTheTop()
    {
        QFETCH(QStringList, lines);
        auto editor = makeEditor(lines);
        QTest::mouseClick(Child<QPushButton>(editor.get(), QStringLiteral("Button1")), Qt::LeftButton);

        QCOMPARE(editor->rowCount(), lines.size() + 1);
        verifyNames(*editor);
        // Every control of the new row must be in place and visible right after the click, without
        // another event or scroll step.
        for (int column = 0; column < kPrefixes.size(); ++column) {
            QWidget *control = rowControl(*editor, kPrefixes[column], 0);
            QCOMPARE(control->geometry(), RowRect(column, 0));
            QVERIFY(control->isVisible());
        }
        QCOMPARE(text(*editor, QStringLiteral("NameEdit"), 0), QString());
        QCOMPARE(text(*editor, QStringLiteral("PrcCombo"), 0), QStringLiteral(" м²"));
        QVERIFY(!rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), 0)->isChecked());
        QVERIFY(!rowControl(*editor, QStringLiteral("MassEdit"), 0)->isEnabled());
        QVERIFY(rowControl(*editor, QStringLiteral("RoEdit"), 0)->isEnabled());
        // With an empty name the hint is just the fixed word and its trailing blank.
        QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), 0)->toolTip(), QStringLiteral("Удалить "));
        // The former rows moved down by one, named and hinted as before.
        for (int old = 0; old < lines.size(); ++old) {
            // The name is the first tab-separated field. Old row `old` is expected at `old + 1`,
            // so with three lines "a" is now in row 1 with thickness 1.
            const QString name = lines[old].section(QLatin1Char('\t'), 0, 0);
            QCOMPARE(text(*editor, QStringLiteral("NameEdit"), old + 1), name);
            QCOMPARE(text(*editor, QStringLiteral("WdthEdit"), old + 1), QString::number(old + 1));
            QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), old + 1)->toolTip(),
                     QStringLiteral("Удалить ") + name);
            for (int column = 0; column < kPrefixes.size(); ++column)
                QCOMPARE(rowControl(*editor, kPrefixes[column], old + 1)->geometry(), RowRect(column, old + 1));
        }
        // The new row's filters are on at once.
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("LamEdit"), 0), QStringLiteral("a1,2"));
        QCOMPARE(text(*editor, QStringLiteral("LamEdit"), 0), QStringLiteral("12"));
    }

    // Covers the top, the middle, the bottom and the last remaining row, since each leaves a
    // different set of rows to renumber.
    void delete_removesTheRowAndRenumbersTheRest_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("deleted");
        QTest::newRow("row 0 of 3") << 3 << 0;
        QTest::newRow("middle row 1 of 4") << 4 << 1;
        QTest::newRow("last row 2 of 3") << 3 << 2;
        QTest::newRow("the only row") << 1 << 0;
    }
    void delete_removesTheRowAndRenumbersTheRest()
    {
        QFETCH(int, count);
        QFETCH(int, deleted);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(QStringLiteral("m%1").arg(i));
        auto editor = makeEditor(names);
        // Taken before any change, as the reference for the check that deleting alone does not
        // touch the file.
        const QByteArray stored = ReadBytes(dataPath(QStringLiteral("materials.txt")));
        // The mass mode travels with its row.
        rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), count - 1)->setChecked(true);

        QTest::mouseClick(rowControl(*editor, QStringLiteral("Delete"), deleted), Qt::LeftButton);

        // From here on `names` is the expected order on the screen, and the loop compares texts,
        // hints and places with it.
        names.removeAt(deleted);
        QCOMPARE(editor->rowCount(), count - 1);
        verifyNames(*editor);
        for (int row = 0; row < names.size(); ++row) {
            QCOMPARE(text(*editor, QStringLiteral("NameEdit"), row), names[row]);
            QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), row)->toolTip(),
                     QStringLiteral("Удалить ") + names[row]);
            for (int column = 0; column < kPrefixes.size(); ++column)
                QCOMPARE(rowControl(*editor, kPrefixes[column], row)->geometry(), RowRect(column, row));
        }
        // The ticked row was the last one, so it is now at `count - 2`: of four rows with row 1
        // deleted, the tick moves from row 3 to row 2. If the ticked row itself was deleted there
        // is nothing to follow.
        if (deleted != count - 1) {
            QVERIFY(rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), count - 2)->isChecked());
            // Its handler finds the renumbered row: unticking enables that row's density box.
            rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), count - 2)->setChecked(false);
            QVERIFY(rowControl(*editor, QStringLiteral("RoEdit"), count - 2)->isEnabled());
        }
        // Deleting writes nothing; the next save does.
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))), stored);
        QVERIFY(m_boxes.empty());
    }

    // A button that deletes its own row must not be destroyed while it is still emitting
    // `clicked`. It has to be hidden and nameless at once, but alive until deferred deletion is
    // processed. Losing the name at once lets the following row take over Delete0 without two
    // widgets answering to it.
    void deleteButton_outlivesItsOwnClick()
    {
        auto editor = makeEditor({QStringLiteral("a"), QStringLiteral("b")});
        // QPointer becomes null when the button is destroyed, so it can tell a hidden button from
        // a deleted one.
        QPointer<QPushButton> button = rowControl<QPushButton>(*editor, QStringLiteral("Delete"), 0);
        bool aliveAfterDelete = false;
        bool goneFromScreen = false;
        // Connected after the editor's own handler, so it runs once the row is deleted.
        connect(button, &QPushButton::clicked, this, [&] {
            aliveAfterDelete = !button.isNull();
            goneFromScreen = button && button->isHidden() && button->objectName().isEmpty();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(aliveAfterDelete);
        QVERIFY(goneFromScreen);
        QCOMPARE(editor->rowCount(), 1);
        QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), 0)->toolTip(), QStringLiteral("Удалить b"));
        QVERIFY(!button.isNull());
        // Deferred deletions are not carried out by the click itself, so they are requested
        // explicitly. After this call the old button must be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(button.isNull());
    }

    // The focus order follows the order in which the rows came into being, not their position on
    // the screen. The test adds one row and deletes another, so that the two orders differ.
    void tabOrder_rowsInTheOrderTheyWereMade()
    {
        auto editor = makeEditor({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto *addButton = Child<QPushButton>(editor.get(), QStringLiteral("Button1"));
        QTest::mouseClick(addButton, Qt::LeftButton);                                        // new row 0, made last
        QTest::mouseClick(rowControl(*editor, QStringLiteral("Delete"), 2), Qt::LeftButton); // former row 1 ("b")
        // Rows now: 0 new, 1 "a", 2 "c".
        const QRegularExpression rowControl(QStringLiteral("^(%1)\\d+$").arg(kPrefixes.join(QLatin1Char('|'))));
        QStringList expected;
        // Row 1 is "a" and row 2 is "c", both from the file; row 0 was made last and therefore
        // comes last.
        for (int row : {1, 2, 0}) {
            for (const QString &prefix : kPrefixes)
                expected.append(prefix + QString::number(row));
        }
        QCOMPARE(FocusChainNames(editor.get(), rowControl), expected);
        // Button1 comes before every row.
        QCOMPARE(FocusChainNames(editor.get(), QRegularExpression(QStringLiteral("^(Button1|NameEdit1)$"))),
                 (QStringList{QStringLiteral("Button1"), QStringLiteral("NameEdit1")}));
        // The scroll area itself must not be a stop between Button1 and the rows.
        QCOMPARE(Child<QWidget>(editor.get(), QStringLiteral("ScrollBox1"))->focusPolicy(), Qt::NoFocus);
    }

    // The rows far down get their controls when they are scrolled to, and hand them on to
    // the rows at the top when scrolled away: what was typed stays with its own row.
    void farDownRow_editedScrolledAwayAndBack_keepsItsEdits()
    {
        QStringList lines;
        // The thickness equals the row number, so a control that kept the content of another row
        // would give itself away.
        for (int i = 0; i < 1000; ++i)
            lines.append(QStringLiteral("m%1\t%2\t0.1\t500\t0\t\t10\tм³").arg(i, 4, 10, QLatin1Char('0')).arg(i));
        auto editor = makeEditor(lines);
        QScrollBar *bar = Child<QScrollArea>(editor.get(), QStringLiteral("ScrollBox1"))->verticalScrollBar();
        // Plain `findChild` is used because null is the expected answer: with 1000 rows, the last
        // one has no controls before it is scrolled to.
        QCOMPARE(editor->findChild<QWidget *>(QStringLiteral("NameEdit999")), nullptr);

        bar->setValue(bar->maximum());
        // The place of a late row follows the same formula: row 999 starts at 26 + 27 * 999 =
        // 26999.
        for (int column = 0; column < kPrefixes.size(); ++column)
            QCOMPARE(rowControl(*editor, kPrefixes[column], 999)->geometry(), RowRect(column, 999));
        QVERIFY(rowControl(*editor, QStringLiteral("NameEdit"), 999)->isVisible());
        rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 999)->end(false);
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 999), QStringLiteral("x"));
        // The mode has to be switched before the mass is typed, because the mass box of a row with
        // mode 0 is disabled.
        QTest::mouseClick(rowControl(*editor, QStringLiteral("MCheck"), 999), Qt::LeftButton);
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("MassEdit"), 999), QStringLiteral("2.5."));
        // Moves the focus out of row 999. A row that holds the focus keeps its controls when it is
        // scrolled away, and the check for their absence below would fail.
        Child<QPushButton>(editor.get(), QStringLiteral("Button1"))->setFocus();

        bar->setValue(0);
        QCOMPARE(editor->findChild<QWidget *>(QStringLiteral("NameEdit999")), nullptr);
        // Eighteen rows are those at least partly in view at the top: row 17 starts at 485, inside
        // the 506 pixels, and row 18 at 512. None of them may show the tick, the mass or the
        // enabled states left over from row 999.
        for (int row = 0; row < 18; ++row) {
            QCOMPARE(text(*editor, QStringLiteral("NameEdit"), row),
                     QStringLiteral("m%1").arg(row, 4, 10, QLatin1Char('0')));
            QCOMPARE(text(*editor, QStringLiteral("WdthEdit"), row), QString::number(row));
            QCOMPARE(text(*editor, QStringLiteral("MassEdit"), row), QString());
            QVERIFY(!rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), row)->isChecked());
            QVERIFY(rowControl(*editor, QStringLiteral("RoEdit"), row)->isEnabled());
            QVERIFY(!rowControl(*editor, QStringLiteral("MassEdit"), row)->isEnabled());
        }

        bar->setValue(bar->maximum());
        QCOMPARE(text(*editor, QStringLiteral("NameEdit"), 999), QStringLiteral("m0999x"));
        QCOMPARE(text(*editor, QStringLiteral("MassEdit"), 999), QStringLiteral("2.5"));
        QVERIFY(rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), 999)->isChecked());
        QVERIFY(!rowControl(*editor, QStringLiteral("RoEdit"), 999)->isEnabled());
        QVERIFY(rowControl(*editor, QStringLiteral("MassEdit"), 999)->isEnabled());
        // The hint still carries the loaded name without the typed x: typing into the name box
        // does not change it.
        QCOMPARE(rowControl(*editor, QStringLiteral("Delete"), 999)->toolTip(), QStringLiteral("Удалить m0999"));
        QCOMPARE(text(*editor, QStringLiteral("NameEdit"), 998), QStringLiteral("m0998"));

        editor->close();
        lines.last() = QStringLiteral("m0999x\t999\t0.1\t500\t1\t2.5\t10\tм³");
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))), CatalogueBytes(lines));
    }

    // The row being typed in keeps its controls while the rows scroll away under it.
    void focusedRow_scrolledOutOfView_takesTheTyping()
    {
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines.append(QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0')));
        auto editor = makeEditor(lines);
        QVERIFY(Activate(editor.get()));
        // The pointer is kept across the scrolling on purpose, because the test is about this very
        // widget staying with its row.
        auto *name = rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 1);
        name->setFocus();
        name->end(false);
        QScrollBar *bar = Child<QScrollArea>(editor.get(), QStringLiteral("ScrollBox1"))->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Comparing addresses proves that row 1 still has the same widget. A new widget with the
        // same text would have lost the caret and the focus.
        QCOMPARE(rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 1), name);
        TypeText(name, QStringLiteral("z"));
        editor->close();
        lines[1] = QStringLiteral("m001z");
        // The lines were loaded with a name only. Saving writes all eight fields, so mode 0 and
        // the square metre are added to the expected lines.
        for (QString &line : lines)
            line += QStringLiteral("\t\t\t\t0\t\t\tм²");
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))), CatalogueBytes(lines));
    }

    // Tab runs through the rows as they were made: the file's rows from the top down, then
    // the added row although it stands at the top, then Button1; Shift+Tab back. A row out
    // of view is brought into view as the focus reaches it.
    void keyboardOrder_acrossRowsGivenControlsAtDifferentTimes()
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines.append(QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0')));
        auto editor = makeEditor(lines);
        QVERIFY(Activate(editor.get()));
        QScrollBar *bar = Child<QScrollArea>(editor.get(), QStringLiteral("ScrollBox1"))->verticalScrollBar();
        auto *addButton = Child<QPushButton>(editor.get(), QStringLiteral("Button1"));
        // Scrolling before and after the click gives rows their controls at different times and
        // out of order. The focus order must not depend on that.
        bar->setValue(bar->maximum());
        QTest::mouseClick(addButton, Qt::LeftButton); // row 0, made last; the file's rows are 1 to 200
        bar->setValue(bar->maximum());

        // The widget with the focus may be the inner line edit of a unit box; then the parent
        // combo box supplies the name to compare.
        const auto focused = [&] {
            QWidget *widget = editor->focusWidget();
            if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget()))
                return combo->objectName();
            return widget->objectName();
        };
        // The target is looked up again for each key, since the previous key may have moved the
        // focus.
        const auto press = [&](int key) { QTest::keyClick(editor->focusWidget(), static_cast<Qt::Key>(key)); };
        // A control scrolled out of the viewport still exists and counts as visible for Qt, but
        // its visible region is empty. This is what tells "in view" from "shown".
        const auto inView = [&](const QString &name) {
            QWidget *control = Child<QWidget>(editor.get(), name);
            return control != nullptr && !control->visibleRegion().isEmpty();
        };

        // The last row's last control.
        rowControl(*editor, QStringLiteral("PackNameEdit"), 200)->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Fourteen steps are the twelve enabled controls of row 0, then Button1, then the first
        // control of the top row of the file. MassEdit0 is missing from the expected names because
        // it is disabled and Tab skips it.
        for (int step = 0; step < 14; ++step) {
            press(Qt::Key_Tab);
            visited.append(focused());
        }
        QCOMPARE(
            visited,
            (QStringList{QStringLiteral("NameEdit0"), QStringLiteral("LamEdit0"), QStringLiteral("WdthEdit0"),
                         QStringLiteral("RoEdit0"), QStringLiteral("MCheck0"), QStringLiteral("PrcEdit0"),
                         QStringLiteral("PrcCombo0"), QStringLiteral("Delete0"), QStringLiteral("MuEdit0"),
                         QStringLiteral("WasteEdit0"), QStringLiteral("PackEdit0"), QStringLiteral("PackNameEdit0"),
                         QStringLiteral("Button1"), QStringLiteral("NameEdit1")}));
        QVERIFY(inView(QStringLiteral("NameEdit1")));

        // Scrolls away from both ends, so that moving the focus also has to bring the target row
        // into view.
        bar->setValue(bar->maximum() / 2);
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), QStringLiteral("Button1"));
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), QStringLiteral("PackNameEdit0"));
        QVERIFY(inView(QStringLiteral("PackNameEdit0")));
        // Starts at the first control of the row made last. Going back from there must reach the
        // last control of row 200, at the other end of the content, and not the row below it on
        // the screen.
        rowControl(*editor, QStringLiteral("NameEdit"), 0)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), QStringLiteral("PackNameEdit200"));
        QVERIFY(inView(QStringLiteral("PackNameEdit200")));
        for (const char *before : {"PackEdit200", "WasteEdit200", "MuEdit200", "Delete200"}) {
            press(Qt::Key_Backtab);
            QCOMPARE(focused(), QLatin1String(before));
        }
    }

    // Starts from an empty catalogue and goes through keys and clicks for the entire content, so
    // the file bytes depend on nothing that was loaded.
    void twoMaterialsTypedIn_writeTheExactBytes_screenOrderKept()
    {
        auto editor = makeEditor();
        auto *addButton = Child<QPushButton>(editor.get(), QStringLiteral("Button1"));
        QTest::mouseClick(addButton, Qt::LeftButton);
        QTest::mouseClick(addButton, Qt::LeftButton);
        // The parameter `text` hides the helper of that name inside the lambda. The prefix must be
        // that of a line edit; the unit is typed separately below.
        const auto type = [&](const char *prefix, int row, const QString &text) {
            TypeText(rowControl<QLineEdit>(*editor, QLatin1String(prefix), row), text);
        };
        type("NameEdit", 0, QStringLiteral("Штукатурка цементная"));
        type("WdthEdit", 0, QStringLiteral("20"));
        type("LamEdit", 0, QStringLiteral("0.93"));
        // The click comes before the mass is typed, since the mass box accepts no input until the
        // row is switched to mass mode.
        QTest::mouseClick(rowControl(*editor, QStringLiteral("MCheck"), 0), Qt::LeftButton);
        type("MassEdit", 0, QStringLiteral("36.5"));
        type("PrcEdit", 0, QStringLiteral("95.50"));
        type("NameEdit", 1, QStringLiteral("Кирпич керамический"));
        type("WdthEdit", 1, QStringLiteral("120,250,380"));
        type("LamEdit", 1, QStringLiteral("0.56"));
        type("RoEdit", 1, QStringLiteral("800"));
        type("PrcEdit", 1, QStringLiteral("950"));
        QLineEdit *unit = rowControl<QComboBox>(*editor, QStringLiteral("PrcCombo"), 1)->lineEdit();
        // A new row already shows the square metre, so it is selected in full and the typed unit
        // replaces it.
        unit->selectAll();
        TypeText(unit, QStringLiteral("м³"));

        editor->close();

        QVERIFY(!editor->isVisible());
        // The file begins with the UTF-8 byte order mark, ends each line with CR LF and is sorted
        // by name, so the brick comes first. The checks after it show that the rows on the screen
        // keep the order in which they were entered.
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("Кирпич керамический\t120,250,380\t0.56\t800\t0\t\t950\tм³\r\n"
                                    "Штукатурка цементная\t20\t0.93\t\t1\t36.5\t95.50\tм²\r\n")
                         .toUtf8());
        QCOMPARE(text(*editor, QStringLiteral("NameEdit"), 0), QStringLiteral("Штукатурка цементная"));
        QCOMPARE(text(*editor, QStringLiteral("NameEdit"), 1), QStringLiteral("Кирпич керамический"));
        QVERIFY(m_boxes.empty());
    }

    void mu_shownAsRead_typedIntoTheRecord_writtenAsNinthField()
    {
        // A μ read with a comma is shown as read; a row without μ keeps eight fields, a row read
        // with nine keeps nine when its μ is cleared, a typed μ makes nine.
        auto editor = makeEditor(
            {kBrick + QStringLiteral("\t0,11"), kPlaster, QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t0.3")});
        QCOMPARE(text(*editor, QStringLiteral("MuEdit"), 0), QStringLiteral("0,11"));
        QCOMPARE(text(*editor, QStringLiteral("MuEdit"), 1), QString());
        // Clearing μ leaves the ninth field in the file as an empty one: the expected line for
        // this row ends with a tab.
        rowControl<QLineEdit>(*editor, QStringLiteral("MuEdit"), 2)->clear();
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("MuEdit"), 1), QStringLiteral("0.09"));
        // The typed value is read from the record before anything is saved, which shows that the
        // box writes through at once.
        QCOMPARE(editor->materials().at(1).mu, QStringLiteral("0.09"));
        // Adding a row moves the others down after they were edited, so the saved lines also show
        // that each edit went with its row.
        QTest::mouseClick(Child<QPushButton>(editor.get(), QStringLiteral("Button1")), Qt::LeftButton);
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 0), QStringLiteral("Новый"));
        editor->close();
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t\r\n"
                                    "Кирпич керамический\t120,250,380\t0.56\t800\t0\t\t950\tм³\t0,11\r\n"
                                    "Новый\t\t\t\t0\t\t\tм²\r\n"
                                    "Штукатурка цементная\t20\t0.93\t\t1\t36.5\t95.50\tм²\t0.09\r\n")
                         .toUtf8());
    }

    void buyingFields_shownAsRead_typedIntoTheRecord_writtenAsTwelveFields()
    {
        // Row 0 has eight fields and is not touched; row 1 (nine fields) is given all three; row 2
        // (twelve, a comma in the waste) is shown as read and left alone; row 3 has its three
        // cleared; a new row gets a pack name only. The save sorts the lines by name.
        const QString wool = QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t0.72\t3,5\t0.288\tуп.");
        const QString mesh = QStringLiteral("Сетка\t5\t0.93\t\t1\t8\t280\tм²\t0.072\t10\t50\tрулон");
        auto editor = makeEditor({kBrick, kPlaster + QStringLiteral("\t0.09"), wool, mesh});
        QCOMPARE(text(*editor, QStringLiteral("WasteEdit"), 0), QString());
        QCOMPARE(text(*editor, QStringLiteral("PackEdit"), 0), QString());
        QCOMPARE(text(*editor, QStringLiteral("PackNameEdit"), 0), QString());
        QCOMPARE(text(*editor, QStringLiteral("WasteEdit"), 2), QStringLiteral("3,5"));
        QCOMPARE(text(*editor, QStringLiteral("PackEdit"), 2), QStringLiteral("0.288"));
        QCOMPARE(text(*editor, QStringLiteral("PackNameEdit"), 2), QStringLiteral("уп."));

        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("WasteEdit"), 1), QStringLiteral("10"));
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("PackEdit"), 1), QStringLiteral("25"));
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("PackNameEdit"), 1), QStringLiteral("мешок"));
        // Every read through this reference comes before the new row is added, because adding one
        // changes the list it refers to.
        const Material &plaster = editor->materials().at(1);
        QCOMPARE(plaster.waste, QStringLiteral("10"));
        QCOMPARE(plaster.packSize, QStringLiteral("25"));
        QCOMPARE(plaster.packName, QStringLiteral("мешок"));
        // Row 3 was read with twelve fields and is expected to be written with twelve again, the
        // last three empty.
        for (const char *prefix : {"WasteEdit", "PackEdit", "PackNameEdit"})
            rowControl<QLineEdit>(*editor, QLatin1String(prefix), 3)->clear();
        QTest::mouseClick(Child<QPushButton>(editor.get(), QStringLiteral("Button1")), Qt::LeftButton);
        // A pack name alone is enough for all twelve fields: μ, waste and pack size are written
        // empty before it. Its empty name also puts this line first in the sorted file.
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("PackNameEdit"), 0), QStringLiteral("рулон"));
        QCOMPARE(editor->materials().at(0).packName, QStringLiteral("рулон"));

        editor->close();

        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("\t\t\t\t0\t\t\tм²\t\t\t\tрулон\r\n"
                                    "Вата\t100\t0.038\t35\t0\t\t1500\tм³\t0.72\t3,5\t0.288\tуп.\r\n"
                                    "Кирпич керамический\t120,250,380\t0.56\t800\t0\t\t950\tм³\r\n"
                                    "Сетка\t5\t0.93\t\t1\t8\t280\tм²\t0.072\t\t\t\r\n"
                                    "Штукатурка цементная\t20\t0.93\t\t1\t36.5\t95.50\tм²\t0.09\t10\t25\tмешок\r\n")
                         .toUtf8());
    }

    // The hints tell the user what the filters enforce: a point as decimal separator for waste and
    // pack size, and free text for the pack name.
    void buyingBoxes_hints()
    {
        auto editor = makeEditor({kBrick});
        QCOMPARE(rowControl(*editor, QStringLiteral("WasteEdit"), 0)->toolTip(),
                 QStringLiteral("Запас на подрезку и бой, % (целая и дробная части отделяются точкой)"));
        QCOMPARE(
            rowControl(*editor, QStringLiteral("PackEdit"), 0)->toolTip(),
            QStringLiteral("Количество в одной упаковке, в единицах цены (целая и дробная части отделяются точкой)"));
        QCOMPARE(rowControl(*editor, QStringLiteral("PackNameEdit"), 0)->toolTip(),
                 QStringLiteral("Название упаковки: уп., поддон, рулон (если пусто — уп.)"));
    }

    // No save takes place here; the records are compared directly. Brick and plaster move to rows
    // 1 and 2 when the new row is added, so deleting row 1 removes the brick and leaves the new
    // row and the plaster.
    void edits_goIntoTheRecordsAtOnce_addAndDeleteChangeThem()
    {
        auto editor = makeEditor({kBrick, kPlaster});
        rowControl<QLineEdit>(*editor, QStringLiteral("LamEdit"), 1)->end(false);
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("LamEdit"), 1), QStringLiteral(".7"));
        rowControl<QCheckBox>(*editor, QStringLiteral("MCheck"), 1)->setChecked(false);
        // The record gets the trimmed unit although the box did not lose the focus: "\t куб " is
        // expected as "куб".
        rowControl<QComboBox>(*editor, QStringLiteral("PrcCombo"), 1)->setEditText(QStringLiteral("\t куб "));
        QTest::mouseClick(Child<QPushButton>(editor.get(), QStringLiteral("Button1")), Qt::LeftButton);
        TypeText(rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 0), QStringLiteral("Новый"));
        QTest::mouseClick(rowControl(*editor, QStringLiteral("Delete"), 1), Qt::LeftButton);

        // The values are given by position, and the first eight follow the field order of the
        // file. Reordering the members of Material would silently shift them. A new row differs
        // from an empty record in two places: mode 0 and the square metre, stored without the
        // leading space of the box.
        const Material added{QStringLiteral("Новый"),
                             {},
                             {},
                             {},
                             QStringLiteral("0"),
                             {},
                             {},
                             QStringLiteral("м²"),
                             {},
                             false,
                             {},
                             {},
                             {},
                             false};
        // λ went from 0.93 to 0.937, since the second point was filtered out. The mode is 0 after
        // the box was unticked, but the mass of 36.5 is still there.
        const Material plaster{QStringLiteral("Штукатурка цементная"),
                               QStringLiteral("20"),
                               QStringLiteral("0.937"),
                               {},
                               QStringLiteral("0"),
                               QStringLiteral("36.5"),
                               QStringLiteral("95.50"),
                               QStringLiteral("куб"),
                               {},
                               false,
                               {},
                               {},
                               {},
                               false};
        // The extra parentheses keep the comma between the braces from being taken as a separator
        // of macro arguments.
        QCOMPARE(editor->materials(), (QList<Material>{added, plaster}));
    }

    // A tab inside a text would split the field when the line is read again, so each inner tab is
    // written as a blank. The empty mode field of the loaded line is written as 0.
    void savedLines_keepTextsAsTheyStand_tabsBecomeSpaces()
    {
        auto editor = makeEditor({QStringLiteral("x\t\t0,56\t\t\t\t\tшт")});
        rowControl<QLineEdit>(*editor, QStringLiteral("NameEdit"), 0)->setText(QStringLiteral("  Кирпич\tМ100 "));
        rowControl<QComboBox>(*editor, QStringLiteral("PrcCombo"), 0)->setEditText(QStringLiteral("\t куб\tм "));
        editor->close();
        // Name untrimmed, the loaded λ unfiltered, the unit trimmed; inner tabs are spaces.
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("materials.txt"))),
                 CatalogueBytes({QStringLiteral("  Кирпич М100 \t\t0,56\t\t0\t\t\tкуб м")}));
    }
};

// Builds a `main` that creates the application object and runs the slots of the class. The moc
// output is included below it because a class with Q_OBJECT defined in a source file needs its
// meta-object code in the same translation unit.
QTEST_MAIN(MaterialsEditorTest)
#include "tst_materialseditor.moc"
