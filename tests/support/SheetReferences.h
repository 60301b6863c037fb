#pragma once

// The report sheet and the preview drawn the plain, slow ways, that the fast drawing is checked
// pixel for pixel and timed against.
#include "core/report/Preview.h"
#include "core/report/ReportSheet.h"
#include "core/report/SectionDiagram.h"

#include "support/RowLimitedCanvas.h"

#include <QImage>
#include <QSize>

namespace wallcalc
{

// The diagram as a picture of its own, 1700 x 500.
SectionDiagram RenderSectionDiagram(const WallSection &section, ColorValue background, qint32 scaleBasis);

// The sheet put together as it is laid out: a working page and a section diagram picture of
// their own, each copied into place. Sizes `sheet` as DrawReportSheet does.
void DrawReportSheetInSteps(ReportSheet &sheet, const ReportSheetInput &input);

// DrawReportSheet with only `rows` of the sheet coming out exact (see RowLimitedCanvas). The
// sheet is made 2100 x 2970 RGB32 first.
void DrawReportSheetRows(ReportSheet &sheet, const ReportSheetInput &input, const RowSet &rows);

// The preview the straightforward way: the background and frames, then two full sheets from
// RenderReportSheet stretched into their frames. RenderPreview must give exactly these pixels.
QImage RenderPreviewPlain(QSize size, const PreviewInput &input);

} // namespace wallcalc
