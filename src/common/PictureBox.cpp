/*
 * Shows one image in a widget. The target rectangle is worked out from the widget's current size
 * at each paint, so a resize needs no stored layout.
 */
#include "common/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent, Mode mode)
    : QWidget(parent)
    , m_mode(mode)
{
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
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
    // A 200 x 100 picture in a 100 x 100 box is scaled to 100 x 50 and starts at y = 25.
    case Mode::FitCentred: {
        if (natural.isEmpty())
            return {};
        const QSize fitted = natural.scaled(size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    }
    return {};
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect target = pictureRect();
    // At natural size the pixels are drawn unscaled; smoothing is for a real change of size.
    if (target.size() == m_picture.size()) {
        painter.drawImage(target.topLeft(), m_picture);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture);
    }
}
