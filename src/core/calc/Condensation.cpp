/*
 * Checks whether vapour condenses inside a wall in the cold period and whether it dries out again.
 * Wall lines become layers, ordered from the inside; each interface gets a temperature from the
 * thermal resistances and from that a saturation pressure. The real vapour pressure is the lower
 * convex hull of these points over the vapour resistance Z, and each bend of the hull at a
 * saturation point is a condensation plane. The mass gathered there is compared with what the
 * drying period can remove, which gives the verdict; the remaining functions turn the result into
 * tables and texts.
 */
#include "core/calc/Condensation.h"

#include "core/calc/LineTerms.h"
#include "core/calc/SurfaceResistance.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wallcalc
{

namespace
{

constexpr double kNoFlow = 1e-9; // мг/(м²·ч): a smaller condensation rate is none
// Compared with ">", so exactly 1.0 is still judged by whether it dries.
constexpr double kTooMuch = 1.0; // kg/m²

// A point of the vapour pressure diagram.
struct Point final {
    // Vapour resistance summed from the inside surface.
    double z = 0;
    double p = 0;
    int interface = -1; // the interface k whose p_sat it is; -1 for the air on either side
};

// The lower convex hull of points sorted by z, where of points sharing a z only the lowest
// counts (the first of equals).
std::vector<Point> LowerHull(const std::vector<Point> &sorted)
{
    // Points with equal z come from layers without thickness. Leaving one per z keeps the slopes
    // of the hull free of division by zero.
    std::vector<Point> lowest;
    lowest.reserve(sorted.size());
    for (const Point &point : sorted) {
        if (lowest.empty() || lowest.back().z != point.z)
            lowest.push_back(point);
        else if (point.p < lowest.back().p)
            lowest.back() = point;
    }
    std::vector<Point> hull;
    hull.reserve(lowest.size());
    for (const Point &point : lowest) {
        while (hull.size() >= 2) {
            const Point &o = hull[hull.size() - 2];
            const Point &a = hull.back();
            // Keep `a` only where the path turns upward (counter-clockwise) at it.
            if ((a.z - o.z) * (point.p - o.p) - (a.p - o.p) * (point.z - o.z) > 0)
                break;
            hull.pop_back();
        }
        hull.push_back(point);
    }
    return hull;
}

// The hull's pressure at z (z within the hull's span).
double HullPressure(const std::vector<Point> &hull, double z)
{
    for (size_t i = 1; i < hull.size(); ++i) {
        // Takes the first segment that reaches z and interpolates linearly; past the last point,
        // or with a single point, the last pressure is returned.
        if (z <= hull[i].z) {
            const Point &a = hull[i - 1];
            const Point &b = hull[i];
            if (b.z == a.z)
                return std::min(a.p, b.p);
            return a.p + (b.p - a.p) * (z - a.z) / (b.z - a.z);
        }
    }
    return hull.back().p;
}

QString Translated(const char *text, bool translated = true)
{
    return translated ? QCoreApplication::translate("Moisture", text) : QString::fromUtf8(text);
}

} // namespace

double SaturationPressure(double temperature)
{
    // Separate constants above and below freezing; both branches give 610.5 Pa at 0 °C, so the
    // curve has no jump.
    if (temperature >= 0)
        return 610.5 * std::exp(17.269 * temperature / (237.3 + temperature));
    return 610.5 * std::exp(21.875 * temperature / (265.5 + temperature));
}

double DewPoint(double pressure)
{
    // The inverse of SaturationPressure: l = a·t / (b + t) solved for t is b·l / (a - l). The
    // branch is picked by the pressure at 0 °C. The pressure must be above zero for the logarithm.
    const double l = std::log(pressure / 610.5);
    if (pressure >= 610.5)
        return 237.3 * l / (17.269 - l);
    return 265.5 * l / (21.875 - l);
}

bool MoistureCheck::passes() const
{
    return possible && (verdict == MoistureVerdict::NoCondensation || verdict == MoistureVerdict::Dries);
}

// Layers must run from the inside out and each must have μ above 0, because it is a divisor;
// CheckWallMoisture sees to both.
MoistureCheck CheckMoisture(const QList<MoistureLayer> &insideFirst, const MoistureClimate &climate)
{
    MoistureCheck check;
    check.possible = true;
    check.layers = insideFirst;
    const qsizetype n = insideFirst.size();

    // Temperatures: the surface terms and every layer with λ > 0.
    std::vector<double> thermal(static_cast<size_t>(n) + 1); // resistance from the inside air to interface k
    // n layers have n + 1 interfaces: 0 is the inside surface, n the outside one.
    std::vector<double> z(static_cast<size_t>(n) + 1);
    thermal[0] = kInnerSurfaceResistance;
    z[0] = 0;
    for (qsizetype j = 0; j < n; ++j) {
        const MoistureLayer &layer = insideFirst[j];
        const auto k = static_cast<size_t>(j);
        // A layer without λ adds no thermal resistance but still counts for vapour. For 0.5 m with
        // λ 0.5 and μ 0.1, thermal grows by 1 and z by 5.
        thermal[k + 1] = thermal[k] + (layer.lambda > 0 ? layer.metres / layer.lambda : 0.0);
        z[k + 1] = z[k] + layer.metres / layer.mu;
    }
    check.resistance = thermal[static_cast<size_t>(n)] + kOuterSurfaceResistance;
    check.totalZ = z[static_cast<size_t>(n)];

    const double ti = climate.insideTemperature;
    const double te = climate.outsideTemperature;
    // Humidity is a fraction of 1, not a percentage.
    const double pi = climate.insideHumidity * SaturationPressure(ti);
    const double pe = climate.outsideHumidity * SaturationPressure(te);

    check.interfaces.resize(n + 1);
    std::vector<Point> points;
    points.reserve(static_cast<size_t>(n) + 1);
    points.push_back(Point{0, pi, -1});
    for (qsizetype k = 0; k <= n; ++k) {
        MoistureInterface &face = check.interfaces[k];
        face.z = z[static_cast<size_t>(k)];
        // Temperature falls in proportion to the resistance passed: from 20 to -20 °C over a total
        // of 4, an interface at 1 has 20 - 40 · 1/4 = 10 °C.
        face.temperature = ti - (ti - te) * thermal[static_cast<size_t>(k)] / check.resistance;
        face.saturation = SaturationPressure(face.temperature);
        // Only inner interfaces bring their saturation pressure; the two surfaces carry the
        // pressure of the air, so no condensation plane is looked for on them.
        if (k > 0 && k < n)
            points.push_back(Point{face.z, face.saturation, static_cast<int>(k)});
    }
    points.push_back(Point{check.totalZ, pe, -1});
    // Z grows with every layer; only a negative thickness could put the points out of order.
    std::stable_sort(points.begin(), points.end(), [](const Point &a, const Point &b) { return a.z < b.z; });
    const std::vector<Point> hull = LowerHull(points);

    for (qsizetype k = 0; k <= n; ++k)
        check.interfaces[k].pressure = HullPressure(hull, check.interfaces[k].z);
    // The hull keeps only the lowest point at a shared z, which can differ from the air's pressure
    // when an outer layer has no thickness. The ends are therefore set back to the air values.
    check.interfaces.first().pressure = pi;
    check.interfaces.last().pressure = pe;

    // Condensation planes: where the hull bends at a p_sat point.
    double firstZ = 0;
    double lastZ = 0;
    double flow = 0;
    bool condenses = false;
    for (size_t i = 1; i + 1 < hull.size(); ++i) {
        const Point &prev = hull[i - 1];
        const Point &c = hull[i];
        const Point &next = hull[i + 1];
        if (c.interface < 0)
            continue;
        // Vapour arriving from the inside less vapour leaving outward, each a pressure drop over
        // its Z. From 1400 at 0 to 600 at 1 and 200 at 3: 800/1 - 400/2 = 600 stays at the plane.
        const double g = (prev.p - c.p) / (c.z - prev.z) - (c.p - next.p) / (next.z - c.z);
        // Written as a negation so that a NaN is skipped as well.
        if (!(g > kNoFlow))
            continue;
        MoistureInterface &face = check.interfaces[c.interface];
        face.condensation = true;
        face.flow = g;
        // Milligrams to grams, for one interface; the total below is divided by 1e6 and so is in
        // kilograms.
        face.condensate = g * climate.condensationHours / 1000.0;
        if (!condenses)
            firstZ = c.z;
        // Hull points come in rising z, so the first and last hits bound the wet zone used for
        // drying.
        lastZ = c.z;
        condenses = true;
        flow += g;
    }

    check.dewPoint = DewPoint(pi);
    // Set before the early return, since a cold inside surface is a risk even when nothing
    // condenses within the wall.
    check.mouldRisk = check.interfaces.first().temperature < check.dewPoint;
    if (!condenses) {
        check.verdict = MoistureVerdict::NoCondensation;
        return check;
    }
    check.condensedMass = flow * climate.condensationHours / 1e6;
    const double plane = SaturationPressure(climate.dryingTemperature);
    // While drying, the planes are taken as saturated at the drying temperature and the air on
    // both sides as having the same lower humidity, so one pressure drop serves both directions.
    const double drop = plane - climate.dryingHumidity * plane;
    // Moisture leaves inward from the first plane and outward from the last. With a drop of 200,
    // firstZ 2 and 4 left outside: 100 + 50 = 150. Neither divisor is zero: a plane is an inner
    // hull point, and z strictly rises along the hull.
    const double dryingFlow = drop / firstZ + drop / (check.totalZ - lastZ);
    check.evaporatedMass = dryingFlow * climate.dryingHours / 1e6;
    // The limit is tested first: a wall above it is TooMuch even if it would dry. Equal masses
    // count as drying.
    if (check.condensedMass > kTooMuch)
        check.verdict = MoistureVerdict::TooMuch;
    else if (check.evaporatedMass >= check.condensedMass)
        check.verdict = MoistureVerdict::Dries;
    else
        check.verdict = MoistureVerdict::Accumulates;
    return check;
}

MoistureLayer MoistureLayerOf(const LineTerms &terms)
{
    MoistureLayer layer;
    layer.name = terms.name;
    // Millimetres to metres.
    layer.metres = terms.typedThickness / 1000.0;
    layer.lambda = static_cast<double>(terms.figures.lambda);
    try {
        layer.mu = ParseNumber(terms.material->mu);
    } catch (const WallError &) {
        layer.mu = 0; // not a number: as good as not given
    }
    // The negated test turns negative values and NaN into 0 too, so 0 is the single mark for "no
    // usable μ".
    if (!(layer.mu > 0))
        layer.mu = 0;
    return layer;
}

MoistureCheck CheckWallMoisture(const QStringList &lines, const Catalogues &catalogues, const MoistureClimate &climate,
                                bool outsideFirst)
{
    QList<MoistureLayer> layers;
    QString missing;
    bool anyMissing = false;
    int colour = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const LineTerms terms = ReadLineTerms(lines[i], catalogues);
        if (terms.work)
            continue;
        MoistureLayer layer = MoistureLayerOf(terms);
        layer.line = i;
        // `line` counts every wall line, `colour` only material layers: for material, work,
        // material the lines are 0 and 2, the colours 0 and 1.
        layer.colour = colour++;
        // Only the first such layer in typed order is named in the message.
        if (!(layer.mu > 0) && !anyMissing) {
            anyMissing = true;
            missing = terms.name;
        }
        layers.append(layer);
    }
    MoistureCheck check;
    if (layers.isEmpty()) {
        check.reason = NoMaterialLayerText();
        return check;
    }
    // Returning here keeps a μ of 0 from becoming a divisor in CheckMoisture.
    if (anyMissing) {
        check.reason = MissingMuText(missing);
        check.missing = missing;
        return check;
    }
    // Line and colour were given before the reversal, so they still refer to the typed order.
    if (outsideFirst)
        std::reverse(layers.begin(), layers.end());
    return CheckMoisture(layers, climate);
}

QString MoistureNameTitle(bool translated)
{
    return Translated(QT_TRANSLATE_NOOP("Moisture", "Граница"), translated);
}

QList<FigureColumn> MoistureColumns(bool translated)
{
    const auto text = [translated](const char *source) { return Translated(source, translated); };
    return {{QStringLiteral("Z"), text(QT_TRANSLATE_NOOP("Moisture", "м²·ч·Па/мг"))},
            {QStringLiteral("θ"), QStringLiteral("°C")},
            {text(QT_TRANSLATE_NOOP("Moisture", "pнас")), text(QT_TRANSLATE_NOOP("Moisture", "Па"))},
            {QStringLiteral("p"), text(QT_TRANSLATE_NOOP("Moisture", "Па"))},
            {text(QT_TRANSLATE_NOOP("Moisture", "Конденсат")), text(QT_TRANSLATE_NOOP("Moisture", "г/м²"))}};
}

QList<FigureRow> MoistureRows(const MoistureCheck &check)
{
    QList<FigureRow> rows;
    for (qsizetype k = 0; k < check.interfaces.size(); ++k) {
        const MoistureInterface &face = check.interfaces[k];
        // The five values must keep the order of MoistureColumns. A wall of n layers gives n + 1
        // rows, numbered from 0 at the inside.
        rows.append(
            FigureRow{QString::number(k),
                      {FormatFixed(face.z, 4), FormatFixed(face.temperature, 2), FormatFixed(face.saturation, 1),
                       FormatFixed(face.pressure, 1), FormatFixed(face.condensate, 1)},
                      QString()});
    }
    return rows;
}

QString MoistureVerdictText(MoistureVerdict verdict, bool translated)
{
    switch (verdict) {
    case MoistureVerdict::NoCondensation:
        return Translated(QT_TRANSLATE_NOOP("Moisture", "нет конденсации"), translated);
    case MoistureVerdict::TooMuch:
        return Translated(QT_TRANSLATE_NOOP("Moisture", "конденсата больше 1,0 кг/м²"), translated);
    case MoistureVerdict::Dries:
        return Translated(QT_TRANSLATE_NOOP("Moisture", "влага высыхает"), translated);
    // Leaves the switch for the last return, which thus also ends the function for every path.
    case MoistureVerdict::Accumulates:
        break;
    }
    return Translated(QT_TRANSLATE_NOOP("Moisture", "влага накапливается"), translated);
}

QString MissingMuText(const QString &material, bool translated)
{
    return Translated(QT_TRANSLATE_NOOP("Moisture", "Не задана паропроницаемость μ: «%1»"), translated).arg(material);
}

QString NoMaterialLayerText(bool translated)
{
    return Translated(QT_TRANSLATE_NOOP("Moisture", "В стене нет ни одного слоя материала"), translated);
}

QString MouldRiskText(const MoistureCheck &check)
{
    // Checked first because the interfaces read below are filled only by a completed check.
    if (!check.possible || !check.mouldRisk)
        return {};
    return Translated(QT_TRANSLATE_NOOP("Moisture",
                                        "Риск плесени: внутренняя поверхность (%1 °C) холоднее точки росы (%2 °C)"))
        .arg(FormatFixed(check.interfaces.first().temperature, 1), FormatFixed(check.dewPoint, 1));
}

QString MoistureOutcomeText(const MoistureCheck &check, bool translated)
{
    if (check.possible)
        return MoistureVerdictText(check.verdict, translated);
    // The wording is built anew from `missing` rather than taken from `reason`, so that
    // `translated` can choose the language. An empty `missing` stands for a wall without material
    // layers.
    return check.missing.isEmpty() ? NoMaterialLayerText(translated) : MissingMuText(check.missing, translated);
}

} // namespace wallcalc
