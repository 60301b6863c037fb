#include "core/report/Preview.h"

#include "core/model/Numbers.h"
#include "core/render/Colors.h"
#include "core/render/ImageCanvas.h"
#include "core/render/SampledCanvas.h"
#include "core/report/ReportSheet.h"

#include <algorithm>
#include <cmath>

namespace wallcalc
{

namespace
{

constexpr int kMargin = 40;      // least gap beside and between the frames, and above plus below them
constexpr int kFramePen = 2;     // frame outline width
constexpr int kLeastWidth = 122; // two frames 1 wide and three 40-pixel gaps
constexpr int kLeastHeight = kMargin + 1;

// (x1, y1, x2, y2) with x2 and y2 exclusive.
QRect Corners(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// (x1, y1, x2, y2) filled with `color`, edges included.
void Fill(Canvas &canvas, int x1, int y1, int x2, int y2, ColorValue color)
{
    canvas.setBrushColor(color);
    canvas.setPenColor(color);
    canvas.rectangle(x1, y1, x2, y2);
}

// The picture with its background, border and the two empty frames, as the canvas draws them:
// the background rectangle with the default pen, then the frames with a 2-pixel pen. Where a
// sheet follows, the same pixels are set without filling what the sheet covers (its inside
// of the frame), which saves writing most of a large picture twice.
QImage Background(QSize size, const PreviewFit &fit, bool currentSheet = false, bool comparisonSheet = false)
{
    QImage picture(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    ImageCanvas canvas(picture);
    const int width = picture.width();
    const int height = picture.height();
    if (!fit.fits || !currentSheet) {
        canvas.setBrushColor(kStartYellow);
        canvas.rectangle(0, 0, width, height); // default pen: the black border
    } else {
        const QRect &left = fit.currentSheet;
        const QRect &right = fit.comparisonSheet;
        const int top = left.top();
        const int bottom = top + left.height();
        Fill(canvas, 0, 0, width, top, kStartYellow);
        Fill(canvas, 0, bottom, width, height, kStartYellow);
        const int afterLeft = left.left() + left.width();
        const int middleEnd = comparisonSheet ? right.left() : width;
        Fill(canvas, 0, top, left.left(), bottom, kStartYellow);
        Fill(canvas, afterLeft, top, middleEnd, bottom, kStartYellow);
        if (comparisonSheet)
            Fill(canvas, right.left() + right.width(), top, width, bottom, kStartYellow);
        Fill(canvas, 0, 0, width, 1, kBlack);
        Fill(canvas, 0, height - 1, width, height, kBlack);
        Fill(canvas, 0, 0, 1, height, kBlack);
        Fill(canvas, width - 1, 0, width, height, kBlack);
    }
    if (!fit.fits)
        return picture;
    const auto frame = [&](const QRect &box, bool sheet) {
        const int x1 = box.left(), y1 = box.top(), x2 = x1 + box.width(), y2 = y1 + box.height();
        if (!sheet) {
            canvas.setBrushColor(kStartYellow);
            canvas.setPenColor(kBlack);
            canvas.setPenWidth(kFramePen);
            canvas.rectangle(x1, y1, x2, y2);
            canvas.setPenWidth(1);
            return;
        }
        // The 2-pixel pen covers one pixel outside each edge line and one inside.
        Fill(canvas, x1 - 1, y1 - 1, x2, y1 + 1, kBlack);
        Fill(canvas, x1 - 1, y2 - 2, x2, y2, kBlack);
        Fill(canvas, x1 - 1, y1 - 1, x1 + 1, y2, kBlack);
        Fill(canvas, x2 - 2, y1 - 1, x2, y2, kBlack);
    };
    frame(fit.leftFrame, currentSheet);
    frame(fit.rightFrame, comparisonSheet);
    return picture;
}

ReportSheetInput SheetInput(const Wall &wall, ColorValue background, const PreviewInput &input)
{
    return ReportSheetInput{CalculateWall(wall.lines, input.catalogues), background, wall.title, input.thermal,
                            input.banner};
}

} // namespace

PreviewFit FitPreview(int width, int height)
{
    PreviewFit fit;
    if (width < kLeastWidth || height < kLeastHeight)
        return fit; // even a frame 1 high and 1 wide leaves less than 40 pixels somewhere

    // The search goes down from H - 40 one row at a time. No height whose frame is wider than
    // half the image can fit, so in a tall image it starts just above that: the answer is then
    // under a hundred steps away in any window and a few thousand at the most, not millions.
    const qint64 widest = qint64(std::ceil((width / 2.0 + 1.0) * kSheetHeight / kSheetWidth * 1.000001)) + 1;
    qint64 h = std::min<qint64>(height - kMargin, widest);
    qint64 w = 0;
    qint64 g = 0;
    for (; h >= 1; --h) {
        const float s = float(kSheetHeight) / float(h); // sheet rows per preview row
        w = RoundHalfUp(float(kSheetWidth) / s);
        g = (width - 2 * w) / 3;
        if (g >= kMargin)
            break;
    }
    if (h < 1)
        return fit; // not reached for the sizes above: at h = 1, w = 1 and g >= 40

    fit.fits = true;
    fit.h = int(h);
    fit.w = int(w);
    fit.g = int(g);
    fit.t = (height - fit.h) / 2;
    const int x = fit.g, y = fit.t;
    fit.leftFrame = Corners(x, y, x + fit.w, y + fit.h);
    fit.rightFrame = Corners(2 * x + fit.w, y, 2 * x + 2 * fit.w, y + fit.h);
    // One pixel inside the frame's top-left corner, two inside its exclusive right and bottom.
    fit.currentSheet = Corners(x + 1, y + 1, x + fit.w - 2, y + fit.h - 2);
    fit.comparisonSheet = Corners(2 * x + fit.w + 1, y + 1, 2 * x + 2 * fit.w - 2, y + fit.h - 2);
    return fit;
}

QImage RenderPreview(QSize size, const PreviewInput &input)
{
    const PreviewFit fit = FitPreview(size.width(), size.height());
    if (!fit.fits)
        return Background(size, fit);
    // Both walls are calculated before anything is drawn: one that fails leaves no picture.
    const ReportSheetInput current = SheetInput(input.current, kPageWhite, input);
    std::optional<ReportSheetInput> comparison;
    if (input.comparison)
        comparison = SheetInput(*input.comparison, kCompareGrey, input);

    QImage picture =
        Background(size, fit, !fit.currentSheet.isEmpty(), comparison.has_value() && !fit.comparisonSheet.isEmpty());
    // Each sheet is drawn straight into its frame, only the pixels the stretched copy takes.
    const QSize sheetSize(kSheetWidth, kSheetHeight);
    {
        SampledCanvas sheet(picture, fit.currentSheet, sheetSize);
        DrawReportSheet(sheet, current);
    }
    if (comparison) {
        SampledCanvas sheet(picture, fit.comparisonSheet, sheetSize);
        DrawReportSheet(sheet, *comparison);
    }
    return picture;
}

ReportSheetInput CurrentSheetInput(const PreviewInput &input)
{
    return SheetInput(input.current, kPageWhite, input);
}

ReportSheetInput ComparisonSheetInput(const PreviewInput &input)
{
    return SheetInput(input.comparison.value_or(Wall{}), kCompareGrey, input);
}

} // namespace wallcalc
