#include "ui/catalogues/CatalogueRows.h"

#include "core/io/CatalogueFile.h"

namespace wallcalc
{

QString FilterNumberText(const QString &text, NumberFilter filter)
{
    QString kept;
    kept.reserve(text.size());
    bool pointMet = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            kept.append(c);
        } else if (c == QLatin1Char(',') && filter == NumberFilter::List) {
            kept.append(c);
        } else if (c == QLatin1Char('.') && filter == NumberFilter::Decimal && !pointMet) {
            kept.append(c);
            pointMet = true;
        }
    }
    return kept;
}

Material MaterialForEditing(const QString &line)
{
    Material material = Material::fromLine(line);
    material.massMode = material.massMode == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    if (material.priceUnit.isEmpty())
        material.priceUnit = SquareMetreUnit();
    return material;
}

namespace
{

// The measures both editors derive from the scroll box: W is its width less 30, shared
// in `columns` units with a gap of a fiftieth; the labels stand a quarter of h from the
// top and the first row at h, twice a label's height.
struct Grid final {
    int unit = 0;
    int gap = 0;
    int h = 0;
    int g = 0;

    Grid(int boxWidth, int labelHeight, int columns)
    {
        const int w = boxWidth - 30;
        unit = w / columns;
        gap = w / 50;
        h = 2 * labelHeight;
        g = h / 4;
    }
};

// The left edge of a label of width `width` centred over the column [left, left + columnWidth).
int Centred(int left, int columnWidth, int width)
{
    return left + (columnWidth - width) / 2;
}

RowsLayout StartLayout(const Grid &grid, int editHeight)
{
    RowsLayout layout;
    layout.labelTop = grid.g;
    layout.firstRowTop = grid.h;
    layout.rowPitch = grid.g + editHeight;
    return layout;
}

} // namespace

RowsLayout MaterialRowsLayout(int boxWidth, const QList<int> &labelWidths, int labelHeight, int editHeight)
{
    Q_ASSERT(labelWidths.size() == MaterialLabel::Count);
    const Grid grid(boxWidth, labelHeight, 14);
    const int t = grid.unit;
    const int s = grid.gap;
    const int check = 22; // the check box's strip in front of the mass box
    const int narrow = t - s;
    const int mu = 9 * t + check - 12; // after the unit box, which is 12 narrower
    const int waste = mu + t;
    const int pack = waste + t;
    const int packName = pack + t;

    RowsLayout layout = StartLayout(grid, editHeight);
    layout.labelLefts = {
        Centred(0, 3 * t, labelWidths[MaterialLabel::Name]),
        Centred(3 * t, narrow, labelWidths[MaterialLabel::Lambda]),
        Centred(4 * t, narrow, labelWidths[MaterialLabel::Thickness]),
        Centred(5 * t, narrow, labelWidths[MaterialLabel::Density]),
        Centred(6 * t, narrow + check, labelWidths[MaterialLabel::Mass]),
        Centred(7 * t + check, 2 * t - s - 12, labelWidths[MaterialLabel::Price]),
        Centred(mu, narrow, labelWidths[MaterialLabel::Mu]),
        Centred(waste, narrow, labelWidths[MaterialLabel::Waste]),
        Centred(pack, narrow, labelWidths[MaterialLabel::PackSize]),
        Centred(packName, narrow, labelWidths[MaterialLabel::PackName]),
    };
    layout.columns = {
        {s, 3 * t - 2 * s},           // Name
        {3 * t, narrow},              // Lambda
        {4 * t, narrow},              // Thicknesses
        {5 * t, narrow},              // Density
        {6 * t, std::nullopt},        // MassGiven keeps its square
        {6 * t + check, narrow},      // Mass
        {7 * t + check, narrow},      // Price
        {8 * t + check, narrow - 12}, // PriceUnit
        {13 * t + s / 2, narrow},     // Delete
        {mu, narrow},                 // Mu
        {waste, narrow},              // Waste
        {pack, narrow},               // PackSize
        {packName, narrow},           // PackName
    };
    return layout;
}

RowsLayout WorkRowsLayout(int boxWidth, const QList<int> &labelWidths, int labelHeight, int editHeight)
{
    Q_ASSERT(labelWidths.size() == WorkLabel::Count);
    const Grid grid(boxWidth, labelHeight, 10);
    const int unit = grid.unit;
    const int margin = grid.gap;

    RowsLayout layout = StartLayout(grid, editHeight);
    layout.labelLefts = {
        Centred(0, 6 * unit, labelWidths[WorkLabel::Name]),
        Centred(6 * unit, 3 * unit - margin, labelWidths[WorkLabel::Price]),
    };
    layout.columns = {
        {margin, 6 * unit - 2 * margin},        // Name
        {6 * unit, 3 * unit - margin},          // Price
        {9 * unit + margin / 2, unit - margin}, // Delete
    };
    return layout;
}

} // namespace wallcalc
