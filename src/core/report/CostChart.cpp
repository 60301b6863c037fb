/*
 * Draws insulation variants as a chart of cost against thermal resistance, with the front, the
 * target and the current wall, and finds the variant under a point of it. LayOut measures texts in
 * the canvas's current font and turns the figures into two axes and a plot rectangle;
 * CostChartLayout::position then maps figures to pixels for drawing and for hit testing alike.
 * DrawCostChart paints from back to front, so the order of its steps decides what stays visible.
 * The small drawing helpers leave their pen and brush set on the canvas.
 */
#include "core/report/CostChart.h"

#include "core/model/Numbers.h"
#include "core/render/ImageCanvas.h"
#include "core/report/ChartScale.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace wallcalc
{

namespace
{

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kGrid = 0xE4E4E4;
constexpr int kFrontMark = 3;   // a front point: a disc of 2 × 3 + 1 pixels
constexpr int kCurrentMark = 5; // the current wall: a cross of 2 × 5 + 1 pixels

// The context here must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and the source text is shown.
QString Translated(const char *text)
{
    return QCoreApplication::translate("CostChart", text);
}

int Rounded(double value)
{
    // Clamped first, so that a far-off or infinite position still fits an int: 1e12 becomes
    // 100000000.
    return static_cast<int>(std::lround(std::clamp(value, -1e8, 1e8)));
}

// The figures an axis must show.
struct Span final {
    // The ends start inverted, so the first value taken sets both and an untouched span reads as
    // empty.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void take(double value)
    {
        // A NaN compares false in both calls and leaves the span as it was.
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool empty() const { return !(high >= low); }
};

// An axis from a round number to a round number, its ticks `step` apart, around `span` with a
// little room beyond the outermost marks.
struct Axis final {
    double from = 0;
    double to = 1;
    double step = 1;
};

// Widens the span, then rounds it outwards to whole steps. For 1000 to 1400 in 5 parts, the room
// of 8 gives 992 to 1408, 416 / 5 = 83.2 gives a step of 100, and the axis runs from 900 to 1500.
// `fallback` serves as both ends when nothing was taken.
Axis ScaleAxis(Span span, double fallback, double smallest, int parts)
{
    if (span.empty())
        span = {fallback, fallback};
    double low = span.low;
    double high = span.high;
    // A single value has no width to divide into steps: 0 alone with `smallest` 1 becomes -1 to 1.
    if (high - low < smallest) {
        const double pad = std::max(std::abs(low) * 0.05, smallest);
        low -= pad;
        high += pad;
    }
    const double room = (high - low) * 0.02;
    low -= room;
    high += room;
    Axis axis;
    axis.step = NiceStep(high - low, parts);
    axis.from = std::floor(low / axis.step) * axis.step;
    axis.to = std::ceil(high / axis.step) * axis.step;
    // position divides by the axis's length, so it must stay above zero.
    if (axis.to <= axis.from)
        axis.to = axis.from + axis.step;
    return axis;
}

// The decimals a tick label needs at `step`: none for whole steps, one for 0.5 or 0.2, …
int StepDecimals(double step)
{
    // A step of 0.05 gives 1.3, rounded up to 2; 20 gives -1.3, held at 0. The 1e-9 keeps a step
    // of 0.1 at one decimal if its logarithm comes out a hair below -1.
    return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

// The ticks' values from `axis.from` to `axis.to`.
std::vector<double> Ticks(const Axis &axis)
{
    std::vector<double> ticks;
    // Ticks are whole multiples of the step, so no rounding error builds up along the axis. The
    // 1e-9 here and the half step in the loop's limit keep the first and last tick when the
    // arithmetic is slightly off.
    const double first = std::ceil(axis.from / axis.step - 1e-9);
    for (double k = first; k * axis.step <= axis.to + axis.step / 2; k += 1)
        ticks.push_back(k * axis.step + 0.0);
    return ticks;
}

QString TickText(double value, double step)
{
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print with a minus
    // sign.
    return QString::number(value + 0.0, 'f', StepDecimals(step));
}

QString CostTitle(const InsulationFront &front)
{
    // Both are tested because the years are read from `prices`, which may be empty.
    // CostChartVariantText uses the same condition, so the title and a variant's text agree.
    if (front.overYears && front.prices) {
        return Translated(QT_TRANSLATE_NOOP("CostChart", "Стоимость с отоплением %1, грн/м²"))
            .arg(OverYearsText(front.prices->years));
    }
    return Translated(QT_TRANSLATE_NOOP("CostChart", "Стоимость, грн/м²"));
}

QString TargetLabel(const InsulationFront &front)
{
    return Translated(QT_TRANSLATE_NOOP("CostChart", "R = %1 (норма)")).arg(TargetText(front.target));
}

// The rows the chart's parts stand on.
struct Rows final {
    int line = 0;   // a text's height
    int legend = 0; // the legend's texts
    int titles = 0; // the cost axis's title and the target's label
    int ticks = 0;  // below the plot: the R ticks' labels
    int rTitle = 0; // the R axis's title
};

// Stacks the legend and titles down from the top edge and the R texts up from the bottom. With a
// height of 300 and texts 16 high: legend 4, titles 28, ticks 262, rTitle 280.
Rows RowsOf(const Canvas &canvas, int height)
{
    Rows rows;
    rows.line = canvas.textHeight();
    rows.legend = 4;
    rows.titles = rows.legend + rows.line + 8;
    rows.rTitle = height - rows.line - 4;
    rows.ticks = rows.rTitle - rows.line - 2;
    return rows;
}

// The font must already be set on `canvas`. The cost axis comes first, because its widest label
// fixes the left edge, and the width that remains decides how finely the R axis is divided. At 600
// pixels with cost labels up to 28 wide, left is 42 and the R axis aims at (600 - 42 - 30) / 70 =
// 7 parts.
CostChartLayout LayOut(const Canvas &canvas, const InsulationFront &front, QSize size)
{
    const Rows rows = RowsOf(canvas, size.height());
    CostChartLayout layout;
    layout.top = rows.titles + rows.line + 8;
    layout.bottom = rows.ticks - 6;

    Span resistance;
    Span cost;
    for (const FrontVariant &variant : front.variants) {
        resistance.take(variant.resistance());
        cost.take(variant.weighedCost());
    }
    // The target and the current wall widen the axes too, so that their marks fall inside the plot
    // even far from every variant. The current wall's figures count only when finite: an infinite
    // one would leave no usable scale.
    resistance.take(front.target);
    if (std::isfinite(front.resistanceValue))
        resistance.take(front.resistanceValue);
    if (const std::optional<double> current = front.currentWeighedCost(); current && std::isfinite(*current))
        cost.take(*current);

    // About 45 pixels for each part: a plot 204 high is divided into 4.
    const Axis costAxis = ScaleAxis(cost, 0, 1, std::max(2, (layout.bottom - layout.top) / 45));
    int widest = 0;
    for (const double tick : Ticks(costAxis))
        widest = std::max(widest, canvas.textWidth(TickText(tick, costAxis.step)));
    layout.left = widest + 14;

    // The R ticks' labels are centred on their ticks: the last one needs half its width to the right.
    const int estimate = std::max(2, (size.width() - layout.left - 30) / 70);
    const Axis rAxis = ScaleAxis(resistance, front.target, 0.1, estimate);
    int last = 0;
    for (const double tick : Ticks(rAxis))
        last = canvas.textWidth(TickText(tick, rAxis.step));
    layout.right = size.width() - last / 2 - 8;

    layout.resistanceFrom = rAxis.from;
    layout.resistanceTo = rAxis.to;
    layout.resistanceStep = rAxis.step;
    layout.costFrom = costAxis.from;
    layout.costTo = costAxis.to;
    layout.costStep = costAxis.step;
    return layout;
}

// Callers give an end one pixel past the last one they want drawn.
void Line(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

void Text(Canvas &canvas, int x, int y, const QString &text)
{
    // The text's cell is filled with the brush colour, and FrontMark leaves its own colour in the
    // brush.
    canvas.setBrushColor(kWhite);
    canvas.textOut(x, y, text);
}

// A variant's mark: a square of 3 × 3 pixels around `at`.
void VariantMark(Canvas &canvas, QPoint at)
{
    canvas.setPenColor(kVariantPointColor);
    canvas.setPenWidth(3);
    Line(canvas, at.x() - 1, at.y(), at.x() + 2, at.y());
}

void FrontMark(Canvas &canvas, QPoint at)
{
    canvas.setPenWidth(1);
    canvas.setPenColor(kFrontColor);
    canvas.setBrushColor(kFrontColor);
    // Around x = 20 the box runs from 17 to 24, the end exclusive: 7 pixels with 20 in the middle.
    canvas.ellipse(at.x() - kFrontMark, at.y() - kFrontMark, at.x() + kFrontMark + 1, at.y() + kFrontMark + 1);
}

void CurrentMark(Canvas &canvas, QPoint at)
{
    canvas.setPenColor(kCurrentWallColor);
    canvas.setPenWidth(2);
    Line(canvas, at.x() - kCurrentMark, at.y() - kCurrentMark, at.x() + kCurrentMark + 1, at.y() + kCurrentMark + 1);
    // The end is one pixel further up as well as right: around (50, 40) the stroke goes from (45,
    // 45) towards (56, 34), and (55, 35) is its last pixel.
    Line(canvas, at.x() - kCurrentMark, at.y() + kCurrentMark, at.x() + kCurrentMark + 1, at.y() - kCurrentMark - 1);
    canvas.setPenWidth(1);
    Line(canvas, at.x(), at.y(), at.x() + 1, at.y()); // the centre, whatever the slanted lines leave out
}

} // namespace

// Linear along both axes, with y turned over because pixel rows grow downwards. With left 42,
// right 582 and R from 0 to 6, R = 3.3 lands at 42 + 540 × 0.55 = 339. Figures beyond the axes
// give positions outside the plot; nothing is cut off here.
QPoint CostChartLayout::position(double resistance, double cost) const
{
    const double x = left + (right - left) * (resistance - resistanceFrom) / (resistanceTo - resistanceFrom);
    const double y = bottom - (bottom - top) * (cost - costFrom) / (costTo - costFrom);
    return QPoint(Rounded(x), Rounded(y));
}

// Gives the layout without drawing. `size` and `fontPoints` must be those of the drawn chart, or
// positions looked up in it will not match the marks on screen.
CostChartLayout LayOutCostChart(const InsulationFront &front, QSize size, int fontPoints)
{
    // Measured on a canvas as DrawCostChart measures: the same font, the same widths.
    QImage scratch(1, 1, QImage::Format_RGB32);
    ImageCanvas canvas(scratch);
    canvas.setFont(SheetFontFamily(), fontPoints, false, kBlack);
    return LayOut(canvas, front, size);
}

CostChartLayout DrawCostChart(Canvas &canvas, const InsulationFront &front, int fontPoints)
{
    canvas.setPenWidth(1);
    canvas.setPenColor(kWhite);
    canvas.setBrushColor(kWhite);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    // Must come before LayOut and RowsOf, which measure with the font now set.
    canvas.setFont(SheetFontFamily(), fontPoints, false, kBlack);
    const QSize size(canvas.width(), canvas.height());
    const CostChartLayout plot = LayOut(canvas, front, size);
    if (!plot.drawn())
        return plot; // too small to show anything
    const Rows rows = RowsOf(canvas, size.height());
    const int line = rows.line;

    // The grid and the ticks with their labels.
    const Axis rAxis{plot.resistanceFrom, plot.resistanceTo, plot.resistanceStep};
    const Axis costAxis{plot.costFrom, plot.costTo, plot.costStep};
    for (const double tick : Ticks(costAxis)) {
        const int y = plot.position(plot.resistanceFrom, tick).y();
        canvas.setPenColor(kGrid);
        Line(canvas, plot.left + 1, y, plot.right + 1, y);
        canvas.setPenColor(kBlack);
        Line(canvas, plot.left - 4, y, plot.left, y);
        const QString label = TickText(tick, costAxis.step);
        Text(canvas, plot.left - 7 - canvas.textWidth(label), y - line / 2, label);
    }
    for (const double tick : Ticks(rAxis)) {
        const int x = plot.position(tick, plot.costFrom).x();
        canvas.setPenColor(kGrid);
        Line(canvas, x, plot.top, x, plot.bottom);
        canvas.setPenColor(kBlack);
        Line(canvas, x, plot.bottom + 1, x, plot.bottom + 5);
        const QString label = TickText(tick, rAxis.step);
        Text(canvas, x - canvas.textWidth(label) / 2, rows.ticks, label);
    }

    // Every variant, each pixel drawn once however many variants fall on it.
    const int columns = plot.right - plot.left + 1;
    // Both edges belong to the plot, hence the + 1: from 52 to 256 there are 205 rows.
    const int plotRows = plot.bottom - plot.top + 1;
    std::vector<bool> marked(static_cast<size_t>(columns) * static_cast<size_t>(plotRows));
    for (const FrontVariant &variant : front.variants) {
        const QPoint at = plot.position(variant.resistance(), variant.weighedCost());
        const int column = at.x() - plot.left;
        const int row = at.y() - plot.top;
        if (column < 0 || column >= columns || row < 0 || row >= plotRows)
            continue;
        // Row by row: with 541 columns, column 5 of row 10 is cell 5415.
        const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
        if (marked[cell])
            continue;
        marked[cell] = true;
        VariantMark(canvas, at);
    }

    // The target.
    const int targetX = plot.position(front.target, plot.costFrom).x();
    canvas.setPenColor(kTargetLineColor);
    canvas.setPenWidth(2);
    Line(canvas, targetX, plot.top, targetX, plot.bottom + 1);
    canvas.setPenWidth(1);

    // The front, joined in R order, then its points.
    canvas.setPenColor(kFrontColor);
    canvas.setPenWidth(2);
    for (qsizetype i = 0; i < front.front.size(); ++i) {
        // A front point holds only an index into `variants`; the figures are read from there.
        const FrontVariant &variant = front.variants[static_cast<size_t>(front.front[i].variant)];
        const QPoint at = plot.position(variant.resistance(), variant.weighedCost());
        if (i == 0)
            canvas.moveTo(at.x(), at.y());
        else
            canvas.lineTo(at.x(), at.y());
    }
    // The discs wait until the whole line is drawn, so that no later segment runs across one.
    for (const FrontPoint &point : front.front) {
        const FrontVariant &variant = front.variants[static_cast<size_t>(point.variant)];
        FrontMark(canvas, plot.position(variant.resistance(), variant.weighedCost()));
    }

    // The current wall.
    if (const std::optional<double> current = front.currentWeighedCost(); current)
        CurrentMark(canvas, plot.position(front.resistanceValue, *current));

    // The axes.
    canvas.setPenColor(kBlack);
    // Drawn after the marks, so that a point on the edge of the plot does not break an axis.
    canvas.setPenWidth(1);
    Line(canvas, plot.left, plot.top, plot.left, plot.bottom + 1);
    Line(canvas, plot.left, plot.bottom, plot.right + 1, plot.bottom);

    if (front.variants.empty()) {
        const QString none = Translated(QT_TRANSLATE_NOOP("CostChart", "Нет вариантов"));
        Text(canvas, (plot.left + plot.right - canvas.textWidth(none)) / 2, (plot.top + plot.bottom - line) / 2, none);
    }

    // The titles: the cost's above its axis, R's below the right end of its own; the target's
    // label above its line, kept clear of the cost's title.
    const QString costTitle = CostTitle(front);
    const int costTitleX = std::max(4, plot.left - canvas.textWidth(QStringLiteral("0")));
    Text(canvas, costTitleX, rows.titles, costTitle);
    const QString rTitle = Translated(QT_TRANSLATE_NOOP("CostChart", "R, м²·К/Вт"));
    Text(canvas, plot.right - canvas.textWidth(rTitle), rows.rTitle, rTitle);
    const QString target = TargetLabel(front);
    const int targetWidth = canvas.textWidth(target);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. At width 600 with a label 110 wide the limit is 486, so a target at x = 570 gets
    // its label at 486 instead of 515.
    int labelX = std::clamp(targetX - targetWidth / 2, plot.left, std::max(plot.left, size.width() - 4 - targetWidth));
    const int costTitleRight = costTitleX + canvas.textWidth(costTitle) + 12;
    // Comes after the centring and overrides it: a title from 34, 190 wide, puts the label at 236
    // or further right.
    if (labelX < costTitleRight)
        labelX = costTitleRight;
    // The text colour travels with the font, so the font is set again for this label and then back
    // to black for the legend.
    canvas.setFont(SheetFontFamily(), fontPoints, false, kTargetLineColor);
    Text(canvas, labelX, rows.titles, target);
    canvas.setFont(SheetFontFamily(), fontPoints, false, kBlack);

    // The legend.
    int x = plot.left;
    // Each entry takes 28 pixels for its sample and gap, then its text, then 18 before the next: a
    // text 60 wide moves x on by 106. The samples are centred at x + 11 on this row.
    const int middle = rows.legend + line / 2;
    VariantMark(canvas, QPoint(x + 11, middle));
    const QString variants = Translated(QT_TRANSLATE_NOOP("CostChart", "варианты"));
    Text(canvas, x + 28, rows.legend, variants);
    x += 28 + canvas.textWidth(variants) + 18;
    canvas.setPenColor(kFrontColor);
    canvas.setPenWidth(2);
    Line(canvas, x, middle, x + 22, middle);
    FrontMark(canvas, QPoint(x + 11, middle));
    const QString frontText = Translated(QT_TRANSLATE_NOOP("CostChart", "граница Парето"));
    Text(canvas, x + 28, rows.legend, frontText);
    x += 28 + canvas.textWidth(frontText) + 18;
    CurrentMark(canvas, QPoint(x + 11, middle));
    Text(canvas, x + 28, rows.legend, Translated(QT_TRANSLATE_NOOP("CostChart", "текущая стена")));
    canvas.setPenWidth(1);
    return plot;
}

QImage CostChartPicture(const InsulationFront &front, QSize size, int fontPoints)
{
    // An empty size would make a null image, which cannot be painted on, so each side is at least
    // 1. The new pixels are uninitialised until DrawCostChart paints the background.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    ImageCanvas canvas(picture);
    DrawCostChart(canvas, front, fontPoints);
    return picture;
}

// Searches the front first and the other variants only if no front point is within reach. A front
// point 5 pixels away therefore wins over a plain variant 1 pixel away, as its larger disc
// suggests on screen.
std::optional<qsizetype> CostChartVariantAt(const InsulationFront &front, const CostChartLayout &layout, QPoint at,
                                            int radius)
{
    if (!layout.drawn())
        return std::nullopt;
    std::optional<qsizetype> found;
    // Distances are compared squared, in 64 bits because positions can reach 1e8 and their squares
    // 1e16.
    qint64 best = qint64(radius) * radius;
    const auto consider = [&](qsizetype index) {
        const FrontVariant &variant = front.variants[static_cast<size_t>(index)];
        const QPoint mark = layout.position(variant.resistance(), variant.weighedCost());
        const qint64 dx = mark.x() - at.x();
        const qint64 dy = mark.y() - at.y();
        const qint64 distance = dx * dx + dy * dy;
        // The second test lets a mark exactly `radius` away count: with radius 6 the limit is 36,
        // and a distance of 36 is taken while nothing is found yet. Among equally near marks the
        // first one stays.
        if (distance < best || (distance == best && !found)) {
            best = distance;
            found = index;
        }
    };
    for (const FrontPoint &point : front.front)
        consider(point.variant);
    if (found)
        return found;
    for (size_t i = 0; i < front.variants.size(); ++i)
        consider(static_cast<qsizetype>(i));
    return found;
}

// `variant` must be a valid index into `front.variants`, such as CostChartVariantAt returns; it is
// not checked here.
QString CostChartVariantText(const InsulationFront &front, qsizetype variant)
{
    const InsulationChoice choice = VariantChoice(front, variant);
    // All four values go in with one call, so a percent sign followed by a digit in a material's
    // name is not taken for a placeholder.
    QString text = Translated(QT_TRANSLATE_NOOP("CostChart", "%1, %2 мм\nR = %3 м²·К/Вт, стоимость %4 грн/м²"))
                       .arg(choice.material, choice.thickness, choice.resistance, choice.cost);
    if (front.overYears && front.prices) {
        const FrontVariant &v = front.variants[static_cast<size_t>(variant)];
        text += Translated(QT_TRANSLATE_NOOP("CostChart", "\nс отоплением %1: %2 грн/м²"))
                    .arg(OverYearsText(front.prices->years), FormatShifted(double(v.weighedCostWhole), 2));
    }
    return text;
}

} // namespace wallcalc
