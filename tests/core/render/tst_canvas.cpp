// The drawing surface: where rectangles, pens, lines, rings, opaque text and copies land,
// pixel by pixel.
#include "core/render/ImageCanvas.h"
#include "core/render/SampledCanvas.h"

#include "support/RowLimitedCanvas.h"

#include <QTest>

using namespace wallcalc;

namespace
{

// Red sits in the low byte, the reverse of QRgb, so these values go through RgbFromValue before
// they are written to or compared with pixels.
constexpr ColorValue kRed = 0x0000FF;
constexpr ColorValue kGreen = 0x00FF00;

// A row (or column) of pixels as characters: '.' white, '#' black, 'R' red, 'G' green,
// '?' anything else.
QString Pattern(const QImage &picture, int fixed, int from, int to, bool alongRow = true)
{
    QString text;
    // Both ends are included, so 5 to 34 gives 30 characters, and the character at index 5 is
    // pixel 10.
    for (int i = from; i <= to; ++i) {
        // The fixed coordinate is y when walking along a row and x when walking down a column.
        const QRgb pixel = alongRow ? picture.pixel(i, fixed) : picture.pixel(fixed, i);
        if (pixel == RgbFromValue(kPageWhite))
            text += QLatin1Char('.');
        else if (pixel == RgbFromValue(kBlack))
            text += QLatin1Char('#');
        else if (pixel == RgbFromValue(kRed))
            text += QLatin1Char('R');
        else if (pixel == RgbFromValue(kGreen))
            text += QLatin1Char('G');
        else
            text += QLatin1Char('?');
    }
    return text;
}

QImage WhitePicture(int width, int height)
{
    // QImage leaves the pixels of a new picture uninitialised, so the fill has to come before
    // anything is compared.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(RgbFromValue(kPageWhite));
    return picture;
}

} // namespace

// The drawing tests paint into pictures in memory and read the pixels back. Their canvases live in
// inner blocks, so that a canvas is destroyed before its picture is read or compared.
class CanvasTest : public QObject
{
    Q_OBJECT

private slots:
    void rectangle_penCentredOnTheOutline_data()
    {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<QString>("row");    // y 15, x 5 .. 34
        QTest::addColumn<QString>("column"); // x 20, y 5 .. 24
        // The box (10, 10, 30, 20): its 1-pixel outline is columns 10 and 29, rows 10 and 19.
        QTest::newRow("1 pixel: the outline itself, edges exclusive")
            << 1 << QStringLiteral(".....#RRRRRRRRRRRRRRRRRR#.....") << QStringLiteral(".....#RRRRRRRR#.....");
        // The pen takes columns 9 to 11 around the left edge 10 and 28 to 30 around the right edge
        // 29, which leaves 16 red pixels, 12 to 27.
        QTest::newRow("3 pixels: one outside, one inside")
            << 3 << QStringLiteral("....###RRRRRRRRRRRRRRRR###....") << QStringLiteral("....###RRRRRR###....");
        // An even width cannot be centred, and the extra pixel goes towards the lower coordinate
        // at every edge: columns 8 to 11 on the left, 27 to 30 on the right. So the right side has
        // two pixels inside and one outside, the opposite of the left.
        QTest::newRow("4 pixels: two outside, one more inside")
            << 4 << QStringLiteral("...####RRRRRRRRRRRRRRR####....") << QStringLiteral("...####RRRRR####....");
    }
    void rectangle_penCentredOnTheOutline()
    {
        QFETCH(int, penWidth);
        QFETCH(QString, row);
        QFETCH(QString, column);
        QImage picture = WhitePicture(40, 30);
        {
            ImageCanvas canvas(picture);
            canvas.setBrushColor(kRed);
            canvas.setPenColor(kBlack);
            canvas.setPenWidth(penWidth);
            canvas.rectangle(10, 10, 30, 20);
        }
        // Row 15 and column 20 cross the box away from its corners, so each pattern meets two
        // edges with the brush between them.
        QCOMPARE(Pattern(picture, 15, 5, 34), row);
        QCOMPARE(Pattern(picture, 20, 5, 24, false), column);
    }

    void ellipse_ringAroundTheBoxCentre()
    {
        // The diagram's ring: box (20, 20, 40, 40), a 3-pixel black outline filled with the brush.
        QImage picture = WhitePicture(60, 60);
        {
            ImageCanvas canvas(picture);
            canvas.setBrushColor(kRed);
            // No pen colour is set here, so the black ring also relies on the colour a new canvas
            // starts with.
            canvas.setPenWidth(3);
            canvas.ellipse(20, 20, 40, 40);
        }
        // From x 16 on, black covers 19 to 21 and 38 to 40, the pen around outline pixels 20 and
        // 39. The centre falls between 29 and 30, so both middle rows and both middle columns must
        // give this same pattern.
        const QString across = QStringLiteral("...###RRRRRRRRRRRRRRRR###...");
        QCOMPARE(Pattern(picture, 29, 16, 43), across);
        QCOMPARE(Pattern(picture, 30, 16, 43), across);
        QCOMPARE(Pattern(picture, 29, 16, 43, false), across);
        QCOMPARE(Pattern(picture, 30, 16, 43, false), across);
        // Not anti-aliased: white, black and the brush only.
        for (int y = 0; y < picture.height(); ++y)
            QVERIFY2(!Pattern(picture, y, 0, 59).contains(QLatin1Char('?')), qPrintable(QString::number(y)));
    }

    void lineTo_endPointLeftOut_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("row10"); // x 0 .. 19
        QTest::addColumn<QString>("row11");
        QTest::addColumn<QString>("row12");
        // The start pixel is drawn and the end pixel is not, so direction matters: 5 to 15 covers
        // x 5 to 14, but 15 to 5 covers x 15 down to 6. The 3-pixel pen widens the line to rows 10
        // to 12 without lengthening it.
        QTest::newRow("left to right") << QPoint(5, 11) << QPoint(15, 11) << QStringLiteral(".....GGGGGGGGGG.....")
                                       << QStringLiteral(".....GGGGGGGGGG.....")
                                       << QStringLiteral(".....GGGGGGGGGG.....");
        QTest::newRow("right to left") << QPoint(15, 11) << QPoint(5, 11) << QStringLiteral("......GGGGGGGGGG....")
                                       << QStringLiteral("......GGGGGGGGGG....")
                                       << QStringLiteral("......GGGGGGGGGG....");
        // The line stops before y 12, so row 12 stays white although the pen is 3 pixels wide.
        QTest::newRow("downwards") << QPoint(11, 2) << QPoint(11, 12) << QStringLiteral("..........GGG.......")
                                   << QStringLiteral("..........GGG.......") << QStringLiteral("....................");
    }
    void lineTo_endPointLeftOut()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QImage picture = WhitePicture(20, 20);
        {
            ImageCanvas canvas(picture);
            canvas.setPenColor(kGreen);
            canvas.setPenWidth(3);
            canvas.moveTo(from.x(), from.y());
            canvas.lineTo(to.x(), to.y());
        }
        // QTEST takes the expected value from the data column of that name, so the rows need no
        // QFETCH.
        QTEST(Pattern(picture, 10, 0, 19), "row10");
        QTEST(Pattern(picture, 11, 0, 19), "row11");
        QTEST(Pattern(picture, 12, 0, 19), "row12");
    }

    void fontPixelHeight_roundsPointsAt96PerInch_data()
    {
        // With 72 points to the inch, pixels are points * 96 / 72, rounded to the nearest whole
        // number: 20 gives 26.67 and so 27, 22 gives 29.33 and so 29.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("heading 42") << 42 << 56;
        QTest::newRow("title 60") << 60 << 80;
        QTest::newRow("table 24") << 24 << 32;
        QTest::newRow("resistance block 36") << 36 << 48;
        QTest::newRow("subscripts 20 round up") << 20 << 27;
        QTest::newRow("diagram 22 rounds down") << 22 << 29;
    }
    void fontPixelHeight_roundsPointsAt96PerInch()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QCOMPARE(FontPixelHeight(points), pixels);
    }

    void textOut_fillsItsCellWithTheBrush()
    {
        QImage picture = WhitePicture(200, 80);
        const QString text = QStringLiteral("Щит, 1.5");
        int width = 0;
        int height = 0;
        {
            ImageCanvas canvas(picture);
            canvas.setFont(QStringLiteral("Arial"), 24, false);
            canvas.setBrushColor(kRed);
            // The cell is measured through the canvas, after the font is set, because glyph widths
            // depend on the fonts installed and cannot be written down as constants.
            width = canvas.textWidth(text);
            height = canvas.textHeight();
            QCOMPARE(canvas.textHeight(), height); // one height per font
            canvas.textOut(10, 20, text);
        }
        QVERIFY(width > 60);
        // 24 points are 32 pixels, so the height must equal what Qt reports for the same font at
        // that pixel size.
        QCOMPARE(height, QFontMetrics([] {
                             QFont font(QStringLiteral("Arial"));
                             font.setPixelSize(32);
                             return font;
                         }())
                             .height());
        bool antiAliased = false;
        // The scan goes one pixel beyond the cell on all four sides, to catch a fill that is too
        // large as well as one that is too small. Column 10 + width still has to lie inside the
        // 200-pixel picture.
        for (int y = 19; y <= 20 + height; ++y) {
            for (int x = 9; x <= 10 + width; ++x) {
                const bool inCell = x >= 10 && x < 10 + width && y >= 20 && y < 20 + height;
                const QRgb pixel = picture.pixel(x, y);
                if (!inCell) {
                    QVERIFY2(pixel == RgbFromValue(kPageWhite), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    continue;
                }
                // A white pixel here would be one that neither the brush nor a letter has covered.
                QVERIFY2(pixel != RgbFromValue(kPageWhite), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                // Black letters on red: what is not red has lost red and gained no green or blue.
                QCOMPARE(qGreen(pixel), 0);
                QCOMPARE(qBlue(pixel), 0);
                // Only a blend of black and red has a red part strictly between 0 and 255; one
                // such pixel in the cell is enough.
                antiAliased = antiAliased || (qRed(pixel) > 0 && qRed(pixel) < 255);
            }
        }
        QVERIFY(antiAliased);
    }

    void window_drawsLikeASeparatePictureCopiedIntoPlace()
    {
        // A rectangle and a text that both run past the window's edges.
        const auto scene = [](Canvas &canvas) {
            canvas.setBrushColor(kRed);
            canvas.setPenColor(kBlack);
            canvas.setPenWidth(4);
            // In the 80 by 50 area this box starts 5 pixels left of the edge and ends 10 beyond
            // the right one. The text below starts at y 30 in a 29-pixel font and so passes the
            // bottom.
            canvas.rectangle(-5, 10, 90, 25);
            canvas.setFont(QStringLiteral("Arial"), 22, true);
            canvas.setBrushColor(kGreen);
            canvas.textOut(40, 30, QStringLiteral("Кирпич, М100"));
        };
        QImage separate = WhitePicture(80, 50);
        {
            ImageCanvas canvas(separate);
            scene(canvas);
        }
        QImage expected(200, 120, QImage::Format_RGB32);
        expected.fill(RgbFromValue(kGreen));
        // Copied before either canvas draws, so both pictures start from the same green pixels;
        // QImage's implicit sharing parts them at the first write.
        QImage drawnInPlace = expected;
        {
            ImageCanvas canvas(expected);
            canvas.draw(70, 40, separate);
        }
        {
            ImageCanvas canvas(drawnInPlace);
            // Point (0, 0) of the window is (70, 40) of the picture. Being declared after the
            // canvas, the window is destroyed before it.
            const std::unique_ptr<Canvas> area = canvas.window(QRect(70, 40, 80, 50));
            Canvas &window = *area;
            QCOMPARE(window.width(), 80);
            QCOMPARE(window.height(), 50);
            // The separate picture began white but this area is green, so it is painted white
            // first. The pen is white as well, because rectangle also draws an outline.
            window.setBrushColor(kPageWhite);
            window.setPenColor(kPageWhite);
            window.rectangle(0, 0, 80, 50);
            scene(window);
        }
        // The whole pictures are compared, so a pixel drawn past the window's edges into the green
        // would show as well.
        QCOMPARE(drawnInPlace, expected);
    }

    void stretchDraw_takesTheNearestPixel_data()
    {
        // Target pixel t of n takes source pixel floor((t + 0.5) * 4 / n). For n = 3 that is 0.67,
        // 2 and 3.33, so pixels 0, 2 and 3; for n = 1 it is pixel 2.
        QTest::addColumn<int>("targetWidth");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<std::vector<int>>("sampled");
        // Source: four pixels red, green, black, white.
        QTest::newRow("halved: the pixel under each centre") << 2 << QStringLiteral("G.") << std::vector<int>{1, 3};
        QTest::newRow("three of four") << 3 << QStringLiteral("R#.") << std::vector<int>{0, 2, 3};
        QTest::newRow("same size") << 4 << QStringLiteral("RG#.") << std::vector<int>{0, 1, 2, 3};
        QTest::newRow("doubled: each repeated") << 8 << QStringLiteral("RRGG##..") << std::vector<int>{0, 1, 2, 3};
        QTest::newRow("one pixel") << 1 << QStringLiteral("#") << std::vector<int>{2};
    }
    void stretchDraw_takesTheNearestPixel()
    {
        QFETCH(int, targetWidth);
        QFETCH(QString, expected);
        QFETCH(std::vector<int>, sampled);
        QImage source(4, 1, QImage::Format_RGB32);
        const ColorValue colors[] = {kRed, kGreen, kBlack, kPageWhite};
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, 0, RgbFromValue(colors[x]));
        QImage target = WhitePicture(targetWidth + 2, 3);
        // Pattern has no letter for blue, so an untouched pixel reads as '?' and cannot be
        // mistaken for a copied one.
        target.fill(Qt::blue);
        {
            ImageCanvas canvas(target);
            // The right and bottom edges are exclusive: the copy is targetWidth wide and one row
            // high, with a blue pixel left on either side.
            canvas.stretchDraw(1, 1, 1 + targetWidth, 2, source);
        }
        QCOMPARE(Pattern(target, 1, 0, targetWidth + 1), QLatin1Char('?') + expected + QLatin1Char('?'));
        QCOMPARE(Pattern(target, 0, 0, targetWidth + 1), QString(targetWidth + 2, QLatin1Char('?')));

        // The preview draws only the rows its copy takes: the same rule.
        const RowSet rows = SampledRows(4, targetWidth);
        // A row must be in the set exactly when the copy takes it: shrinking 4 to 1 keeps only row
        // 2, while enlarging to 8 keeps all four.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(rows.contains(row), std::find(sampled.begin(), sampled.end(), row) != sampled.end());
    }

    // A sampled canvas draws only the pixels a stretched copy takes, into their places: every
    // kind of step, with text whose glyphs reach past its cell onto other colours, a window,
    // pictures in other formats, shrunk, kept and enlarged.
    void sampledCanvas_sameAsTheStretchedCopy_data()
    {
        QTest::addColumn<QRect>("area");
        // 420 to 131 and 280 to 83 are different ratios and neither is whole, so columns and rows
        // are skipped at uneven steps.
        QTest::newRow("shrunk, uneven") << QRect(7, 5, 131, 83);
        QTest::newRow("same size") << QRect(3, 2, 420, 280);
        QTest::newRow("enlarged") << QRect(0, 0, 530, 401);
        // By the centre rule the single pixel comes from (210, 140) of the scene.
        QTest::newRow("one pixel") << QRect(10, 10, 1, 1);
        // Of the 280 rows only 46, 140 and 233 are taken, while 400 of the 420 columns are.
        QTest::newRow("a thin strip") << QRect(1, 1, 400, 3);
    }

    void sampledCanvas_sameAsTheStretchedCopy()
    {
        QFETCH(QRect, area);
        const QSize size(420, 280);
        QImage rgb888(30, 20, QImage::Format_RGB888);
        rgb888.fill(QColor(10, 200, 30));
        // One odd pixel in an even fill makes a shifted or wrongly sampled copy visible wherever
        // that pixel is taken.
        rgb888.setPixelColor(3, 4, QColor(1, 2, 3));
        QImage indexed(25, 15, QImage::Format_Indexed8);
        // The colour table has to be set before setPixel, which refuses an index outside it. For
        // this format fill(0) and setPixel work with indexes, not colours.
        indexed.setColorTable({qRgb(9, 9, 200), qRgb(200, 9, 9)});
        indexed.fill(0);
        indexed.setPixel(5, 5, 1);
        const auto scene = [&](Canvas &canvas) {
            canvas.setBrushColor(kPageWhite);
            canvas.setPenColor(kPageWhite);
            // This covers the whole scene, because plain starts with uninitialised pixels and the
            // sampled area with blue ones; any pixel left undrawn would make the two differ.
            canvas.rectangle(0, 0, size.width(), size.height());
            canvas.setBrushColor(kRed);
            canvas.setPenColor(kBlack);
            canvas.setPenWidth(4);
            canvas.rectangle(20, 20, 200, 90);
            canvas.rectangle(20, 20, 120, 90);
            canvas.setPenWidth(3);
            canvas.ellipse(220, 30, 300, 100);
            canvas.moveTo(300, 10);
            canvas.lineTo(410, 120);
            canvas.lineTo(410, 200);
            canvas.setFont(QStringLiteral("Arial"), 24, false);
            canvas.setBrushColor(kGreen);
            canvas.textOut(30, 40, QStringLiteral("Штукатурка, Кладка"));
            // The same text again, its cell against the black border at x 200.
            canvas.setBrushColor(kPageWhite);
            canvas.textOut(201, 100, QStringLiteral("Штукатурка, Кладка"));
            canvas.textOut(10, 140, QStringLiteral("Минеральная вата ²"));
            canvas.setFont(QStringLiteral("Arial"), 60, true); // beyond Qt's glyph cache
            // Starts 40 pixels left of the scene, so the text is also cut off at the edge.
            canvas.textOut(-40, 170, QStringLiteral("Дом Жук"));
            {
                // Coordinates inside the window count from (250, 150). The box drawn in it runs
                // past the left, right and bottom edges, so clipping must agree even though only
                // some of the pixels are drawn.
                const std::unique_ptr<Canvas> window = canvas.window(QRect(250, 150, 120, 60));
                window->setFont(QStringLiteral("Arial"), 22, true);
                window->setBrushColor(kGreen);
                window->textOut(60, 20, QStringLiteral("Сетка, 0 мм"));
                window->rectangle(-10, 50, 200, 80);
            }
            canvas.draw(330, 220, rgb888);
            canvas.draw(10, 250, indexed);
            // A 30 by 20 picture becomes 60 by 45 here, so the sampled canvas has to combine this
            // stretch with its own.
            canvas.stretchDraw(100, 230, 160, 275, rgb888);
        };
        // The reference is made the long way: the scene is drawn at full size and then stretched
        // into area.
        QImage plain(size, QImage::Format_RGB32);
        {
            ImageCanvas canvas(plain);
            scene(canvas);
        }
        QImage expected(600, 420, QImage::Format_RGB32);
        expected.fill(Qt::blue);
        // Both pictures start out blue, so anything the sampled canvas writes outside area shows
        // up as a difference.
        QImage sampled = expected;
        {
            ImageCanvas canvas(expected);
            canvas.stretchDraw(area.left(), area.top(), area.left() + area.width(), area.top() + area.height(), plain);
        }
        for (int pass = 0; pass < 2; ++pass) { // the second time from the stamps the first one made
            SampledCanvas canvas(sampled, area, size);
            // The canvas reports the unscaled size, so the same scene with the same coordinates
            // serves both kinds of canvas.
            QCOMPARE(canvas.width(), size.width());
            QCOMPARE(canvas.height(), size.height());
            scene(canvas);
        }
        // Compared pixel by pixel over the whole picture, surroundings included, so that a failure
        // names the first differing position.
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (sampled.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("first difference at (%1, %2)").arg(x).arg(y)));
            }
        }
    }
};

// Fonts and their metrics need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
