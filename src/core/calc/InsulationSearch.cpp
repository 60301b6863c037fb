#include "core/calc/InsulationSearch.h"

#include "core/calc/LineTerms.h"
#include "core/calc/WallCalculation.h"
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

// A variant as the search weighs it: whole hundredths and ten-thousandths, as the sheet shows.
struct Variant final {
    ShownTotals shown;
    qint64 lifetimeCost = 0; // C_N in hundredths, given prices
    qint64 thickness = 0;
    bool pair = false;
    int first = 0;   // index of the (thicker) board among the offered thicknesses
    int second = -1; // the other board of a pair
};

// Cheaper first (over the years, given prices); of equal cost the thinner wall, then one board
// before two.
bool Better(const Variant &a, const Variant &b)
{
    if (a.lifetimeCost != b.lifetimeCost)
        return a.lifetimeCost < b.lifetimeCost;
    if (a.shown.costWhole != b.shown.costWhole)
        return a.shown.costWhole < b.shown.costWhole;
    if (a.thickness != b.thickness)
        return a.thickness < b.thickness;
    return !a.pair && b.pair;
}

bool CodePointLess(const QString &a, const QString &b)
{
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

QString SignedDifference(double whole)
{
    const QString text = FormatShifted(whole, 2);
    return whole > 0 ? QLatin1Char('+') + text : text;
}

// The wall with the varied line's place taken by `boards`, added up from the totals of the
// lines before it.
ShownTotals Total(const WallTotals &before, std::initializer_list<const LineTerms *> boards,
                  const std::vector<LineTerms> &after, qint64 &thickness)
{
    WallTotals totals = before;
    for (const LineTerms *board : boards)
        AddLineTerms(totals, *board);
    for (const LineTerms &line : after)
        AddLineTerms(totals, line);
    thickness = totals.thickness;
    return ShowTotals(totals);
}

} // namespace

double NormResistance(ThermalZone zone)
{
    return zone == ThermalZone::I ? 4.0 : 3.5;
}

QString TargetText(double target)
{
    QString text = NumberText(target);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> ParseTargetResistance(const QString &text)
{
    const std::optional<double> value = ParseTypedNumber(text);
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

bool MeetsTarget(double resistanceValue, double target)
{
    return resistanceValue >= target;
}

int DefaultVariedLine(const QStringList &lines, const Catalogues &catalogues)
{
    int firstMaterial = -1;
    int insulation = -1;
    float smallest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (IsWorkLine(lines[i]))
            continue;
        if (firstMaterial < 0)
            firstMaterial = i;
        try {
            const float lambda =
                ParseSingle(MaterialNamed(catalogues.materials, SplitMaterialLine(lines[i]).name).lambda);
            if (lambda > 0 && (insulation < 0 || lambda < smallest)) {
                insulation = i;
                smallest = lambda;
            }
        } catch (const WallError &) {
            // A line that does not read is no insulation; the calculation reports it.
        }
    }
    return insulation >= 0 ? insulation : firstMaterial;
}

InsulationSearch SearchInsulation(const QStringList &lines, const Catalogues &catalogues, double target, int variedLine,
                                  const HeatingPrices *heating, const MoistureRule *moisture)
{
    Q_ASSERT(variedLine >= 0 && variedLine < lines.size() && !IsWorkLine(lines[variedLine]));
    const WallCalculation current = CalculateWall(lines, catalogues);
    InsulationSearch search;
    search.variedLine = variedLine;
    search.resistance = current.resistance;
    search.resistanceValue = current.resistanceValue;
    search.cost = current.totalCost;
    search.costValue = current.totalCostValue;
    search.meets = MeetsTarget(current.resistanceValue, target);
    if (heating)
        search.heating = HeatingFor(current.resistanceValue, current.totalCostValue, *heating);

    // Every line read once; the lines before the varied one added up once.
    const NameIndex index(MaterialNames(catalogues.materials));
    WallTotals before;
    std::vector<LineTerms> after;
    // The material layers before and after the varied line, for the moisture rule.
    QList<MoistureLayer> layersBefore;
    QList<MoistureLayer> layersAfter;
    for (int i = 0; i < lines.size(); ++i) {
        LineTerms terms = ReadLineTerms(lines[i], catalogues, &index);
        if (moisture != nullptr && !terms.work && i != variedLine)
            (i < variedLine ? layersBefore : layersAfter).append(MoistureLayerOf(terms));
        if (i < variedLine)
            AddLineTerms(before, terms);
        else if (i > variedLine)
            after.push_back(std::move(terms));
    }
    if (moisture != nullptr) {
        for (const QList<MoistureLayer> *fixed : {&layersBefore, &layersAfter}) {
            for (const MoistureLayer &layer : *fixed) {
                if (!(layer.mu > 0) && search.fixedLayerWithoutMu.isEmpty())
                    search.fixedLayerWithoutMu = layer.name;
            }
        }
    }
    // Whether the wall with `boards` in the varied line's place passes the check; asked only of
    // a variant that would be the best so far, so the rule costs little.
    const auto passes = [&](std::initializer_list<const LineTerms *> boards) {
        QList<MoistureLayer> layers = layersBefore;
        for (const LineTerms *board : boards)
            layers.append(MoistureLayerOf(*board));
        layers.append(layersAfter);
        for (const MoistureLayer &layer : std::as_const(layers)) {
            if (!(layer.mu > 0))
                return false;
        }
        if (moisture->outsideFirst)
            std::reverse(layers.begin(), layers.end());
        return CheckMoisture(layers, moisture->climate).passes();
    };
    const double currentCost = std::round(current.totalCostValue * 100.0); // whole hundredths, exact

    struct Ranked final {
        InsulationChoice choice;
        double costWhole = 0;
        qint64 lifetimeCost = 0;
    };
    std::vector<Ranked> ranked;
    for (const Material &material : catalogues.materials) {
        const QStringList offered = ThicknessOptions(material);
        if (offered.isEmpty())
            continue;
        try {
            if (ParseSingle(material.lambda) <= 0)
                continue;
        } catch (const WallError &) {
            // Whether it insulates cannot be told: its lines fail below with the calculation's message.
        }
        ++search.candidates;
        try {
            std::vector<LineTerms> boards;
            boards.reserve(static_cast<size_t>(offered.size()));
            for (const QString &thickness : offered)
                boards.push_back(ReadLineTerms(MakeMaterialLine(material.name, thickness), catalogues, &index));
            std::optional<Variant> best;
            bool wet = false; // a variant that would have counted failed the moisture rule
            const auto consider = [&](Variant variant, std::initializer_list<const LineTerms *> layers) {
                variant.shown = Total(before, layers, after, variant.thickness);
                if (!MeetsTarget(variant.shown.resistanceWhole / 10000.0, target))
                    return;
                if (heating) {
                    // A variant that meets a target above 0 has an R above 0.
                    const std::optional<HeatingFigures> figures =
                        HeatingFor(static_cast<qint64>(variant.shown.resistanceWhole),
                                   static_cast<qint64>(variant.shown.costWhole), *heating);
                    if (!figures)
                        return;
                    variant.lifetimeCost = figures->lifetimeCostWhole;
                }
                if (best && !Better(variant, *best))
                    return;
                if (moisture != nullptr && !passes(layers)) {
                    wet = true;
                    return;
                }
                best = variant;
            };
            const int count = static_cast<int>(boards.size());
            for (int i = 0; i < count; ++i)
                consider(Variant{.shown = {}, .thickness = 0, .pair = false, .first = i, .second = -1},
                         {&boards[static_cast<size_t>(i)]});
            for (int i = 0; i < count; ++i) {
                for (int j = i; j < count; ++j) {
                    // The thicker board first; of equal ones, the one offered first.
                    const bool swap =
                        boards[static_cast<size_t>(j)].typedThickness > boards[static_cast<size_t>(i)].typedThickness;
                    const int first = swap ? j : i;
                    const int second = swap ? i : j;
                    consider(Variant{.shown = {}, .thickness = 0, .pair = true, .first = first, .second = second},
                             {&boards[static_cast<size_t>(first)], &boards[static_cast<size_t>(second)]});
                }
            }
            if (!best) {
                if (wet && search.fixedLayerWithoutMu.isEmpty())
                    ++search.moistureFailed;
                continue;
            }
            InsulationChoice choice;
            choice.material = material.name;
            choice.pair = best->pair;
            choice.thickness = TrimLow(offered[best->first]);
            choice.lines = {MakeMaterialLine(material.name, offered[best->first])};
            if (best->pair) {
                choice.thickness += QLatin1Char('+') + TrimLow(offered[best->second]);
                choice.lines.append(MakeMaterialLine(material.name, offered[best->second]));
            }
            const ShownFigure resistance = ShiftedFigure(best->shown.resistanceWhole, 4);
            const ShownFigure cost = ShiftedFigure(best->shown.costWhole, 2);
            const ShownFigure mass = ShiftedFigure(best->shown.massWhole, 2);
            choice.resistance = resistance.text;
            choice.resistanceValue = resistance.value;
            choice.cost = cost.text;
            choice.costValue = cost.value;
            choice.mass = mass.text;
            choice.massValue = mass.value;
            choice.costDifference = SignedDifference(best->shown.costWhole - currentCost);
            choice.totalThickness = best->thickness;
            if (heating) {
                choice.heating = HeatingFor(static_cast<qint64>(best->shown.resistanceWhole),
                                            static_cast<qint64>(best->shown.costWhole), *heating);
            }
            ranked.push_back(Ranked{std::move(choice), best->shown.costWhole, best->lifetimeCost});
        } catch (const WallError &) {
            ++search.failed;
            if (search.firstError.isEmpty())
                search.firstError = material.name + QStringLiteral(": ") + CurrentErrorMessage();
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.lifetimeCost != b.lifetimeCost)
            return a.lifetimeCost < b.lifetimeCost;
        if (a.costWhole != b.costWhole)
            return a.costWhole < b.costWhole;
        if (a.choice.totalThickness != b.choice.totalThickness)
            return a.choice.totalThickness < b.choice.totalThickness;
        return CodePointLess(a.choice.material, b.choice.material);
    });
    search.choices.reserve(static_cast<qsizetype>(ranked.size()));
    for (Ranked &entry : ranked)
        search.choices.append(std::move(entry.choice));
    return search;
}

void AddHeating(InsulationSearch &search, const HeatingPrices &prices)
{
    search.heating = HeatingFor(search.resistanceValue, search.costValue, prices);
    for (InsulationChoice &choice : search.choices)
        choice.heating = HeatingFor(choice.resistanceValue, choice.costValue, prices);
}

std::optional<Payback> FirstChoicePayback(const InsulationSearch &search)
{
    if (!search.heating || search.choices.isEmpty() || !search.choices.first().heating)
        return std::nullopt;
    const InsulationChoice &best = search.choices.first();
    return PaybackOf(std::llround(best.costValue * 100.0), best.heating->heatingCostWhole,
                     std::llround(search.costValue * 100.0), search.heating->heatingCostWhole);
}

namespace
{

QString ChoiceHeading(const char *source, bool translated)
{
    return translated ? QCoreApplication::translate("InsulationSearch", source) : QString::fromUtf8(source);
}

} // namespace

QString ChoiceNameTitle(bool translated)
{
    return ChoiceHeading(QT_TRANSLATE_NOOP("InsulationSearch", "Материал"), translated);
}

QList<FigureColumn> ChoiceColumns(bool translated)
{
    const auto column = [translated](const char *title, const char *unit) {
        return FigureColumn{ChoiceHeading(title, translated), ChoiceHeading(unit, translated)};
    };
    return {column(QT_TRANSLATE_NOOP("InsulationSearch", "Толщина"), QT_TRANSLATE_NOOP("InsulationSearch", "мм")),
            column("R", QT_TRANSLATE_NOOP("InsulationSearch", "м²·К/Вт")),
            column(QT_TRANSLATE_NOOP("InsulationSearch", "Стоимость"), QT_TRANSLATE_NOOP("InsulationSearch", "грн/м²")),
            column(QT_TRANSLATE_NOOP("InsulationSearch", "Разница"), QT_TRANSLATE_NOOP("InsulationSearch", "грн/м²")),
            column(QT_TRANSLATE_NOOP("InsulationSearch", "Масса"), QT_TRANSLATE_NOOP("InsulationSearch", "кг/м²"))};
}

QStringList ChoiceFigures(const InsulationChoice &choice)
{
    return {choice.thickness, choice.resistance, choice.cost, choice.costDifference, choice.mass};
}

} // namespace wallcalc
