#include "ui/widgets/PictureBox.h"

#include <QPainter>

namespace wallcalc
{

PictureBox::PictureBox(QWidget *parent, Mode mode)
    : QWidget(parent)
    , m_mode(mode)
{
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = QImage();
    m_halves.clear();
    update();
}

QRect PictureBox::pictureRect() const
{
    const QSize natural = m_picture.size();
    switch (m_mode) {
    case Mode::TopLeft:
        return QRect(QPoint(0, 0), natural);
    case Mode::Centred:
        return QRect(QPoint((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural);
    case Mode::FitCentred: {
        if (natural.isEmpty())
            return {};
        const QSize fitted = natural.scaled(size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    }
    return {};
}

const QImage &PictureBox::sourceFor(QSize size) const
{
    const QImage *source = &m_picture;
    for (qsizetype level = 0;; ++level) {
        const QSize half = source->size() / 2;
        if (half.isEmpty() || half.width() < size.width() || half.height() < size.height())
            return *source;
        if (level == m_halves.size()) {
            const QImage made = source->scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_halves.append(made);
        }
        source = &m_halves.at(level);
    }
}

const QImage &PictureBox::scaledPicture(QSize size) const
{
    if (size == m_picture.size())
        return m_picture;
    // Scaled once per size with area averaging, so that small print stays readable at half
    // size; repaints and scrolling then only copy pixels. The work is done from the smallest
    // halved copy that is still large enough, so a new size costs in proportion to itself.
    if (m_scaled.size() != size)
        m_scaled = sourceFor(size).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_scaled;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const QRect target = pictureRect();
    if (m_picture.isNull() || target.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(target.topLeft(), scaledPicture(target.size()));
}

} // namespace wallcalc
