#pragma once

#include "core/calc/WallCalculation.h"
#include "core/model/Wall.h"
#include "core/report/ReportSheet.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc
{

// The calculator's preview: two page frames side by side on the yellow background, the current
// wall's sheet scaled into the left one and, when one is loaded, the compared wall's sheet into
// the right one.

struct PreviewInput final {
    Wall current;                   // drawn on white (kPageWhite) in the left frame
    std::optional<Wall> comparison; // drawn on grey (kCompareGrey) in the right frame when loaded
    bool thermal = false;           // the thermal switch, for both sheets
    Catalogues catalogues;          // what both walls are calculated against
    QImage banner;                  // letterhead
};

// Where the frames and sheets go in an image. Every rectangle holds the canvas's (x1, y1, x2, y2),
// x2 and y2 exclusive, as QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)): left() and top() are x1
// and y1, left() + width() and top() + height() are x2 and y2.
struct PreviewFit final {
    bool fits = false; // false when no frame fits: an image under 41 high or 122 wide
    int h = 0;         // frame height
    int w = 0;         // frame width
    int g = 0;         // gap left of the left frame and between the frames, at least 40
    int t = 0;         // space above the frames
    QRect leftFrame, rightFrame, currentSheet, comparisonSheet;
};

// The largest frames of the sheet's shape that leave 40 pixels left of, between and right of
// them and fit 20 pixels inside the image's top and bottom edges; the frames are centred
// vertically. Whatever the size, it takes at most a few thousand steps.
PreviewFit FitPreview(int width, int height);

// The preview picture for an image of `size` (RGB32, exactly that size). Calculates the current
// wall, then the compared one, before anything is drawn; when either throws (RangeCheckError,
// ListIndexError, ConversionError, ...) the error propagates and nothing is returned, so the
// caller keeps its previous picture. An image too small for a frame gets the background and
// border alone; its walls are not calculated.
QImage RenderPreview(QSize size, const PreviewInput &input);

// The sheets the printout, the export and the enlarged views render, as the preview draws
// them: the current wall on white under its name, the compared one on grey under its own
// (an empty wall when none is loaded). Each calculates its wall and throws what CalculateWall
// throws.
ReportSheetInput CurrentSheetInput(const PreviewInput &input);
ReportSheetInput ComparisonSheetInput(const PreviewInput &input);

} // namespace wallcalc
