// The cross-section diagram: band edges, ring centres, palette order, labels and refusals,
// checked on the rendered picture.
#include "core/model/Errors.h"
#include "core/model/WallLine.h"
#include "core/render/ImageCanvas.h"
#include "core/report/SectionDiagram.h"

#include <QTest>

#include "support/SheetReferences.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

using Bands = QList<QPair<int, int>>; // [left, right) of each band, as laid out

// The height of a label: the diagram's font, 22 points bold.
int LabelHeight()
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    ImageCanvas canvas(scratch);
    canvas.setFont(QStringLiteral("Arial"), 22, true);
    return canvas.textHeight();
}

// The first column from the left in rows top .. bottom - 1 that is not the background.
int FirstInk(const QImage &picture, int top, int bottom, ColorValue background)
{
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (picture.pixel(x, y) != RgbFromValue(background))
                return x;
        }
    }
    return -1;
}

} // namespace

class SectionDiagramTest : public QObject
{
    Q_OBJECT

private slots:
    void bandsAndRings_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("scaleBasis");
        QTest::addColumn<Bands>("bands");
        QTest::newRow("120, 300, 80 mm with a work line between: 1 px per mm, shifted 80")
            << Texts({"Кирпич, 120 мм", "Работа: Кладка", "Утеплитель, 300 мм", "Штукатурка, 80 мм"}) << 500
            << Bands{{1090, 1210}, {1230, 1530}, {1550, 1630}};
        QTest::newRow("3 and 997 mm at 0.5 px per mm: halves round up")
            << Texts({"Плёнка, 3 мм", "Газобетон, 997 мм"}) << 1000 << Bands{{1130, 1132}, {1152, 1651}};
        QTest::newRow("zero, empty and too thin to show: 1 pixel each")
            << Texts({"A, 0 мм", "B, мм", "C, 0.4 мм"}) << 1000 << Bands{{1110, 1111}, {1131, 1132}, {1152, 1153}};
        QTest::newRow("commas in the name: split at the last one")
            << Texts({"Кирпич, М100, 250 мм"}) << 500 << Bands{{1150, 1400}};
        // Only a negative thickness typed into the calculator gives a total below zero. Its
        // basis is drawn as 1 (500 px per mm), not as a negative scale: 0.2 mm gives 100 px,
        // -100 mm the narrowest band.
        QTest::newRow("negative basis: drawn at the scale of basis 1")
            << Texts({"A, 0.2 мм", "B, -100 мм"}) << -100 << Bands{{1130, 1230}, {1250, 1251}};
        QTest::newRow("\"Работа:\" inside a material name makes a work line")
            << Texts({"Плита Работа: с пазом, 100 мм", "Газобетон, 500 мм"}) << 500 << Bands{{1130, 1630}};
    }
    void bandsAndRings()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, scaleBasis);
        QFETCH(Bands, bands);
        const SectionDiagram diagram = RenderSectionDiagram(ReadWallSection(lines), kPageWhite, scaleBasis);
        QCOMPARE(diagram.size(), QSize(1700, 500));
        const int h = LabelHeight();
        const QRgb white = RgbFromValue(kPageWhite);
        const QRgb black = RgbFromValue(kBlack);
        for (int i = 0; i < bands.size(); ++i) {
            const auto [left, right] = bands.at(i);
            const QRgb color = RgbFromValue(LayerPalette[static_cast<size_t>(i)]);
            // Row 5 lies above every label, leader and ring. The band's own 3-pixel outline
            // widens it by one pixel on each side.
            QCOMPARE(diagram.pixel(left - 2, 5), white);
            QCOMPARE(diagram.pixel(left - 1, 5), color);
            QCOMPARE(diagram.pixel(right, 5), color);
            QCOMPARE(diagram.pixel(right + 1, 5), white);
            QCOMPARE(diagram.pixel((left + right) / 2, 499), color); // full height

            // The ring: centred at the band's middle, one label height plus 10 lower per layer;
            // the leader line runs into it from the left.
            const int cx = left + (right - left) / 2;
            const int cy = 10 + h + i * (h + 10);
            QCOMPARE(diagram.pixel(cx, cy), white);
            QCOMPARE(diagram.pixel(cx - 1, cy - 1), white);
            for (const QPoint edge : {QPoint(cx - 10, cy), QPoint(cx + 9, cy), QPoint(cx, cy - 10), QPoint(cx, cy + 9)})
                QVERIFY2(diagram.pixel(edge) == black,
                         qPrintable(QStringLiteral("ring %1 at %2,%3").arg(i).arg(edge.x()).arg(edge.y())));
            QCOMPARE(diagram.pixel(cx - 15, cy), black);
            QCOMPARE(diagram.pixel(46, cy), black);
            QCOMPARE(diagram.pixel(44, cy), white);
        }
    }

    void palette_inOrderThenTheLastEntryFromThe21stLayer()
    {
        QStringList lines;
        for (int i = 0; i < 23; ++i)
            lines.append(QStringLiteral("Слой %1, 0 мм").arg(i + 1));
        const SectionDiagram diagram = RenderSectionDiagram(ReadWallSection(lines), kPageWhite, 1);
        // 1-pixel bands 21 pixels apart, the first at 1170 - 20 x 23.
        for (int i = 0; i < 23; ++i) {
            const ColorValue expected = LayerPalette[static_cast<size_t>(std::min(i, 19))];
            QCOMPARE(diagram.pixel(710 + 21 * i, 5), RgbFromValue(expected));
            QCOMPARE(LayerColor(i), expected);
        }
        QCOMPARE(LayerPalette.front(), ColorValue(9886719));
        QCOMPARE(LayerPalette[9], ColorValue(16764006));
        QCOMPARE(LayerPalette.back(), kCompareGrey);
    }

    void label_keepsItsSpaces()
    {
        // The label is the text before the last comma, untrimmed: leading spaces push the
        // letters right by their width.
        const SectionDiagram trimmed =
            RenderSectionDiagram(ReadWallSection({QStringLiteral("Кирпич, 100 мм")}), kPageWhite, 100);
        const SectionDiagram spaced =
            RenderSectionDiagram(ReadWallSection({QStringLiteral("   Кирпич  , 100 мм")}), kPageWhite, 100);
        QImage scratch(1, 1, QImage::Format_RGB32);
        ImageCanvas canvas(scratch);
        canvas.setFont(QStringLiteral("Arial"), 22, true);
        const int bottom = 10 + LabelHeight() - 1; // the leader line's top row
        QCOMPARE(FirstInk(spaced, 10, bottom, kPageWhite) - FirstInk(trimmed, 10, bottom, kPageWhite),
                 canvas.textWidth(QStringLiteral("   ")));
    }

    void nothingButBackground_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<ColorValue>("background");
        QTest::newRow("empty wall, white") << QStringList() << kPageWhite;
        QTest::newRow("work lines only, grey") << Texts({"Работа: Кладка", "Работа: Штукатурка"}) << kCompareGrey;
    }
    void nothingButBackground()
    {
        QFETCH(QStringList, lines);
        QFETCH(ColorValue, background);
        QImage expected(1700, 500, QImage::Format_RGB32);
        expected.fill(RgbFromValue(background));
        QCOMPARE(RenderSectionDiagram(ReadWallSection(lines), background, 1), expected);
    }

    void unreadableLine_throwsTheReadingError_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("no comma") << Texts({"Кирпич, 100 мм", "Кирпич 100 мм"}) << QStringLiteral("Range check error");
        QTest::newRow("thickness not a number")
            << Texts({"Кирпич, сто мм"}) << QStringLiteral("'сто' is not a valid floating point value");
    }
    void unreadableLine_throwsTheReadingError()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        try {
            RenderSectionDiagram(ReadWallSection(lines), kPageWhite, 100);
            QFAIL("no error");
        } catch (const WallError &error) {
            QCOMPARE(error.message(), message);
        }
    }
};

QTEST_MAIN(SectionDiagramTest)
#include "tst_sectiondiagram.moc"
