#pragma once

#include "core/calc/InsulationFront.h"
#include "core/render/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace wallcalc
{

// The insulation variants as a chart of cost against R (InsulationFront): every variant a small
// grey point, the front's points marked and joined in R order, the target R as an upright line
// with its label, the current wall as a cross; R along the bottom (m²·K/W), the weighed cost up
// the left (грн/м², or with N years of heating), both with ticks at round numbers (1, 2 or 5
// times a power of ten), and a legend above. Texts in the language installed.

// The chart's colours, 0x00BBGGRR.
inline constexpr ColorValue kVariantPointColor = 0xA8A8A8; // grey
inline constexpr ColorValue kFrontColor = 0xC05000;        // blue
inline constexpr ColorValue kTargetLineColor = 0x00A000;   // green
inline constexpr ColorValue kCurrentWallColor = 0x0000D0;  // red

// Where the chart puts what: the plot's edges in pixels and the figures at them.
struct CostChartLayout final {
    int left = 0; // pixel columns and rows of the plot's edges, the axes on them
    int top = 0;
    int right = 0;
    int bottom = 0;
    double resistanceFrom = 0; // R at `left` and at `right`, m²·K/W
    double resistanceTo = 1;
    double resistanceStep = 1; // between ticks
    double costFrom = 0;       // the weighed cost at `bottom` and at `top`, грн/м²
    double costTo = 1;
    double costStep = 1;

    // Whether the canvas was large enough for a plot; nothing else is drawn otherwise.
    bool drawn() const { return right - left >= 20 && bottom - top >= 20; }
    // The pixel of R `resistance` and weighed cost `cost` (a variant's resistance() and
    // weighedCost()), rounded to the nearest.
    QPoint position(double resistance, double cost) const;
};

// The layout of a chart of `size` with its text at `fontPoints`: what DrawCostChart draws by.
CostChartLayout LayOutCostChart(const InsulationFront &front, QSize size, int fontPoints = 8);

// Draws the chart over the whole canvas; returns its layout.
CostChartLayout DrawCostChart(Canvas &canvas, const InsulationFront &front, int fontPoints = 8);

// The chart as an RGB32 picture of `size`.
QImage CostChartPicture(const InsulationFront &front, QSize size, int fontPoints = 8);

// The variant under pixel `at` of a chart laid out as `layout`: the nearest whose mark is within
// `radius` pixels, a point of the front before any other; none when no mark is that close. An
// index into front.variants.
std::optional<qsizetype> CostChartVariantAt(const InsulationFront &front, const CostChartLayout &layout, QPoint at,
                                            int radius = 5);

// What pointing at a variant tells, in the language installed: "ПСБ-С 25, 100+50 мм" on the
// first line, R and the cost to build on the second, the cost with the years' heating on a third
// when the front weighs it.
QString CostChartVariantText(const InsulationFront &front, qsizetype variant);

} // namespace wallcalc
