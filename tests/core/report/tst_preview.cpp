// The preview: where the frames go for every image size, the picture's border, frames and
// sheets at their pixels, the fast drawing against two full sheets stretched, and failing walls.
#include "core/model/Errors.h"
#include "core/report/Preview.h"
#include "core/report/ReportSheet.h"

#include <QGuiApplication>
#include <QTest>

#include <limits>

#include "support/SheetReferences.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

using Corners = QList<int>; // x1, y1, x2, y2 with x2 and y2 exclusive

// The far corner is built from width and height because QRect::right() and bottom() name the last
// pixel inside. A negative size survives this way: at 122 x 41 the sheet starts at 41 and ends at
// 39, which is a width of -2.
Corners CornersOf(const QRect &box)
{
    return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

// qRgb sets alpha to 255, the same as pixel() returns for an RGB32 picture, so these can be
// compared whole, without a mask.
const QRgb kYellow = qRgb(254, 221, 0);
const QRgb kBlackPixel = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(0xDD, 0xDD, 0xDD);

// Two walls with rows of both heights, works and a diagram; the banner is a colour of its own.
PreviewInput Walls(bool comparison, bool thermal)
{
    const QString longName = QStringLiteral("Кирпич керамический полнотелый облицовочный М150, красный");
    PreviewInput input;
    QStringList materials = Texts({"Газобетон D500\t300\t0.12\t500\t0\t\t1200\tм³",
                                   "Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²", "Сетка\t0\t0\t\t1\t1.6\t45\tм²"});
    materials.append(longName + QStringLiteral("\t250\t0.56\t1800\t0\t\t4200\tм³"));
    input.catalogues = CataloguesFromLines(materials, {QStringLiteral("Кладка\t150")});
    input.current.lines = Texts({"Штукатурка, 20 мм", "Газобетон D500, 300 мм", "Работа: Кладка", "Сетка, 0 мм"});
    input.current.lines.append(longName + QStringLiteral(", 250 мм"));
    input.current.title = QStringLiteral("Дом на улице Садовой");
    // Left unset, the comparison gives a right frame with no sheet in it.
    if (comparison)
        input.comparison = Wall{QStringLiteral("Сарай"), Texts({"Газобетон D500, 300 мм", "Штукатурка, 20 мм"})};
    input.thermal = thermal;
    // The banner is RGB888 while the preview is RGB32, so drawing it also goes through a change of
    // format.
    QImage banner(2100, 400, QImage::Format_RGB888);
    banner.fill(QColor(200, 30, 60));
    input.banner = banner;
    return input;
}

// Returns an empty text when the pictures match. Size and format are compared first: equal sizes
// keep pixel() in range for both, and pixel() would hide a difference in format. The search goes
// row by row, so the pixel named is the topmost, then the leftmost. Colours are shown as eight
// hexadecimal digits, alpha first.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return QStringLiteral("size or format differs");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("first difference at (%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
            }
        }
    }
    return QString();
}

} // namespace

// The geometry is tested first, as the pixel tests rely on its numbers: those for 746 x 357 come
// from the first layout row. Drawing is then checked in two ways, the fast version against the
// plain one and chosen pixels against fixed colours.
class PreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void fitPreview_framesAndSheets_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fits");
        // The frame's height and width, the gap beside it and the space above it. For 746 x 357
        // the height is 357 - 40 = 317, the width 317 · 210 / 297 rounded to 224, the gap (746 -
        // 448) / 3 = 99 and the top (357 - 317) / 2 = 20.
        QTest::addColumn<QList<int>>("hwgt");
        QTest::addColumn<Corners>("leftFrame");
        QTest::addColumn<Corners>("rightFrame");
        // A sheet starts one pixel inside its frame and ends two before the frame's exclusive end,
        // so it is 3 smaller both ways: a frame of 224 x 317 holds a sheet of 221 x 314.
        QTest::addColumn<Corners>("currentSheet");
        QTest::addColumn<Corners>("comparisonSheet");

        QTest::newRow("first layout 746 x 357")
            << QSize(746, 357) << true << QList<int>{317, 224, 99, 20} << Corners{99, 20, 323, 337}
            << Corners{422, 20, 646, 337} << Corners{100, 21, 321, 335} << Corners{423, 21, 644, 335};
        // The full height 660 would be 467 wide and leave gaps of 22. The height drops until the
        // gap is at least 40: 623 is 441 wide with gaps of 39, while 622 is 440 wide with gaps of
        // 40.
        QTest::newRow("1000 x 700 shrinks 38 rows")
            << QSize(1000, 700) << true << QList<int>{622, 440, 40, 39} << Corners{40, 39, 480, 661}
            << Corners{520, 39, 960, 661} << Corners{41, 40, 478, 659} << Corners{521, 40, 958, 659};
        QTest::newRow("tall 700 x 900") << QSize(700, 900) << true << QList<int>{410, 290, 40, 245}
                                        << Corners{40, 245, 330, 655} << Corners{370, 245, 660, 655}
                                        << Corners{41, 246, 328, 653} << Corners{371, 246, 658, 653};
        QTest::newRow("narrow 300 x 600")
            << QSize(300, 600) << true << QList<int>{127, 90, 40, 236} << Corners{40, 236, 130, 363}
            << Corners{170, 236, 260, 363} << Corners{41, 237, 128, 361} << Corners{171, 237, 258, 361};
        // Here the height limits the frame, at 360, and the spare width goes to the gaps: (3000 -
        // 510) / 3 = 830.
        QTest::newRow("wide 3000 x 400: gaps take the width")
            << QSize(3000, 400) << true << QList<int>{360, 255, 830, 20} << Corners{830, 20, 1085, 380}
            << Corners{1915, 20, 2170, 380} << Corners{831, 21, 1083, 378} << Corners{1916, 21, 2168, 378};
        // The width is the limit: a height of 58 would make the frames 41 wide and the gaps 39, so
        // 57 is the most. The rest of the height is shared above and below.
        QTest::newRow("very tall 200 x 100000")
            << QSize(200, 100000) << true << QList<int>{57, 40, 40, 49971} << Corners{40, 49971, 80, 50028}
            << Corners{120, 49971, 160, 50028} << Corners{41, 49972, 78, 50026} << Corners{121, 49972, 158, 50026};
        // The least sizes: frames of a pixel or two, too small to hold a sheet pixel.
        QTest::newRow("least 122 x 41") << QSize(122, 41) << true << QList<int>{1, 1, 40, 20} << Corners{40, 20, 41, 21}
                                        << Corners{81, 20, 82, 21} << Corners{41, 21, 39, 19}
                                        << Corners{82, 21, 80, 19};
        // h 3 would make the frames 2 wide and the gaps 39.
        QTest::newRow("122 wide: 2 high")
            << QSize(122, 400) << true << QList<int>{2, 1, 40, 199} << Corners{40, 199, 41, 201}
            << Corners{81, 199, 82, 201} << Corners{41, 200, 39, 199} << Corners{82, 200, 80, 199};
        QTest::newRow("41 high") << QSize(400, 41) << true << QList<int>{1, 1, 132, 20} << Corners{132, 20, 133, 21}
                                 << Corners{265, 20, 266, 21} << Corners{133, 21, 131, 19} << Corners{266, 21, 264, 19};
        const Corners none{0, 0, 0, 0};
        // One pixel short of the least width: even frames 1 wide leave gaps of (121 - 2) / 3 = 39.
        QTest::newRow("121 wide: no frame")
            << QSize(121, 400) << false << QList<int>{0, 0, 0, 0} << none << none << none << none;
        // Forty rows go to the margins above and below, so nothing is left for a frame.
        QTest::newRow("40 high: no frame")
            << QSize(400, 40) << false << QList<int>{0, 0, 0, 0} << none << none << none << none;
        QTest::newRow("empty") << QSize(0, 0) << false << QList<int>{0, 0, 0, 0} << none << none << none << none;
        QTest::newRow("negative") << QSize(-5, 500) << false << QList<int>{0, 0, 0, 0} << none << none << none << none;
    }

    void fitPreview_framesAndSheets()
    {
        QFETCH(QSize, size);
        QFETCH(bool, fits);
        QFETCH(QList<int>, hwgt);
        const PreviewFit fit = FitPreview(size.width(), size.height());
        QCOMPARE(fit.fits, fits);
        // The outer brackets keep the macro from splitting the list at its commas.
        QCOMPARE((QList<int>{fit.h, fit.w, fit.g, fit.t}), hwgt);
        // The data rows without a frame hold zeros for the rectangles, and those are not compared.
        if (!fits)
            return;
        QTEST(CornersOf(fit.leftFrame), "leftFrame");
        QTEST(CornersOf(fit.rightFrame), "rightFrame");
        QTEST(CornersOf(fit.currentSheet), "currentSheet");
        QTEST(CornersOf(fit.comparisonSheet), "comparisonSheet");
        // Dividing by 3 drops a remainder of up to 2, which ends up in the right margin: 746 - 198
        // - 448 = 100, one more than the gap of 99.
        const int rightMargin = size.width() - 2 * fit.g - 2 * fit.w;
        QVERIFY2(rightMargin >= fit.g && rightMargin <= fit.g + 2, qPrintable(QString::number(rightMargin)));
    }

    // Sizes no window has must still end quickly, with gaps of at least 40.
    void fitPreview_hugeSizes_data()
    {
        QTest::addColumn<QSize>("size");
        // With a width of 500 and this height, the frame has to come down from about two billion
        // rows to a few hundred, so lowering the height one row at a time would take far too long.
        const int most = std::numeric_limits<int>::max();
        QTest::newRow("huge width") << QSize(most, 500);
        QTest::newRow("huge height") << QSize(500, most);
        QTest::newRow("least width, huge height") << QSize(122, most);
        QTest::newRow("both huge") << QSize(most, most);
    }

    void fitPreview_hugeSizes()
    {
        QFETCH(QSize, size);
        const PreviewFit fit = FitPreview(size.width(), size.height());
        QVERIFY(fit.fits);
        QVERIFY(fit.g >= 40);
        QVERIFY(fit.h >= 1 && fit.h <= size.height() - 40);
        // Worked out in 64 bits, so that doubling a figure near the limit of int cannot overflow
        // and spoil the check.
        const qint64 rightMargin = qint64(size.width()) - 2 * qint64(fit.g) - 2 * qint64(fit.w);
        QVERIFY(rightMargin >= fit.g && rightMargin <= fit.g + 2);
        if (size.height() == 500)
            QCOMPARE(fit.h, 460); // a wide image gives H - 40 at once
    }

    void renderPreview_sameAsTwoFullSheetsStretched_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("comparison");
        QTest::addColumn<bool>("thermal");
        // Six sizes, with and without a comparison and thermal figures, give 24 rows. At 128 x 47
        // a frame 7 high would be 5 wide with gaps of 39, so it is 6 high and 4 wide, which leaves
        // a sheet of 1 x 3.
        const QList<QPair<const char *, QSize>> sizes = {{"746 x 357", QSize(746, 357)},
                                                         {"1000 x 700", QSize(1000, 700)},
                                                         {"narrow 300 x 600", QSize(300, 600)},
                                                         {"1900 x 1000", QSize(1900, 1000)},
                                                         {"least 122 x 41: no sheet pixel", QSize(122, 41)},
                                                         {"128 x 47: sheets 1 x 3", QSize(128, 47)}};
        for (const auto &[name, size] : sizes) {
            for (const bool comparison : {false, true}) {
                for (const bool thermal : {false, true}) {
                    const QByteArray row = QByteArray(name) + (comparison ? ", compared" : ", alone") +
                                           (thermal ? ", thermal on" : ", thermal off");
                    // The name is a local byte array, which is enough because newRow keeps its own
                    // copy of the text.
                    QTest::newRow(row.constData()) << size << comparison << thermal;
                }
            }
        }
    }

    void renderPreview_sameAsTwoFullSheetsStretched()
    {
        QFETCH(QSize, size);
        QFETCH(bool, comparison);
        QFETCH(bool, thermal);
        const PreviewInput input = Walls(comparison, thermal);
        const QImage fast = RenderPreview(size, input);
        QCOMPARE(fast.size(), size);
        QCOMPARE(fast.format(), QImage::Format_RGB32);
        // The plain version is the reference: the fast one may take any shorter way as long as
        // each pixel comes out the same. A change to how sheets look must reach both.
        const QImage plain = RenderPreviewPlain(size, input);
        const QString difference = FirstDifference(fast, plain);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // An empty wall, a title wider than the page and a wall whose rows run off the sheet.
    void renderPreview_oddWallsSameAsPlain()
    {
        PreviewInput input = Walls(true, true);
        // Sixty wide letters make the title, and the empty list leaves the sheet without a single
        // wall line.
        input.current = Wall{QString(60, QChar(0x0416)), QStringList()};
        QStringList many;
        // Odd lines are plaster and even ones work, 25 of each, so both kinds of row come up to
        // the edge where the sheet ends.
        for (int i = 0; i < 50; ++i)
            many.append(i % 2 ? QStringLiteral("Штукатурка, 20 мм") : QStringLiteral("Работа: Кладка"));
        input.comparison = Wall{QStringLiteral("Много"), many};
        input.banner = QImage(); // no banner: the background shows
        for (const QSize size : {QSize(746, 357), QSize(1300, 900), QSize(140, 80)}) {
            const QString difference = FirstDifference(RenderPreview(size, input), RenderPreviewPlain(size, input));
            // There are no data rows here, so the size is put into the message to tell which of
            // the three failed.
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1 x %2: ").arg(size.width()).arg(size.height()) + difference));
        }
    }

    void renderPreview_borderFramesAndSheetsAt746x357_data()
    {
        QTest::addColumn<bool>("comparison");
        QTest::newRow("alone: right frame empty") << false;
        QTest::newRow("compared: grey sheet in the right frame") << true;
    }

    void renderPreview_borderFramesAndSheetsAt746x357()
    {
        QFETCH(bool, comparison);
        const QImage picture = RenderPreview(QSize(746, 357), Walls(comparison, true));
        QCOMPARE(picture.size(), QSize(746, 357));
        // The 1-pixel border on all four edges, yellow just inside it.
        for (const QPoint at : {QPoint(0, 0), QPoint(745, 0), QPoint(0, 356), QPoint(745, 356), QPoint(373, 0),
                                QPoint(373, 356), QPoint(0, 178), QPoint(745, 178)})
            QCOMPARE(picture.pixel(at), kBlackPixel);
        for (const QPoint at : {QPoint(1, 1), QPoint(744, 355), QPoint(50, 178), QPoint(700, 178), QPoint(373, 10)})
            QCOMPARE(picture.pixel(at), kYellow);
        // Between the frames: yellow from the left frame's outline (ends at 322) to the right one's (421).
        QCOMPARE(picture.pixel(323, 178), kYellow);
        QCOMPARE(picture.pixel(420, 178), kYellow);
        // Frames (99, 20, 323, 337) and (422, 20, 646, 337): 2-pixel outlines on their edges.
        for (const int left : {99, 422}) {
            // The last column inside the frame: 322 for the left one and 645 for the right.
            const int right = left + 224 - 1;
            // The outline covers one pixel outside the frame's left edge and one inside, but on
            // the right both of its pixels lie inside, at 321 and 322. Clear space therefore runs
            // from 100 to 320, just what the sheet fills.
            QCOMPARE(picture.pixel(left - 2, 178), kYellow);
            QCOMPARE(picture.pixel(left - 1, 178), kBlackPixel);
            QCOMPARE(picture.pixel(left, 178), kBlackPixel);
            QCOMPARE(picture.pixel(right - 1, 178), kBlackPixel);
            QCOMPARE(picture.pixel(right, 178), kBlackPixel);
            QCOMPARE(picture.pixel(right + 1, 178), kYellow);
            // Down a column well away from the corners the pattern is the same: rows 19 and 20 at
            // the top, 335 and 336 at the bottom.
            QCOMPARE(picture.pixel(left + 100, 18), kYellow);
            QCOMPARE(picture.pixel(left + 100, 19), kBlackPixel);
            QCOMPARE(picture.pixel(left + 100, 20), kBlackPixel);
            QCOMPARE(picture.pixel(left + 100, 335), kBlackPixel);
            QCOMPARE(picture.pixel(left + 100, 336), kBlackPixel);
            QCOMPARE(picture.pixel(left + 100, 337), kYellow);
        }
        // Sheets fill (100, 21, 321, 335) and (423, 21, 644, 335): their page colour at the corners
        // of the copy (the sheet's margins) and just inside the outlines.
        for (const QPoint at : {QPoint(100, 21), QPoint(320, 21), QPoint(100, 334), QPoint(320, 334)})
            QCOMPARE(picture.pixel(at), kWhite);
        // Without a comparison the right frame shows the background through, so yellow is expected
        // even in its middle.
        const QRgb inRight = comparison ? kGrey : kYellow;
        // The last point is the middle of the sheet. It must be bare page, so a longer comparison
        // wall in Walls could put a row or the diagram there and break this check.
        for (const QPoint at : {QPoint(423, 21), QPoint(643, 21), QPoint(423, 334), QPoint(643, 334), QPoint(533, 178)})
            QCOMPARE(picture.pixel(at), inRight);
    }

    void renderPreview_failingWall_throwsTheFirstError_data()
    {
        // An empty `compared` list stands for no comparison wall at all, not for a wall without
        // lines.
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("compared");
        QTest::addColumn<QString>("message");
        const QStringList good = Texts({"Штукатурка, 20 мм"});
        QTest::newRow("unknown name in the current wall")
            << Texts({"Дерево, 20 мм"}) << QStringList() << QStringLiteral("List index out of bounds (-1)");
        // The current wall is sound here, so the message can only come from the compared one.
        QTest::newRow("good current, unknown name compared")
            << good << Texts({"Дерево, 20 мм"}) << QStringLiteral("List index out of bounds (-1)");
        QTest::newRow("good current, line without a comma compared")
            << good << Texts({"Штукатурка 20 мм"}) << QStringLiteral("Range check error");
        // Both walls fail with different messages, which shows whose error is reported: the
        // current wall's must come out first.
        QTest::newRow("both failing: the current wall's error")
            << Texts({"Штукатурка, 2x мм"}) << Texts({"Дерево, 20 мм"})
            << QStringLiteral("'2x' is not a valid floating point value");
    }

    void renderPreview_failingWall_throwsTheFirstError()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, compared);
        QFETCH(QString, message);
        PreviewInput input = Walls(false, true);
        // Only the lines are replaced; the catalogues from Walls stay, and it is in them that the
        // unknown name is looked up.
        input.current.lines = current;
        if (!compared.isEmpty())
            input.comparison = Wall{QStringLiteral("Сарай"), compared};
        // Both versions have the same signature, so one loop runs them through the same checks and
        // the plain one must fail with the same message.
        for (const auto render : {&RenderPreview, &RenderPreviewPlain}) {
            // Starts empty for each version, so a call that throws nothing fails the comparison
            // below instead of passing unnoticed. Other kinds of exception are not caught here.
            QString caught;
            try {
                render(QSize(746, 357), input);
            } catch (const WallError &error) {
                caught = error.message();
            }
            QCOMPARE(caught, message);
        }
    }

    // Below the least size: background and border only, walls not even calculated.
    void renderPreview_tooSmallForAFrame_data()
    {
        // 121 and 40 are one less than the least width and height that give a frame, 122 and 41.
        QTest::addColumn<QSize>("size");
        QTest::newRow("0 x 0") << QSize(0, 0);
        QTest::newRow("121 x 400") << QSize(121, 400);
        QTest::newRow("400 x 40") << QSize(400, 40);
        QTest::newRow("1 x 1") << QSize(1, 1);
    }

    void renderPreview_tooSmallForAFrame()
    {
        QFETCH(QSize, size);
        PreviewInput input = Walls(true, true);
        // An unknown name makes this wall fail as soon as it is worked out, so a picture coming
        // back shows that it was left alone. The arrow needs the comparison to be set, which
        // Walls(true, true) does.
        input.comparison->lines = Texts({"Дерево, 20 мм"}); // would throw if it were drawn
        for (const auto render : {&RenderPreview, &RenderPreviewPlain}) {
            const QImage picture = render(size, input);
            QCOMPARE(picture.size(), size);
            // A picture of no pixels has no valid format to compare, so only its size is checked.
            if (size.isEmpty())
                continue;
            QCOMPARE(picture.format(), QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    // At 1 x 1 the single pixel is an edge on all four sides, so it must be black
                    // with no background left.
                    const bool edge = x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1;
                    QCOMPARE(picture.pixel(x, y), edge ? kBlackPixel : kYellow);
                }
            }
        }
    }
};

// The sheets carry text, and drawing text on a QImage needs the fonts of a GUI application, which
// this main creates.
QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
