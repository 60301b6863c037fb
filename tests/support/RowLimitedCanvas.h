#pragma once

// Drawing only the rows of a picture that a caller looks at: the preview's old way, before it
// drew its pages sampled, kept to check and time the sampled drawing against.
#include "core/render/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace wallcalc
{

// The rows of a picture that a drawing has to get right, for a caller that only shows some
// of them (the preview's scaled copy samples about one row in ten). Rows outside the set may
// be left as they were or drawn all the same, whichever is cheaper.
class RowSet final
{
public:
    RowSet() = default;
    // A set for a picture `height` rows high; rows outside 0 .. height - 1 are ignored.
    RowSet(int height, const std::vector<int> &rows);

    int height() const { return static_cast<int>(m_countBefore.size()) - 1; }
    bool contains(int row) const;
    // Whether any row of top .. bottom - 1 is in the set.
    bool intersects(int top, int bottom) const;

private:
    std::vector<int> m_countBefore; // m_countBefore[y]: how many rows above y are in the set
};

// The source rows that a stretched copy of `sourceLength` rows into `targetLength` rows takes.
RowSet SampledRows(int sourceLength, int targetLength);

// A canvas over a picture of which only the rows of a RowSet have to come out exact: fills
// and copies touch those rows alone; text, ellipses and slanted lines that can reach one are
// drawn whole by an ImageCanvas over the same picture.
class RowLimitedCanvas final : public Canvas
{
public:
    // As ImageCanvas(picture); `rows` must outlive the canvas too.
    RowLimitedCanvas(QImage &picture, const RowSet &rows);
    ~RowLimitedCanvas() override;

    std::unique_ptr<Canvas> window(const QRect &area) override;

private:
    RowLimitedCanvas(const RowLimitedCanvas &parent, const QRect &area);

    void fill(const QRect &box, ColorValue color) override;
    void drawEllipse(const QRect &box) override;
    void drawSlantedLine(QPoint from, QPoint to) override;
    void drawText(QPoint at, const QString &text) override;
    void drawPicture(QPoint at, const QImage &picture) override;
    void drawStretched(const QRect &box, const QImage &picture) override;

    // Whether anything drawn in (x1, y1, x2, y2), picture coordinates, x2 and y2 exclusive, can
    // reach a wanted row within the clip.
    bool reaches(int x1, int y1, int x2, int y2) const override;
    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine); }

    const RowSet &m_rows;
    std::unique_ptr<Canvas> m_whole; // the same part of the picture, drawn whole
    uchar *m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
};

} // namespace wallcalc
