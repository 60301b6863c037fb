#pragma once

#include "core/calc/WallCalculation.h"
#include "core/render/Canvas.h"
#include "core/render/Colors.h"
#include "core/report/SheetSize.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace wallcalc
{

// The page picture of one wall, the shape of an upright A4 sheet: the letterhead banner, the
// heading, the wall's name, the table of its lines with the cost and mass totals, the
// cross-section diagram and, when asked for, the thermal resistance block.
using ReportSheet = QImage;

// Everything but the banner is laid out on a WorkingPage of the sheet's size that lands this
// much lower on the sheet; what falls below the sheet's bottom edge is cut off.
inline constexpr int kWorkingPageShift = 250;

// What a sheet is drawn from; all plain values, read once per drawing. The wall comes
// calculated: drawing a sheet calculates nothing and cannot fail on the wall.
struct ReportSheetInput final {
    WallCalculation wall;               // CalculateWall of the wall's lines: table, totals, formula, layers
    ColorValue background = kPageWhite; // fills the sheet and every cell; kCompareGrey for a compared wall
    QString title;                      // the wall's name, under the heading
    bool thermal = false;               // draw the thermal resistance block
    QImage banner;                      // the letterhead, 2100 x 400; only x 150..1949, y 150..364 shows
};

// Draws the sheet of `input` into `sheet`, which is made 2100 x 2970 RGB32 if it is not so
// already (a caller that keeps its picture between drawings saves allocating 25 MB each time;
// nothing of the old content is kept).
void DrawReportSheet(ReportSheet &sheet, const ReportSheetInput &input);

// The same onto a canvas of the sheet's size (a sampled one, for the preview).
void DrawReportSheet(Canvas &sheet, const ReportSheetInput &input);

// The rows of the sheet from `top` down, into `band`: an RGB32 picture as wide as the sheet
// whose row 0 is the sheet's row `top`. Its pixels come out exactly as those rows of the whole
// sheet; rows of it below the sheet's bottom are left as they were.
void DrawReportSheetBand(QImage &band, int top, const ReportSheetInput &input);

// The layers of a sheet, bottom to top, on a canvas of the sheet's size: the rows above the
// working page in the background colour, the working page through a window kWorkingPageShift
// rows down, the letterhead. DrawReportSheet gives the same pixels drawing the letterhead
// first (it covers every row above its bottom edge, y 399) and the working page only below
// it. The working page's diagram goes wherever `placeDiagram` draws it, with its top-left
// corner at (x, y) of `page` (DrawReportSheet draws it there with DrawSectionDiagram).
using PlaceDiagram = std::function<void(Canvas &page, int x, int y)>;
void DrawAboveWorkingPage(Canvas &sheet, const ReportSheetInput &input);
void DrawWorkingPage(Canvas &page, const ReportSheetInput &input, const WallCalculation &wall,
                     const PlaceDiagram &placeDiagram);
void DrawLetterhead(Canvas &sheet, const ReportSheetInput &input);

// A new sheet of `input`.
ReportSheet RenderReportSheet(const ReportSheetInput &input);

// A text cut at a space so that its first part fits a width.
struct WrappedText final {
    QString first;
    QString overflow; // empty when the whole text fits
};

using TextWidthOf = std::function<int(const QString &)>;

// While the text is wider than `width` (strictly), its last word moves to the front of the
// overflow; the first part is trimmed each time, and the overflow's words stay one space
// apart in their order. A text that fits comes back unchanged with an empty overflow. A first
// word that is wider than `width` by itself stays on the first line whole and runs over the
// width, since it has no place to break: the first part is never left empty.
WrappedText WrapToWidth(const QString &text, int width, const TextWidthOf &widthOf);
// The same, measured in the canvas's current font.
WrappedText WrapToWidth(const QString &text, int width, const Canvas &canvas);

// Where a formula is broken at a plus sign, both lines show it: an overflow that starts with
// "+" makes the first part end in " +" too, and a first part that ends with "+" makes the
// overflow start with "+ ".
WrappedText RepeatBreakPlus(WrappedText formula);

} // namespace wallcalc
