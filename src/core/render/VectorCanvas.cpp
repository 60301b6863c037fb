#include "core/render/VectorCanvas.h"

#include <QPainter>

namespace wallcalc
{

VectorCanvas::VectorCanvas(QPainter &painter, QSize size)
    : Canvas(size)
    , m_painter(&painter)
    , m_painterClip(std::make_shared<QRect>())
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setRenderHint(QPainter::LosslessImageRendering, true);
}

VectorCanvas::VectorCanvas(const VectorCanvas &parent, const QRect &area)
    : Canvas(parent, area)
    , m_painter(parent.m_painter)
    , m_painterClip(parent.m_painterClip)
{
}

std::unique_ptr<Canvas> VectorCanvas::window(const QRect &area)
{
    return std::unique_ptr<Canvas>(new VectorCanvas(*this, area));
}

QPainter &VectorCanvas::clipped() const
{
    if (!m_painter->hasClipping() || *m_painterClip != m_clip) {
        m_painter->setClipRect(m_clip);
        *m_painterClip = m_clip;
    }
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(Qt::NoBrush);
    return *m_painter;
}

void VectorCanvas::fill(const QRect &box, ColorValue color)
{
    clipped().fillRect(box.translated(m_origin).intersected(m_clip), ColorFromValue(color));
}

void VectorCanvas::drawEllipse(const QRect &local)
{
    const QRect box = local.translated(m_origin);
    QPainter &painter = clipped();
    // As ImageCanvas: the outline runs through the centres of the 1-pixel outline's pixels.
    painter.setPen(QPen(ColorFromValue(penColor()), penWidth()));
    painter.setBrush(ColorFromValue(brushColor()));
    painter.drawEllipse(QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1));
}

void VectorCanvas::drawSlantedLine(QPoint from, QPoint to)
{
    QPainter &painter = clipped();
    painter.setPen(QPen(ColorFromValue(penColor()), penWidth(), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(from + m_origin) + QPointF(0.5, 0.5), QPointF(to + m_origin) + QPointF(0.5, 0.5));
}

void VectorCanvas::drawText(QPoint local, const QString &text)
{
    const QPoint at = local + m_origin;
    QPainter &painter = clipped();
    painter.fillRect(QRect(at, QSize(textWidth(text), textHeight())).intersected(m_clip), ColorFromValue(brushColor()));
    painter.setFont(font());
    painter.setPen(ColorFromValue(fontColor()));
    painter.drawText(QPoint(at.x(), at.y() + metrics().ascent()), text);
}

void VectorCanvas::drawPicture(QPoint local, const QImage &picture)
{
    // Only the part the clip shows goes into the device: a PDF writer compresses every pixel it
    // is given, and the letterhead shows less than half of its banner.
    const QPoint at = local + m_origin;
    const QRect shown = QRect(at, picture.size()).intersected(m_clip);
    if (shown.isEmpty())
        return;
    if (shown.size() == picture.size()) {
        clipped().drawImage(shown.topLeft(), picture);
        return;
    }
    const QRect source = shown.translated(-at);
    if (picture.depth() < 8 || picture.colorCount() > 0) {
        clipped().drawImage(shown.topLeft(), picture.copy(source));
        return;
    }
    // The part as a picture over the same pixels: a copy would touch a megabyte of fresh memory.
    const QImage part(picture.constScanLine(source.top()) + source.left() * (picture.depth() / 8), source.width(),
                      source.height(), picture.bytesPerLine(), picture.format());
    clipped().drawImage(shown.topLeft(), part);
}

void VectorCanvas::drawStretched(const QRect &local, const QImage &picture)
{
    // Nearest pixel, as ImageCanvas stretches: a reader that smooths the picture may blur it.
    clipped().drawImage(QRectF(local.translated(m_origin)), picture, QRectF(picture.rect()));
}

} // namespace wallcalc
