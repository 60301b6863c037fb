#include "core/report/MoistureDiagram.h"
#include "core/report/SectionDiagram.h"

#include <QTest>

using namespace wallcalc;

namespace
{

MoistureCheck Check(double outerMu)
{
    // Drywall, wool and a board outside, inside first: a tight board makes the wool condense.
    QList<MoistureLayer> layers;
    const double figures[][3] = {{0.0125, 0.21, 0.075}, {0.1, 0.038, 0.3}, {0.012, 0.13, outerMu}};
    for (int i = 0; i < 3; ++i)
        layers.append(MoistureLayer{QStringLiteral("слой"), i, i, figures[i][0], figures[i][1], figures[i][2]});
    return CheckMoisture(layers, MoistureClimate());
}

int Count(const QImage &picture, ColorValue color)
{
    const QRgb rgb = RgbFromValue(color);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    }
    return count;
}

} // namespace

class MoistureDiagramTest : public QObject
{
    Q_OBJECT

private slots:
    void bandsInTheirColours_widthsFollowThickness_planeMarked()
    {
        const MoistureCheck wet = Check(0.0069);
        const MoistureCheck dry = Check(3.0);
        QCOMPARE(wet.verdict, MoistureVerdict::TooMuch);
        QCOMPARE(dry.verdict, MoistureVerdict::NoCondensation);
        const QImage picture = MoistureDiagramPicture(wet, QSize(900, 500));
        QCOMPARE(picture.size(), QSize(900, 500));
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        // Along a row through the middle of the plot, the bands in order, as wide as the layers
        // are thick (12.5 : 100 : 12 of the plot's width, give or take the lines across them).
        const int y = 250;
        QList<int> run(3, 0);
        for (int x = 0; x < picture.width(); ++x) {
            for (int layer = 0; layer < 3; ++layer)
                run[layer] += (picture.pixel(x, y) & 0xFFFFFF) == (RgbFromValue(LayerColor(layer)) & 0xFFFFFF);
        }
        QVERIFY2(run[1] > 6 * run[0] && run[1] > 6 * run[2] && run[0] > 20 && run[2] > 20,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(run[0]).arg(run[1]).arg(run[2])));
        // The condensation bar: beyond the legend's sample, only where water condenses.
        const int purpleWet = Count(picture, kCondensationColor);
        const int purpleDry = Count(MoistureDiagramPicture(dry, QSize(900, 500)), kCondensationColor);
        QVERIFY2(purpleWet > purpleDry + 4 * 300, qPrintable(QStringLiteral("%1 %2").arg(purpleWet).arg(purpleDry)));
        QVERIFY(Count(picture, kTemperatureColor) > 500);
        QVERIFY(Count(picture, kSaturationColor) > 500);
    }

    void noCheck_showsItsReasonOnWhite()
    {
        MoistureCheck none;
        none.reason = QStringLiteral("Не задана паропроницаемость μ: «Кирпич»");
        const QImage picture = MoistureDiagramPicture(none, QSize(600, 300));
        QCOMPARE(Count(picture, kCondensationColor), 0);
        QCOMPARE(Count(picture, LayerColor(0)), 0);
        QVERIFY(Count(picture, 0xFFFFFF) > 600 * 300 * 9 / 10);
        QVERIFY(Count(picture, 0xFFFFFF) < 600 * 300); // the text is there
    }
};

QTEST_MAIN(MoistureDiagramTest)
#include "tst_moisturediagram.moc"
