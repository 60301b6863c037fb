/*
 * Prepares a wall for trying many boards in place of one line, and writes up a chosen variant. The
 * VariedWall constructor reads the lines once and splits them around the varied one; `passes` then
 * puts a variant's boards into that gap for the condensation check. MakeChoice is separate and
 * needs only the whole-number figures of a variant.
 */
#include "core/calc/InsulationVariants.h"

#include <algorithm>

namespace wallcalc
{

namespace
{

QString SignedDifference(double whole)
{
    const QString text = FormatShifted(whole, 2);
    return whole > 0 ? QLatin1Char('+') + text : text;
}

} // namespace

// The moisture rule is kept as a pointer, so it must outlive this object.
VariedWall::VariedWall(const QStringList &lines, const Catalogues &catalogues, int variedLine,
                       const MoistureRule *moisture)
    : m_moisture(moisture)
    , m_index(MaterialNames(catalogues.materials))
{
    for (int i = 0; i < lines.size(); ++i) {
        LineTerms terms = ReadLineTerms(lines[i], catalogues, &m_index);
        // The layer is made before the terms are moved from below. Work lines add no layer, and
        // the varied line is left out because `passes` puts the boards there.
        if (moisture != nullptr && !terms.work && i != variedLine)
            (i < variedLine ? m_layersBefore : m_layersAfter).append(MoistureLayerOf(terms));
        // The varied line itself falls into neither branch: its terms are dropped.
        if (i < variedLine)
            AddLineTerms(m_before, terms);
        else if (i > variedLine)
            m_after.push_back(std::move(terms));
    }
    if (moisture != nullptr) {
        for (const QList<MoistureLayer> *fixed : {&m_layersBefore, &m_layersAfter}) {
            for (const MoistureLayer &layer : *fixed) {
                // Layers before the varied line are scanned first and a name once set is kept, so
                // this is the first in line order. `!(mu > 0)` catches a NaN as well as 0.
                if (!(layer.mu > 0) && m_fixedLayerWithoutMu.isEmpty())
                    m_fixedLayerWithoutMu = layer.name;
            }
        }
    }
}

bool VariedWall::passes(Boards boards) const
{
    Q_ASSERT(m_moisture != nullptr);
    // A copy, so appending and reversing leave the stored layers as they are for the next variant.
    QList<MoistureLayer> layers = m_layersBefore;
    for (const LineTerms *board : boards)
        layers.append(MoistureLayerOf(*board));
    layers.append(m_layersAfter);
    for (const MoistureLayer &layer : std::as_const(layers)) {
        if (!(layer.mu > 0))
            return false;
    }
    // Reversed only after the boards are in place, so a pair is turned round together with the
    // rest of the wall.
    if (m_moisture->outsideFirst)
        std::reverse(layers.begin(), layers.end());
    return CheckMoisture(layers, m_moisture->climate).passes();
}

InsulationChoice MakeChoice(const QString &material, const QStringList &offered, BoardChoice boards,
                            const ShownTotals &shown, qint64 thickness, double currentCostWhole,
                            const HeatingPrices *heating)
{
    InsulationChoice choice;
    choice.material = material;
    choice.pair = boards.pair;
    choice.thickness = TrimLow(offered[boards.first]);
    // The line keeps the thickness as the catalogue offers it; only the text to show is trimmed. A
    // pair of 100 and 50 gives "100+50" and two lines.
    choice.lines = {MakeMaterialLine(material, offered[boards.first])};
    if (boards.pair) {
        choice.thickness += QLatin1Char('+') + TrimLow(offered[boards.second]);
        choice.lines.append(MakeMaterialLine(material, offered[boards.second]));
    }
    const ShownFigure resistance = ShiftedFigure(shown.resistanceWhole, 4);
    const ShownFigure cost = ShiftedFigure(shown.costWhole, 2);
    const ShownFigure mass = ShiftedFigure(shown.massWhole, 2);
    choice.resistance = resistance.text;
    choice.resistanceValue = resistance.value;
    choice.cost = cost.text;
    choice.costValue = cost.value;
    choice.mass = mass.text;
    choice.massValue = mass.value;
    // Subtracted in whole hundredths before formatting: 62050 against 50000 gives 12050, shown as
    // "+120.50".
    choice.costDifference = SignedDifference(shown.costWhole - currentCostWhole);
    choice.totalThickness = thickness;
    if (heating) {
        choice.heating =
            HeatingFor(static_cast<qint64>(shown.resistanceWhole), static_cast<qint64>(shown.costWhole), *heating);
    }
    return choice;
}

} // namespace wallcalc
