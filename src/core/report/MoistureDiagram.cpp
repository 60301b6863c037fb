/*
 * Draws a finished moisture check onto a canvas, or into a new picture through the same routine.
 * Temperatures and pressures come from the check, and the saturation pressure is recomputed
 * between interfaces to show its curve. The canvas is cleared and the font set first, because the
 * margins are measured from text; the scales are then fitted to the interfaces' values and kept in
 * one Plot, so bands, grid, curves and marks line up. Later steps paint over earlier ones: bands,
 * grid, layer edges, curves, condensation planes, then legend and captions. Pen, brush and font
 * are shared canvas state, so the order of the calls that set them matters.
 */
#include "core/report/MoistureDiagram.h"

#include "core/render/ImageCanvas.h"
#include "core/report/ChartScale.h"
#include "core/report/SectionDiagram.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace wallcalc
{

namespace
{

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kGrid = 0xC8C8C8;
constexpr int kSamplesPerLayer = 12; // p_sat is curved within a layer

// The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and gives the source text back.
QString Translated(const char *text)
{
    return QCoreApplication::translate("MoistureDiagram", text);
}

int Rounded(double value)
{
    // Clamped first because a value beyond the range of the result has no defined conversion; 1e8
    // fits a 32-bit int.
    return static_cast<int>(std::lround(std::clamp(value, -1e8, 1e8)));
}

// Maps metres, Pa and °C to pixels. Rows grow downwards, so both vertical scales subtract from
// bottom. thickness, pressureTop and warmest - coldest are divisors and must not be zero.
struct Plot final {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double thickness = 1; // m, the whole wall
    double pressureTop = 1;
    double coldest = 0;
    double warmest = 1;

    // With left 50, right 250 and a 0.4 m wall, 0.1 m falls on column 50 + 200 * 0.1 / 0.4 = 100.
    int X(double metres) const { return Rounded(left + (right - left) * metres / thickness); }
    int PressureY(double pressure) const { return Rounded(bottom - (bottom - top) * pressure / pressureTop); }
    int TemperatureY(double temperature) const
    {
        return Rounded(bottom - (bottom - top) * (temperature - coldest) / (warmest - coldest));
    }
};

void Line(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

// Leaves the brush at the background colour, so a filled shape drawn afterwards has to set its
// own.
void Text(Canvas &canvas, int x, int y, const QString &text, ColorValue background = kWhite)
{
    canvas.setBrushColor(background);
    canvas.textOut(x, y, text);
}

void DrawReason(Canvas &canvas, const QString &reason)
{
    const int w = canvas.textWidth(reason);
    Text(canvas, (canvas.width() - w) / 2, (canvas.height() - canvas.textHeight()) / 2, reason);
}

} // namespace

void DrawMoistureDiagram(Canvas &canvas, const MoistureCheck &check, int fontPoints)
{
    canvas.setPenWidth(1);
    // A white pen as well as a white brush, so the clearing rectangle shows no outline.
    canvas.setPenColor(kWhite);
    canvas.setBrushColor(kWhite);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    canvas.setFont(SheetFontFamily(), fontPoints, false, kBlack);
    if (!check.possible) {
        DrawReason(canvas, check.reason);
        return;
    }
    const int line = canvas.textHeight();
    const QList<MoistureInterface> &faces = check.interfaces;

    Plot plot;
    plot.left = canvas.textWidth(QStringLiteral("00000")) + 12;
    plot.right = canvas.width() - canvas.textWidth(QStringLiteral("-00")) - 14;
    plot.top = 2 * line + 10;
    plot.bottom = canvas.height() - 2 * line - 10;
    if (plot.right - plot.left < 20 || plot.bottom - plot.top < 20)
        return; // too small to show anything
    double total = 0;
    // Magnitudes are summed here, in the bands and in the interface positions alike, so the three
    // agree even for a negative thickness.
    for (const MoistureLayer &layer : check.layers)
        total += std::abs(layer.metres);
    // A wall of no thickness gets 1 m to keep X() from dividing by zero; the caption still prints
    // the real total.
    plot.thickness = total > 0 ? total : 1;
    double highest = 0;
    // A possible check must have at least one interface, since first() needs a non-empty list.
    plot.coldest = faces.first().temperature;
    plot.warmest = faces.first().temperature;
    for (const MoistureInterface &face : faces) {
        highest = std::max({highest, face.saturation, face.pressure});
        plot.coldest = std::min(plot.coldest, face.temperature);
        plot.warmest = std::max(plot.warmest, face.temperature);
    }
    const double pressureStep = NiceStep(highest, 6);
    // Leaves 5 % of headroom, then rounds up to a whole step: with a step of 500, a highest value
    // of 2340 gives 2457 and so a top of 2500.
    plot.pressureTop = std::ceil(highest * 1.05 / pressureStep) * pressureStep;
    // The floor of 1 degree keeps the step above zero when the whole wall has one temperature.
    const double temperatureStep = NiceStep(std::max(plot.warmest - plot.coldest, 1.0), 6);
    // The range widens outwards to whole steps: with a step of 5, -12.3 to 18.6 becomes -15 to 20.
    plot.coldest = std::floor(plot.coldest / temperatureStep) * temperatureStep;
    plot.warmest = std::ceil(plot.warmest / temperatureStep) * temperatureStep;
    // Equal temperatures lying exactly on a step leave both ends the same, which would make
    // TemperatureY() divide by zero.
    if (plot.warmest <= plot.coldest)
        plot.warmest = plot.coldest + temperatureStep;

    // The layers, inside on the left.
    std::vector<int> edges{plot.left};
    double at = 0;
    for (const MoistureLayer &layer : check.layers) {
        at += std::abs(layer.metres);
        const ColorValue color = LayerColor(layer.colour);
        canvas.setPenColor(color);
        canvas.setBrushColor(color);
        // Taken from the running sum, not from a rounded width, so rounding errors don't add up
        // from layer to layer. A layer thinner than a pixel may get no band, but its edge is still
        // recorded.
        const int x2 = plot.X(at);
        if (x2 > edges.back())
            canvas.rectangle(edges.back(), plot.top, x2, plot.bottom);
        edges.push_back(x2);
    }

    // Pressure grid and scale on the left, temperature scale on the right.
    canvas.setPenColor(kGrid);
    // The half step of slack keeps the top line despite rounding in the repeated addition: with a
    // step of 500 and a top of 2500 the limit is 2750, so 2500 is drawn and 3000 is not.
    for (double p = 0; p <= plot.pressureTop + pressureStep / 2; p += pressureStep) {
        const int y = plot.PressureY(p);
        canvas.setPenColor(kGrid);
        Line(canvas, plot.left, y, plot.right, y);
        const QString label = QString::number(p, 'f', 0);
        Text(canvas, plot.left - 6 - canvas.textWidth(label), y - line / 2, label);
    }
    for (double t = plot.coldest; t <= plot.warmest + temperatureStep / 2; t += temperatureStep) {
        const int y = plot.TemperatureY(t);
        canvas.setPenColor(kTemperatureColor);
        Line(canvas, plot.right, y, plot.right + 5, y);
        canvas.setFont(SheetFontFamily(), fontPoints, false, kTemperatureColor);
        // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0".
        Text(canvas, plot.right + 7, y - line / 2, QString::number(t + 0.0, 'f', 0));
        canvas.setFont(SheetFontFamily(), fontPoints, false, kBlack);
    }
    canvas.setPenColor(kBlack);
    for (const int x : edges)
        Line(canvas, x, plot.top, x, plot.bottom);
    Line(canvas, plot.left, plot.bottom, plot.right + 1, plot.bottom);
    Line(canvas, plot.left, plot.top, plot.right + 1, plot.top);

    // Positions of the interfaces along the wall.
    std::vector<double> position{0};
    // Entry k is the distance from the inside face to interface k: layers of 0.02, 0.4 and 0.1 m
    // give 0, 0.02, 0.42 and 0.52. The curves index this by interface, so there may be at most one
    // more interface than layers.
    for (const MoistureLayer &layer : check.layers)
        position.push_back(position.back() + std::abs(layer.metres));

    canvas.setPenWidth(2);
    // Saturation pressure, curved within each layer.
    canvas.setPenColor(kSaturationColor);
    canvas.moveTo(plot.X(0), plot.PressureY(faces.first().saturation));
    for (qsizetype j = 0; j + 1 < faces.size(); ++j) {
        const auto k = static_cast<size_t>(j);
        for (int s = 1; s <= kSamplesPerLayer; ++s) {
            const double f = double(s) / kSamplesPerLayer;
            // Temperature is linear within a layer, so halfway between 20 and 0 °C it is 10 °C.
            // The last sample has f = 1 and lands on the next interface, where the following
            // layer's curve carries on.
            const double t = faces[j].temperature + (faces[j + 1].temperature - faces[j].temperature) * f;
            canvas.lineTo(plot.X(position[k] + (position[k + 1] - position[k]) * f),
                          plot.PressureY(SaturationPressure(t)));
        }
    }
    // Temperature and vapour pressure: straight within each layer.
    canvas.setPenColor(kTemperatureColor);
    canvas.moveTo(plot.X(0), plot.TemperatureY(faces.first().temperature));
    for (qsizetype k = 1; k < faces.size(); ++k)
        canvas.lineTo(plot.X(position[static_cast<size_t>(k)]), plot.TemperatureY(faces[k].temperature));
    canvas.setPenColor(kPressureColor);
    canvas.moveTo(plot.X(0), plot.PressureY(faces.first().pressure));
    for (qsizetype k = 1; k < faces.size(); ++k)
        canvas.lineTo(plot.X(position[static_cast<size_t>(k)]), plot.PressureY(faces[k].pressure));

    // Condensation planes.
    canvas.setPenColor(kCondensationColor);
    canvas.setPenWidth(4);
    for (qsizetype k = 0; k < faces.size(); ++k) {
        if (!faces[k].condensation)
            continue;
        const int x = plot.X(position[static_cast<size_t>(k)]);
        Line(canvas, x, plot.top, x, plot.bottom);
        canvas.setBrushColor(kCondensationColor);
        const int y = plot.PressureY(faces[k].pressure);
        canvas.ellipse(x - 5, y - 5, x + 6, y + 6);
    }
    canvas.setPenWidth(1);

    // The legend above, the sides below.
    int x = plot.left;
    const int legendY = 4;
    const struct {
        ColorValue color;
        const char *text;
    } legend[] = {
        {kTemperatureColor, QT_TRANSLATE_NOOP("MoistureDiagram", "θ, °C")},
        {kSaturationColor, QT_TRANSLATE_NOOP("MoistureDiagram", "pнас, Па")},
        {kPressureColor, QT_TRANSLATE_NOOP("MoistureDiagram", "p, Па")},
        {kCondensationColor, QT_TRANSLATE_NOOP("MoistureDiagram", "конденсация")},
    };
    for (const auto &entry : legend) {
        canvas.setPenColor(entry.color);
        canvas.setPenWidth(entry.color == kCondensationColor ? 4 : 2);
        Line(canvas, x, legendY + line / 2, x + 22, legendY + line / 2);
        canvas.setPenWidth(1);
        const QString text = Translated(entry.text);
        Text(canvas, x + 28, legendY, text);
        x += 28 + canvas.textWidth(text) + 18;
    }
    const QString inside = Translated(QT_TRANSLATE_NOOP("MoistureDiagram", "внутри"));
    const QString outside = Translated(QT_TRANSLATE_NOOP("MoistureDiagram", "снаружи"));
    const int belowY = plot.bottom + 6;
    Text(canvas, plot.left, belowY, inside);
    Text(canvas, plot.right - canvas.textWidth(outside), belowY, outside);
    // Rounded to tenths of a millimetre: 0.3125 m becomes 3125 tenths and prints as 312.5.
    const QString thickness = Translated(QT_TRANSLATE_NOOP("MoistureDiagram", "толщина %1 мм"))
                                  .arg(QString::number(std::round(total * 10000.0) / 10.0, 'f', 1));
    Text(canvas, (plot.left + plot.right - canvas.textWidth(thickness)) / 2, belowY, thickness);
}

QImage MoistureDiagramPicture(const MoistureCheck &check, QSize size, int fontPoints)
{
    // An empty size would give a null image with nothing to paint on, so the picture is at least 1
    // by 1. Its pixels start uninitialised; the clearing rectangle gives them their first values.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    ImageCanvas canvas(picture);
    DrawMoistureDiagram(canvas, check, fontPoints);
    return picture;
}

} // namespace wallcalc
