// The report sheet: table grid, totals box, what a two-line row pushes down, the diagram's
// place, the resistance block, the banner's frame and the grey comparison page, checked at
// their pixel coordinates; the wrapping helpers; the direct drawing against the drawing in
// separate pictures.
#include "core/export/JpegExport.h"
#include "core/export/PngExport.h"
#include "core/export/SheetPage.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/render/ImageCanvas.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"
#include "core/report/SectionDiagram.h"
#include "core/report/SheetBands.h"

#include <QTest>

#include <algorithm>
#include <random>

#include "support/SheetReferences.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

constexpr ColorValue kBannerColor = 0x3C1EC8; // a letterhead that is neither page colour nor black

const QString kLongName = QStringLiteral("Кирпич керамический полнотелый облицовочный М150, красный");

// The worked example's catalogue, and a material like B whose name needs two table lines.
Catalogues SheetCatalogues()
{
    return CataloguesFromLines(
        {QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³"), QStringLiteral("B\t20\t0.87\t1700\t0\t\t85.5\tм²"),
         QStringLiteral("C\t0\t0\t\t1\t1.6\t45\tм²"), kLongName + QStringLiteral("\t20\t0.87\t1700\t0\t\t85.5\tм²")},
        {QStringLiteral("W\t150")});
}

QStringList WorkedExample()
{
    return Texts({"A, 300 мм", "B, 20 мм", "C, 0 мм", "Работа: W"});
}

ReportSheetInput Input(const QStringList &lines, ColorValue background = kPageWhite, bool thermal = true)
{
    QImage banner(2100, 400, QImage::Format_RGB32);
    banner.fill(RgbFromValue(kBannerColor));
    return ReportSheetInput{CalculateWall(lines, SheetCatalogues()), background, QStringLiteral("Пример"), thermal,
                            banner};
}

int SheetY(int workingPageY)
{
    return workingPageY + kWorkingPageShift;
}

bool Dark(QRgb pixel)
{
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

// '#' for black, '.' for the background, '?' for anything else, along a row or a column.
QString Pattern(const QImage &sheet, int fixed, int from, int to, ColorValue background, bool alongRow = true)
{
    QString text;
    for (int i = from; i <= to; ++i) {
        const QRgb pixel = alongRow ? sheet.pixel(i, fixed) : sheet.pixel(fixed, i);
        text += pixel == RgbFromValue(kBlack)       ? QLatin1Char('#')
                : pixel == RgbFromValue(background) ? QLatin1Char('.')
                                                    : QLatin1Char('?');
    }
    return text;
}

// The pattern expected: black on the given inclusive ranges, background elsewhere.
QString Expected(int from, int to, const QList<QPair<int, int>> &black)
{
    QString text(to - from + 1, QLatin1Char('.'));
    for (const auto &[first, last] : black) {
        for (int i = first; i <= last; ++i)
            text[i - from] = QLatin1Char('#');
    }
    return text;
}

// The tops of the runs of rows that have dark pixels in columns left .. right.
QList<int> InkRunTops(const QImage &sheet, int left, int right, int top, int bottom)
{
    QList<int> tops;
    bool inRun = false;
    for (int y = top; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x)
            ink = Dark(sheet.pixel(x, y));
        if (ink && !inRun)
            tops.append(y);
        inRun = ink;
    }
    return tops;
}

int TextHeightAt(int points)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    ImageCanvas canvas(scratch);
    canvas.setFont(QStringLiteral("Arial"), points, true);
    return canvas.textHeight();
}

int TextWidthAt(int points, const QString &text)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    ImageCanvas canvas(scratch);
    canvas.setFont(QStringLiteral("Arial"), points, true);
    return canvas.textWidth(text);
}

// A width of 10 pixels per character, so that wrapping can be worked out by hand.
int TenPerCharacter(const QString &text)
{
    return 10 * static_cast<int>(text.size());
}

// The wrapping rule word by word, as it is stated: the reference for the quicker search.
WrappedText WrapWordByWord(QString first, int width)
{
    QString overflow;
    while (TenPerCharacter(first) > width) {
        qsizetype cut = first.size();
        while (cut > 0 && first.at(cut - 1) != QLatin1Char(' '))
            --cut;
        const QString kept = TrimLow(first.left(cut));
        if (kept.isEmpty()) {
            first = TrimLow(first);
            break;
        }
        overflow = QLatin1Char(' ') + first.mid(cut) + overflow;
        first = kept;
    }
    return {first, TrimLow(overflow)};
}

} // namespace

Q_DECLARE_METATYPE(ReportSheetInput)

class ReportSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void sheet_isAnUprightA4Picture()
    {
        const ReportSheet sheet = RenderReportSheet(Input(WorkedExample()));
        QCOMPARE(sheet.size(), QSize(2100, 2970));
    }

    void headingAndTitle_centredOnThePage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("short title") << QStringLiteral("Дача");
        QTest::newRow("long title") << QStringLiteral("Дом на улице Садовой, вариант с облицовкой");
        QTest::newRow("no title") << QString();
        QTest::newRow("wider than the page: cut on both sides") << QString(60, QChar(0x0416));
    }
    void headingAndTitle_centredOnThePage()
    {
        QFETCH(QString, title);
        ReportSheetInput input = Input({});
        input.title = title;
        const ReportSheet sheet = RenderReportSheet(input);
        // Ink from the left and the right in the heading's rows (cell at 150, 56-pixel font)
        // and the title's (cell at 250, 80-pixel font); side bearings differ by a few pixels.
        const auto inkColumns = [&sheet](int top, int bottom) {
            int left = -1;
            int right = -1;
            for (int x = 0; x < sheet.width(); ++x) {
                for (int y = top; y < bottom; ++y) {
                    if (Dark(sheet.pixel(x, y))) {
                        if (left < 0)
                            left = x;
                        right = x;
                        break;
                    }
                }
            }
            return QPair<int, int>(left, right);
        };
        const auto heading = inkColumns(SheetY(150), SheetY(150 + 63));
        QVERIFY2(qAbs(heading.first + heading.second + 1 - 2100) <= 8,
                 qPrintable(QStringLiteral("%1..%2").arg(heading.first).arg(heading.second)));
        const auto titleInk = inkColumns(SheetY(250), SheetY(250 + 89));
        if (title.isEmpty()) {
            QCOMPARE(titleInk.first, -1);
        } else if (TextWidthAt(60, title) > 2100) {
            QCOMPARE(titleInk.first, 0);
            QCOMPARE(titleInk.second, 2099);
        } else {
            QVERIFY2(qAbs(titleInk.first + titleInk.second + 1 - 2100) <= 8,
                     qPrintable(QStringLiteral("%1..%2").arg(titleInk.first).arg(titleInk.second)));
        }
    }

    void table_bordersAtTheColumnEdgesAndRows()
    {
        const ReportSheet sheet = RenderReportSheet(Input(WorkedExample()));
        // Across the head row (above its texts) and across the first row (above its text):
        // 4-pixel borders, the left edge centred on x 200, the others ending on their edge.
        const QList<QPair<int, int>> columns = {{198, 201},   {897, 900},   {1097, 1100}, {1297, 1300},
                                                {1497, 1500}, {1697, 1700}, {1897, 1900}};
        QCOMPARE(Pattern(sheet, SheetY(410), 190, 1910, kPageWhite), Expected(190, 1910, columns));
        QCOMPARE(Pattern(sheet, SheetY(555), 190, 1910, kPageWhite), Expected(190, 1910, columns));
        // Down column 1: the head from 400 to 550, rows of 50 to 750; where two rows meet the
        // bottom of one and the top of the next make a 5-pixel line.
        QCOMPARE(Pattern(sheet, 600, SheetY(390), SheetY(760), kPageWhite, false),
                 Expected(SheetY(390), SheetY(760),
                          {{SheetY(398), SheetY(401)},
                           {SheetY(547), SheetY(551)},
                           {SheetY(597), SheetY(601)},
                           {SheetY(647), SheetY(651)},
                           {SheetY(697), SheetY(701)},
                           {SheetY(747), SheetY(750)}}));
    }

    void totals_twoCellsUnderCostAndMassWithoutLabel()
    {
        const ReportSheet sheet = RenderReportSheet(Input(WorkedExample()));
        // The table ends at 750; the box runs from 750 to 850 under x 1500 .. 1900.
        QCOMPARE(Pattern(sheet, SheetY(760), 190, 1910, kPageWhite),
                 Expected(190, 1910, {{1498, 1501}, {1697, 1700}, {1897, 1900}}));
        QCOMPARE(Pattern(sheet, 1510, SheetY(740), SheetY(860), kPageWhite, false),
                 Expected(SheetY(740), SheetY(860), {{SheetY(747), SheetY(751)}, {SheetY(847), SheetY(850)}}));
        // Both totals are written in their cells.
        for (const int left : {1500, 1700}) {
            bool ink = false;
            for (int y = SheetY(760); y < SheetY(840) && !ink; ++y) {
                for (int x = left + 10; x < left + 190 && !ink; ++x)
                    ink = Dark(sheet.pixel(x, y));
            }
            QVERIFY2(ink, qPrintable(QString::number(left)));
        }
    }

    void twoLineName_pushesTotalsDiagramAndBlockDown50_data()
    {
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<int>("tableBottom");
        QTest::newRow("name fits: three 50-pixel rows") << QStringLiteral("B") << 700;
        QTest::newRow("name takes two lines: one 100-pixel row") << kLongName << 750;
    }
    void twoLineName_pushesTotalsDiagramAndBlockDown50()
    {
        QFETCH(QString, secondName);
        QFETCH(int, tableBottom);
        const ReportSheet sheet = RenderReportSheet(
            Input({QStringLiteral("A, 300 мм"), secondName + QStringLiteral(", 20 мм"), QStringLiteral("Работа: W")}));
        const int b = tableBottom;
        // The table's bottom line and the totals box below it.
        QCOMPARE(Pattern(sheet, 1510, SheetY(b - 10), SheetY(b + 110), kPageWhite, false),
                 Expected(SheetY(b - 10), SheetY(b + 110),
                          {{SheetY(b - 3), SheetY(b + 1)}, {SheetY(b + 97), SheetY(b + 100)}}));
        // The diagram from b + 250, across x 200 .. 1900: A's band (300 of 320 mm, 1110 to
        // 1579 in the diagram) starts at its top edge.
        const QRgb bandA = RgbFromValue(LayerPalette[0]);
        QCOMPARE(sheet.pixel(1500, SheetY(b + 249)), RgbFromValue(kPageWhite));
        QCOMPARE(sheet.pixel(1500, SheetY(b + 250)), bandA);
        QCOMPARE(sheet.pixel(1500, SheetY(b + 749)), bandA);
        QCOMPARE(sheet.pixel(1500, SheetY(b + 750)), RgbFromValue(kPageWhite));
        QCOMPARE(sheet.pixel(1308, SheetY(b + 400)), RgbFromValue(kPageWhite));
        QCOMPARE(sheet.pixel(1309, SheetY(b + 400)), bandA); // its outline widens it by one
        // The general formula's "R" has its cell top at b + 850.
        const QList<int> tops = InkRunTops(sheet, 300, 330, SheetY(b + 800), SheetY(b + 900));
        QVERIFY(!tops.isEmpty());
        QVERIFY2(tops.first() > SheetY(b + 850) && tops.first() < SheetY(b + 850) + 20,
                 qPrintable(QString::number(tops.first())));
    }

    void twoLineName_secondLineUnderTheFirst()
    {
        const ReportSheet sheet = RenderReportSheet(
            Input({QStringLiteral("A, 300 мм"), kLongName + QStringLiteral(", 20 мм"), QStringLiteral("Работа: W")}));
        // Row 2 runs from 600 to 700; its name's two lines have their cells at 607 and 657
        // (centred in 50 pixels each), the letters a few pixels below the cell tops.
        const QList<int> tops = InkRunTops(sheet, 220, 880, SheetY(602), SheetY(697));
        QCOMPARE(tops.size(), 2);
        QVERIFY2(tops.at(0) >= SheetY(607) && tops.at(0) < SheetY(617), qPrintable(QString::number(tops.at(0))));
        QVERIFY2(tops.at(1) >= SheetY(657) && tops.at(1) < SheetY(667), qPrintable(QString::number(tops.at(1))));
        // The numbers stand in the middle of the whole row: the unit's column shows ink
        // around y 650 and none in the upper or lower 20 pixels.
        QCOMPARE(InkRunTops(sheet, 910, 1090, SheetY(605), SheetY(625)).size(), 0);
        QCOMPARE(InkRunTops(sheet, 910, 1090, SheetY(675), SheetY(695)).size(), 0);
        QCOMPARE(InkRunTops(sheet, 910, 1090, SheetY(630), SheetY(670)).size(), 1);
    }

    void resistanceBlock_linesOneBelowTheOther_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("formula fits on one line") << WorkedExample() << false;
        QTest::newRow("long formula takes two lines")
            << Texts({"A, 300 мм", "B, 20 мм", "A, 300 мм", "B, 20 мм", "A, 300 мм", "B, 20 мм"}) << true;
    }
    void resistanceBlock_linesOneBelowTheOther()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, wrapped);
        const ReportSheet sheet = RenderReportSheet(Input(lines));
        const int y0 = SheetY(550 + 50 * static_cast<int>(lines.size()) + 850);
        const int h = TextHeightAt(36);
        // Every line of the block but a formula's second line starts with "R" at x 300.
        const QList<int> tops = InkRunTops(sheet, 300, 330, y0 - 10, y0 + 400);
        QCOMPARE(tops.size(), 3);
        QCOMPARE(tops.at(1) - tops.at(0), h + 20);
        QCOMPARE(tops.at(2) - tops.at(1), wrapped ? h + 20 + h + 10 : h + 20);
        if (!wrapped)
            return;
        // The second line starts under the first term after "R = ".
        const int indent = 300 + TextWidthAt(36, QStringLiteral("R = "));
        const int secondLine = tops.at(1) + h + 10;
        QCOMPARE(InkRunTops(sheet, 300, indent - 1, secondLine - 5, secondLine + h - 10).size(), 0);
        QCOMPARE(InkRunTops(sheet, indent, indent + 40, secondLine - 5, secondLine + h - 10).size(), 1);
    }

    void thermalSwitch_changesOnlyTheBlock()
    {
        const ReportSheet on = RenderReportSheet(Input(WorkedExample(), kPageWhite, true));
        const ReportSheet off = RenderReportSheet(Input(WorkedExample(), kPageWhite, false));
        const int y0 = SheetY(750 + 850);
        QCOMPARE(on.copy(0, 0, 2100, y0), off.copy(0, 0, 2100, y0));
        QImage blank(2100, 2970 - y0, QImage::Format_RGB32);
        blank.fill(RgbFromValue(kPageWhite));
        QCOMPARE(off.copy(0, y0, 2100, 2970 - y0), blank);
        QVERIFY(on.copy(0, y0, 2100, 2970 - y0) != blank);
    }

    void emptyWall_onlyTheTableHead()
    {
        const ReportSheet sheet = RenderReportSheet(Input({}, kPageWhite, true));
        QCOMPARE(
            Pattern(sheet, SheetY(410), 190, 1910, kPageWhite),
            Expected(190, 1910,
                     {{198, 201}, {897, 900}, {1097, 1100}, {1297, 1300}, {1497, 1500}, {1697, 1700}, {1897, 1900}}));
        // Below the head's bottom line (550): no rows, totals, diagram or block.
        QImage blank(2100, 2970 - SheetY(551), QImage::Format_RGB32);
        blank.fill(RgbFromValue(kPageWhite));
        QCOMPARE(sheet.copy(0, SheetY(551), 2100, 2970 - SheetY(551)), blank);
    }

    void comparisonSheet_greyInEveryCellMarginAndDiagram()
    {
        const ReportSheet sheet = RenderReportSheet(Input(WorkedExample(), kCompareGrey, true));
        const QRgb grey = RgbFromValue(kCompareGrey);
        // Margins, the banner's frame, a head cell, a row cell, the totals cell, the
        // diagram's background left of the bands and right of them.
        const QList<QPoint> points = {
            {50, 1500},           {2080, 1500},        {1000, 2960},        {50, 50},
            {1000, 100},          {1000, 380},         {100, 300},          {2000, 300},
            {600, SheetY(420)},   {600, SheetY(580)},  {1510, SheetY(790)}, {700, SheetY(1450)},
            {1890, SheetY(1010)}, {1890, SheetY(1490)}};
        for (const QPoint &point : points)
            QVERIFY2(sheet.pixel(point) == grey, qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        // No cell, text cell or diagram part is white: text on grey is grey to black.
        for (int y = 0; y < sheet.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(sheet.constScanLine(y));
            QVERIFY2(std::find(row, row + sheet.width(), RgbFromValue(kPageWhite)) == row + sheet.width(),
                     qPrintable(QString::number(y)));
        }
    }

    void banner_framedInTheBackground_data()
    {
        QTest::addColumn<ColorValue>("background");
        QTest::newRow("white page") << kPageWhite;
        QTest::newRow("grey comparison page") << kCompareGrey;
    }
    void banner_framedInTheBackground()
    {
        QFETCH(ColorValue, background);
        const ReportSheet sheet = RenderReportSheet(Input(WorkedExample(), background));
        // Sheet rows 0 .. 399: the banner shows from x 150 to 1949 and y 150 to 364 only.
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 2100; ++x) {
                const bool shows = x >= 150 && x <= 1949 && y >= 150 && y <= 364;
                if (sheet.pixel(x, y) != RgbFromValue(shows ? kBannerColor : background))
                    QFAIL(qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // A sheet is drawn from a calculated wall: a wall that cannot be calculated gives no input,
    // so nothing is drawn.
    void failedCalculation_noSheetAndThePictureLeftAlone()
    {
        const QStringList lines = Texts({"A, 300 мм", "Нет такого, 20 мм"});
        QImage kept(2100, 2970, QImage::Format_RGB32);
        kept.fill(Qt::magenta);
        const QImage before = kept.copy();
        try {
            DrawReportSheet(kept, Input(lines));
            QFAIL("no error");
        } catch (const ListIndexError &error) {
            QCOMPARE(error.message(), QStringLiteral("List index out of bounds (-1)"));
        }
        QCOMPARE(kept, before);
        QVERIFY_THROWS_EXCEPTION(ListIndexError, RenderReportSheet(Input(lines)));
    }

    void directDrawing_sameAsSeparatePictures_data()
    {
        QTest::addColumn<ReportSheetInput>("input");
        QTest::newRow("worked example with the block") << Input(WorkedExample());
        QTest::newRow("grey comparison page") << Input(WorkedExample(), kCompareGrey, true);
        QTest::newRow("two-line name, block off")
            << Input({QStringLiteral("A, 300 мм"), kLongName + QStringLiteral(", 20 мм")}, kPageWhite, false);
        QTest::newRow("empty wall") << Input({});
        QStringList many;
        for (int i = 0; i < 45; ++i)
            many << (i % 2 ? QStringLiteral("Работа: W") : kLongName + QStringLiteral(", 5 мм"));
        QTest::newRow("rows, diagram and block running off the bottom") << Input(many);
        ReportSheetInput wide =
            Input(Texts({"A, 300 мм", "B, 20 мм", "A, 300 мм", "B, 20 мм", "A, 1 мм", "B, 2 мм"}), kCompareGrey, true);
        wide.title = QString(60, QChar(0x0416)); // far wider than the page: cut on both sides
        wide.banner = QImage();                  // no banner: its rows show the background
        QTest::newRow("long formula, too wide a title, no banner") << wide;
    }
    void directDrawing_sameAsSeparatePictures()
    {
        QFETCH(ReportSheetInput, input);
        ReportSheet inSteps;
        DrawReportSheetInSteps(inSteps, input);

        // Drawn over a picture that still holds something else, as a kept picture would.
        ReportSheet direct(2100, 2970, QImage::Format_RGB32);
        direct.fill(Qt::magenta);
        DrawReportSheet(direct, input);
        QCOMPARE(direct, inSteps);

        // Only the rows the preview's copy samples: those rows come out the same.
        const RowSet rows = SampledRows(kSheetHeight, 314);
        ReportSheet clipped(2100, 2970, QImage::Format_RGB32);
        clipped.fill(Qt::magenta);
        DrawReportSheetRows(clipped, input, rows);
        int checked = 0;
        for (int y = 0; y < kSheetHeight; ++y) {
            if (!rows.contains(y))
                continue;
            ++checked;
            QVERIFY2(std::equal(clipped.constScanLine(y), clipped.constScanLine(y) + clipped.bytesPerLine(),
                                inSteps.constScanLine(y)),
                     qPrintable(QString::number(y)));
        }
        QCOMPARE(checked, 314);
    }

    void bands_sameRowsAsTheWholeSheet_data() { directDrawing_sameAsSeparatePictures_data(); }
    void bands_sameRowsAsTheWholeSheet()
    {
        QFETCH(ReportSheetInput, input);
        const ReportSheet sheet = RenderReportSheet(input);
        // Band heights that put the edges of bands through text, rules, the diagram and the
        // letterhead; every band is drawn over something else.
        for (const int rows : {kSheetBandRows, 97, 1}) {
            QImage band(kSheetWidth, rows, QImage::Format_RGB32);
            for (int top = 0; top < kSheetHeight; top += rows) {
                band.fill(Qt::magenta);
                DrawReportSheetBand(band, top, input);
                const int count = std::min(rows, kSheetHeight - top);
                for (int y = 0; y < count; ++y) {
                    QVERIFY2(std::equal(band.constScanLine(y), band.constScanLine(y) + band.bytesPerLine(),
                                        sheet.constScanLine(top + y)),
                             qPrintable(QStringLiteral("bands of %1, row %2").arg(rows).arg(top + y)));
                }
                if (rows == 1 && top > 600)
                    break; // single rows through the letterhead, the heading and the table head
            }
        }
        // Rows of a band below the sheet's bottom are not touched.
        QImage last(kSheetWidth, 100, QImage::Format_RGB32);
        last.fill(Qt::magenta);
        DrawReportSheetBand(last, kSheetHeight - 40, input);
        QCOMPARE(last.copy(0, 0, kSheetWidth, 40), sheet.copy(0, kSheetHeight - 40, kSheetWidth, 40));
        QCOMPARE(last.pixel(0, 40), QColor(Qt::magenta).rgb());
        QCOMPARE(last.pixel(kSheetWidth - 1, 99), QColor(Qt::magenta).rgb());
    }

    void streamed_everyBandInOrderMakesTheSheet()
    {
        const ReportSheetInput input = Input(WorkedExample());
        QImage joined(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
        joined.fill(Qt::magenta);
        QList<int> heights;
        int top = 0;
        StreamReportSheet(input, [&](const QImage &band) {
            QCOMPARE(band.width(), kSheetWidth);
            QCOMPARE(band.format(), QImage::Format_RGB32);
            for (int y = 0; y < band.height() && top + y < kSheetHeight; ++y)
                std::copy_n(band.constScanLine(y), band.bytesPerLine(), joined.scanLine(top + y));
            top += band.height();
            heights.append(band.height());
        });
        QCOMPARE(top, kSheetHeight);
        QCOMPARE(heights.size(), (kSheetHeight + kSheetBandRows - 1) / kSheetBandRows);
        QCOMPARE(heights.last(), kSheetHeight % kSheetBandRows);
        QCOMPARE(joined, RenderReportSheet(input));
    }

    void streamed_failureWhileTakingStopsAndIsThrown()
    {
        int taken = 0;
        try {
            StreamReportSheet(Input(WorkedExample()), [&](const QImage &) {
                if (++taken == 3)
                    throw WallError(QStringLiteral("disk full"));
            });
            QFAIL("no error");
        } catch (const WallError &error) {
            QCOMPARE(error.message(), QStringLiteral("disk full"));
        }
        QCOMPARE(taken, 3);
    }

    // The pages drawn in bands and compressed as they are drawn: the exports of the sheet.
    void pictureFiles_sameBytesAsTheSheetsExports_data()
    {
        QTest::addColumn<ReportSheetInput>("input");
        ReportSheetInput letterhead = Input(WorkedExample());
        letterhead.banner = LetterheadBanner();
        QTest::newRow("worked example, the real letterhead") << letterhead;
        QTest::newRow("grey comparison page, no block") << Input(WorkedExample(), kCompareGrey, false);
    }
    void pictureFiles_sameBytesAsTheSheetsExports()
    {
        QFETCH(ReportSheetInput, input);
        const ReportSheet sheet = RenderReportSheet(input);
        QVERIFY(EncodeReportJpeg(input) == EncodeExportJpeg(sheet));
        QVERIFY(EncodeReportPng(input, QStringLiteral("page.png")) ==
                EncodeSheetPng(sheet, QStringLiteral("page.png")));
    }

    void pdfPage_letterheadHoldsOnlyItsVisiblePart()
    {
        // The frame shows x 150 .. 1949, y 150 .. 364 of the banner: a picture of 1800 x 215.
        const QByteArray pdf = EncodeReportPdf(Input(WorkedExample()));
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdf.count("/Subtype /Image"), 1);
        QVERIFY(pdf.contains("/Width 1800\n/Height 215\n"));
    }

    void wrapToWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("overflow");
        // 10 pixels per character.
        QTest::newRow("fits: unchanged") << QStringLiteral("abc def") << 70 << QStringLiteral("abc def") << QString();
        QTest::newRow("exactly as wide as allowed fits")
            << QStringLiteral("abcdefg") << 70 << QStringLiteral("abcdefg") << QString();
        QTest::newRow("a text that fits keeps its spaces")
            << QStringLiteral("  ab  ") << 60 << QStringLiteral("  ab  ") << QString();
        QTest::newRow("empty") << QString() << 0 << QString() << QString();
        QTest::newRow("last word moves") << QStringLiteral("abc def ghi") << 70 << QStringLiteral("abc def")
                                         << QStringLiteral("ghi");
        QTest::newRow("words keep their order")
            << QStringLiteral("aa bb cc dd") << 50 << QStringLiteral("aa bb") << QStringLiteral("cc dd");
        QTest::newRow("runs of spaces become one in the overflow")
            << QStringLiteral("aa bb  cc   dd") << 20 << QStringLiteral("aa") << QStringLiteral("bb cc dd");
        QTest::newRow("spaces at the break are trimmed off the first part")
            << QStringLiteral("abc   def") << 50 << QStringLiteral("abc") << QStringLiteral("def");
        QTest::newRow("a trailing space costs a pass but nothing else")
            << QStringLiteral("abc def ") << 70 << QStringLiteral("abc def") << QString();
        QTest::newRow("a tab is no place to break")
            << QStringLiteral("ab\tcd ef") << 50 << QStringLiteral("ab\tcd") << QStringLiteral("ef");
        QTest::newRow("one word wider than the width stays whole")
            << QStringLiteral("abcdefghij") << 50 << QStringLiteral("abcdefghij") << QString();
        QTest::newRow("too wide a first word keeps the first line")
            << QStringLiteral("abcdefghij kl mn") << 50 << QStringLiteral("abcdefghij") << QStringLiteral("kl mn");
        QTest::newRow("too wide a word later goes to the overflow")
            << QStringLiteral("ab cdefghijkl mn") << 50 << QStringLiteral("ab") << QStringLiteral("cdefghijkl mn");
        QTest::newRow("a lone wide word is trimmed like any first part")
            << QStringLiteral(" abcdefghij ") << 50 << QStringLiteral("abcdefghij") << QString();
    }
    void wrapToWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        const WrappedText wrapped = WrapToWidth(text, width, TenPerCharacter);
        QTEST(wrapped.first, "first");
        QTEST(wrapped.overflow, "overflow");
    }

    void wrapToWidth_sameAsTakingOneWordAtATime()
    {
        // Words of 1 to 12 letters between runs of spaces, tabs and line breaks, at every width.
        std::mt19937 random(20240611);
        const QStringList separators = {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\t "),
                                        QStringLiteral(" \t"), QStringLiteral("\r\n ")};
        for (int sample = 0; sample < 400; ++sample) {
            QString text = random() % 4 == 0 ? QStringLiteral(" ") : QString();
            const int words = 1 + static_cast<int>(random() % 9);
            for (int word = 0; word < words; ++word) {
                if (word > 0)
                    text += separators.at(static_cast<qsizetype>(random() % separators.size()));
                text += QString(1 + static_cast<int>(random() % 12), QLatin1Char('a' + word));
            }
            if (random() % 4 == 0)
                text += QStringLiteral("  ");
            for (int width = 0; width <= 10 * text.size(); width += 5) {
                const WrappedText expected = WrapWordByWord(text, width);
                const WrappedText wrapped = WrapToWidth(text, width, TenPerCharacter);
                const QByteArray where = QStringLiteral("\"%1\" at %2").arg(text).arg(width).toUtf8();
                QVERIFY2(wrapped.first == expected.first, where.constData());
                QVERIFY2(wrapped.overflow == expected.overflow, where.constData());
            }
        }
    }

    void wrapToWidth_inTheTableFont_keepsWhatFits()
    {
        QImage scratch(1, 1, QImage::Format_RGB32);
        ImageCanvas canvas(scratch);
        canvas.setFont(QStringLiteral("Arial"), 24, false);
        const WrappedText wrapped = WrapToWidth(kLongName, 660, canvas);
        QVERIFY(canvas.textWidth(kLongName) > 660);
        QVERIFY(canvas.textWidth(wrapped.first) <= 660);
        const QString nextWord = wrapped.overflow.section(QLatin1Char(' '), 0, 0);
        QVERIFY(canvas.textWidth(wrapped.first + QLatin1Char(' ') + nextWord) > 660);
        QCOMPARE(wrapped.first + QLatin1Char(' ') + wrapped.overflow, kLongName);
    }

    void repeatBreakPlus_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("overflow");
        QTest::addColumn<QString>("newFirst");
        QTest::addColumn<QString>("newOverflow");
        QTest::newRow("break before a plus: it ends the first line too")
            << QStringLiteral("R = 0.115 + 0.3000/0.1200") << QStringLiteral("+ 0.0435")
            << QStringLiteral("R = 0.115 + 0.3000/0.1200 +") << QStringLiteral("+ 0.0435");
        QTest::newRow("break after a plus: it starts the second line too")
            << QStringLiteral("R = 0.115 +") << QStringLiteral("0.3000/0.1200 + 0.0435")
            << QStringLiteral("R = 0.115 +") << QStringLiteral("+ 0.3000/0.1200 + 0.0435");
        QTest::newRow("no overflow: unchanged even after a plus")
            << QStringLiteral("R = 0.115 +") << QString() << QStringLiteral("R = 0.115 +") << QString();
        QTest::newRow("no plus at the break: unchanged")
            << QStringLiteral("a + b") << QStringLiteral("c") << QStringLiteral("a + b") << QStringLiteral("c");
    }
    void repeatBreakPlus()
    {
        QFETCH(QString, first);
        QFETCH(QString, overflow);
        const WrappedText repeated = RepeatBreakPlus(WrappedText{first, overflow});
        QTEST(repeated.first, "newFirst");
        QTEST(repeated.overflow, "newOverflow");
    }
};

QTEST_MAIN(ReportSheetTest)
#include "tst_reportsheet.moc"
