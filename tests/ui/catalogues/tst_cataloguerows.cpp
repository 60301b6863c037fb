/*
 * Checks, with no window open, which characters of a typed number FilterNumberText keeps and which
 * pixel positions MaterialRowsLayout and WorkRowsLayout give for a box width, label widths and
 * heights. In the filter tests a _data slot fills the columns typed and kept, and checkFilter
 * compares them under one NumberFilter. The layout tests compare whole lists that Lefts and Widths
 * draw from a RowsLayout, so expected numbers stand in the order of layout.columns, which is not
 * left to right for materials. The expected pixels come from integer division, so a change in
 * rounding shows as a pixel or so of difference.
 */
#include "ui/catalogues/CatalogueRows.h"

#include <QTest>

using namespace wallcalc;

Q_DECLARE_METATYPE(NumberFilter)

namespace
{

QList<int> Lefts(const RowsLayout &layout)
{
    QList<int> lefts;
    for (const ColumnPlace &place : layout.columns)
        lefts.append(place.left);
    return lefts;
}

QList<int> Widths(const RowsLayout &layout)
{
    QList<int> widths;
    // A column may carry no width; -1 marks it, so that it cannot be mistaken for a width of 0.
    for (const ColumnPlace &place : layout.columns)
        widths.append(place.width.value_or(-1));
    return widths;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, so the shared helpers stay outside the slots section.
class CatalogueRowsTest : public QObject
{
    Q_OBJECT

private:
    // Names and types must match the QFETCH calls in checkFilter, and the columns must exist
    // before the first newRow.
    static void addFilterColumns()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
    }
    static void checkFilter(NumberFilter filter)
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(FilterNumberText(typed, filter), kept);
        // Filtering what is left changes nothing: the second change event is quiet.
        QCOMPARE(FilterNumberText(kept, filter), kept);
    }

private slots:
    // lambda, mass and price
    void decimalFilter_data()
    {
        addFilterColumns();
        QTest::newRow("second and third points go") << QStringLiteral("1.2.3") << QStringLiteral("1.23");
        // The leftmost point wins, even when it was typed last: .1.5 keeps its first point and
        // becomes .15.
        QTest::newRow("point typed before 1.5") << QStringLiteral(".1.5") << QStringLiteral(".15");
        QTest::newRow("leading point stays") << QStringLiteral(".5") << QStringLiteral(".5");
        QTest::newRow("comma goes") << QStringLiteral("1,5") << QStringLiteral("15");
        // A comma is dropped, not turned into a point, so the value changes: 0,567 becomes 0567.
        QTest::newRow("loaded 0,56 edited") << QStringLiteral("0,567") << QStringLiteral("0567");
        QTest::newRow("minus and exponent go") << QStringLiteral("-2.5e3") << QStringLiteral("2.53");
        QTest::newRow("letters and spaces go") << QStringLiteral(" 9x5.Ю0 ") << QStringLiteral("95.0");
        // Only the ASCII 3 survives; a test by Unicode digit class would let the Arabic-Indic
        // digits through.
        QTest::newRow("non-ASCII digits go") << QStringLiteral("١٢3４") << QStringLiteral("3");
        QTest::newRow("only points") << QStringLiteral("...") << QStringLiteral(".");
        QTest::newRow("empty") << QString() << QString();
    }
    void decimalFilter() { checkFilter(NumberFilter::Decimal); }

    // thicknesses
    void listFilter_data()
    {
        addFilterColumns();
        QTest::newRow("pasted with a space") << QStringLiteral("120, 250") << QStringLiteral("120,250");
        // Empty items are left alone: the filter judges characters, not the shape of the list.
        QTest::newRow("any number of commas") << QStringLiteral(",,120,,") << QStringLiteral(",,120,,");
        QTest::newRow("points go") << QStringLiteral("1.5,2.5") << QStringLiteral("15,25");
        QTest::newRow("letters and minus go") << QStringLiteral("-120мм,a250") << QStringLiteral("120,250");
        QTest::newRow("tab goes") << QStringLiteral("120\t250") << QStringLiteral("120250");
    }
    void listFilter() { checkFilter(NumberFilter::List); }

    // density
    void wholeFilter_data()
    {
        addFilterColumns();
        // The digits after the point stay, so 800.5 becomes 8005 and is neither cut nor rounded to
        // 800.
        QTest::newRow("point goes") << QStringLiteral("800.5") << QStringLiteral("8005");
        QTest::newRow("comma goes") << QStringLiteral("1,5") << QStringLiteral("15");
        QTest::newRow("minus goes") << QStringLiteral("-800") << QStringLiteral("800");
        QTest::newRow("letters go") << QStringLiteral("ρ=800кг") << QStringLiteral("800");
    }
    void wholeFilter() { checkFilter(NumberFilter::Whole); }

    void materialRowsLayout_atCreationSize()
    {
        // W = 1110 in fourteenths: t = 79, s = 22; μ, the waste, the pack size and the pack's name
        // between the unit and the delete button.
        const RowsLayout layout = MaterialRowsLayout(1140, {73, 53, 64, 39, 63, 78, 7, 50, 52, 52}, 13, 21);
        QCOMPARE(layout.labelTop, 6);
        // Labels are centred over their columns: the first at 22 + (193 - 73) / 2 = 82. The fifth
        // is centred over the check box and its edit together, 474 + (79 - 63) / 2 = 482, and the
        // sixth over price and unit, 575 + (124 - 78) / 2 = 598.
        QCOMPARE(layout.labelLefts, (QList<int>{82, 239, 313, 404, 482, 598, 746, 803, 881, 960}));
        // The ninth entry, 1038, is the delete button: it stands rightmost but comes before the
        // four columns at 721 to 958.
        QCOMPARE(Lefts(layout), (QList<int>{22, 237, 316, 395, 474, 496, 575, 654, 1038, 721, 800, 879, 958}));
        // The name takes 3t - 2s = 237 - 44 = 193 and an ordinary column t - s = 57.
        QCOMPARE(Widths(layout), (QList<int>{193, 57, 57, 57, -1, 57, 57, 45, 57, 57, 57, 57, 57}));
        QCOMPARE(layout.rowTop(0), 26);
        // The pitch is the edit height plus half the label height: 21 + 13 / 2 = 27.
        QCOMPARE(layout.rowTop(1), 53);
        QCOMPARE(layout.rowTop(2), 80);
    }

    void materialRowsLayout_narrowerBox_negativeHalvesRoundTowardZero()
    {
        // W = 1096: t = 78, s = 21; Lwdth (64) is wider than its 57-pixel column and stands at
        // 4t + (57 - 64) / 2 = 312 - 3.
        const RowsLayout layout = MaterialRowsLayout(1126, {73, 53, 64, 39, 63, 78, 7, 50, 52, 52}, 13, 21);
        QCOMPARE(layout.labelLefts[MaterialLabel::Thickness], 309);
        QCOMPARE(layout.labelLefts[MaterialLabel::Name], 80);
        QCOMPARE(layout.labelLefts[MaterialLabel::Mu], 737);
        QCOMPARE(Lefts(layout), (QList<int>{21, 234, 312, 390, 468, 490, 568, 646, 1024, 712, 790, 868, 946}));
        QCOMPARE(Widths(layout), (QList<int>{192, 57, 57, 57, -1, 57, 57, 45, 57, 57, 57, 57, 57}));
        // (57 - 58) / 2 is 0, not -1.
        QCOMPARE(
            MaterialRowsLayout(1126, {73, 53, 64, 39, 63, 78, 7, 58, 52, 52}, 13, 21).labelLefts[MaterialLabel::Waste],
            790);
    }

    void materialRowsLayout_pitchFollowsLabelAndEditHeights()
    {
        // h = 2 * 15 = 30, g = 7: rows 30, 30 + 7 + 24.
        const RowsLayout layout = MaterialRowsLayout(752, {73, 53, 64, 39, 63, 78, 7, 50, 52, 52}, 15, 24);
        QCOMPARE(layout.labelTop, 7);
        QCOMPARE(layout.rowTop(0), 30);
        QCOMPARE(layout.rowTop(1), 61);
    }

    void workRowsLayout_tenthsSixThreeOne_data()
    {
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<QList<int>>("labelLefts");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("widths");
        // W = 722: unit 72, margin 14. The price starts at 6 * 72 = 432 and the button at 9 * 72 +
        // 14 / 2 = 655; the widths are 432 - 28, 216 - 14 and 72 - 14.
        QTest::newRow("creation size") << 752 << QList<int>{190, 486} << QList<int>{14, 432, 655}
                                       << QList<int>{404, 202, 58};
        // W = 1022: unit 102, margin 20.
        QTest::newRow("widened to 1052") << 1052 << QList<int>{280, 708} << QList<int>{20, 612, 928}
                                         << QList<int>{572, 286, 82};
    }
    void workRowsLayout_tenthsSixThreeOne()
    {
        QFETCH(int, boxWidth);
        QFETCH(QList<int>, labelLefts);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, widths);
        const RowsLayout layout = WorkRowsLayout(boxWidth, {52, 93}, 13, 21);
        QCOMPARE(layout.labelTop, 6);
        QCOMPARE(layout.labelLefts, labelLefts);
        QCOMPARE(Lefts(layout), lefts);
        QCOMPARE(Widths(layout), widths);
        QCOMPARE(layout.rowTop(0), 26);
        // 26 + 3 * 27; the rows keep the same pitch at both box widths.
        QCOMPARE(layout.rowTop(3), 107);
    }
};

// Runs on a QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(CatalogueRowsTest)
#include "tst_cataloguerows.moc"
