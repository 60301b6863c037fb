/*
 * Builds reference pictures by composing whole images. The stepwise sheet draws its section
 * diagram and working page as separate pictures and copies them into place, while the row-limited
 * sheet runs DrawReportSheet on a RowLimitedCanvas. The plain preview renders full sheets and
 * stretches them into the boxes that FitPreview gives.
 */
#include "support/SheetReferences.h"

#include "core/render/ImageCanvas.h"
#include "core/report/SectionDiagram.h"

namespace wallcalc
{

SectionDiagram RenderSectionDiagram(const WallSection &section, ColorValue background, qint32 scaleBasis)
{
    SectionDiagram picture(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    ImageCanvas canvas(picture);
    DrawSectionDiagram(canvas, 0, 0, section, background, scaleBasis);
    return picture;
}

namespace
{

void MakeSheet(ReportSheet &sheet)
{
    // A sheet that already has the right size and format is kept with its old pixels, so repeated
    // drawing needs no new allocation.
    if (sheet.size() != QSize(kSheetWidth, kSheetHeight) || sheet.format() != QImage::Format_RGB32)
        sheet = ReportSheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
}

} // namespace

void DrawReportSheetInSteps(ReportSheet &sheet, const ReportSheetInput &input)
{
    const WallCalculation &wall = input.wall;
    MakeSheet(sheet);
    QImage workingPage(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    {
        ImageCanvas page(workingPage);
        // The callback supplies the diagram as a finished picture, which is then copied to the
        // place DrawWorkingPage asks for.
        DrawWorkingPage(page, input, wall, [&](Canvas &target, int x, int y) {
            target.draw(x, y, RenderSectionDiagram(wall.section, input.background, wall.scaleBasis));
        });
    }
    ImageCanvas canvas(sheet);
    DrawAboveWorkingPage(canvas, input);
    // The working page is complete by now and lands kWorkingPageShift rows down; the letterhead is
    // drawn after it, so it stays on top where they overlap.
    canvas.draw(0, kWorkingPageShift, workingPage);
    DrawLetterhead(canvas, input);
}

void DrawReportSheetRows(ReportSheet &sheet, const ReportSheetInput &input, const RowSet &rows)
{
    MakeSheet(sheet);
    RowLimitedCanvas canvas(sheet, rows);
    DrawReportSheet(canvas, input);
}

QImage RenderPreviewPlain(QSize size, const PreviewInput &input)
{
    const PreviewFit fit = FitPreview(size.width(), size.height());
    // Negative sides become 0, and an image with a zero side is null, so such a size returns a
    // null picture before any canvas is made.
    QImage picture(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    ImageCanvas canvas(picture);
    canvas.setBrushColor(kStartYellow);
    canvas.rectangle(0, 0, picture.width(), picture.height()); // the default pen: a black border
    if (!fit.fits)
        return picture;
    // PreviewFit's boxes hold (x1, y1, x2, y2) as QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).
    canvas.setPenWidth(2);
    // Adding width and height to the corner gives back the exclusive x2 and y2 that rectangle() is
    // called with.
    for (const QRect &frame : {fit.leftFrame, fit.rightFrame})
        canvas.rectangle(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    const auto stretchInto = [&](const QRect &box, const QImage &sheet) {
        if (!box.isEmpty()) // a box too small to hold a pixel takes nothing
            canvas.stretchDraw(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), sheet);
    };
    stretchInto(fit.currentSheet, RenderReportSheet(CurrentSheetInput(input)));
    if (input.comparison)
        stretchInto(fit.comparisonSheet, RenderReportSheet(ComparisonSheetInput(input)));
    return picture;
}

} // namespace wallcalc
