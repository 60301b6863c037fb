#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

namespace wallcalc
{

// An image control: shows its own copy of a picture.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum class Mode {
        TopLeft,    // natural size at the top-left corner
        Centred,    // natural size, centred, never scaled
        FitCentred, // as large as fits, aspect ratio kept, centred
    };

    explicit PictureBox(QWidget *parent = nullptr, Mode mode = Mode::TopLeft);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // Where the picture stands inside the control for the current size.
    QRect pictureRect() const;

    // The picture at a size, kept for the next repaint at that size.
    const QImage &scaledPicture(QSize size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The picture halved again and again (each from the one before), made when first needed.
    const QImage &sourceFor(QSize size) const;

    QImage m_picture;
    mutable QImage m_scaled;
    mutable QList<QImage> m_halves;
    Mode m_mode;
};

} // namespace wallcalc
