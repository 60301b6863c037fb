#include "ui/viewer/SheetViewer.h"

#include "ui/widgets/PictureBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>

namespace wallcalc {

// Outer size at least 210 x 297: a client area of 202 x 263 with the frame.
TView::TView(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Просмотр"), QSize(202, 263), QSize(202, 263), Placement::TopLeftOfScreen,
                    Qt::WindowStaysOnTopHint)
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setGeometry(rect());

    Image1 = new PictureBox(nullptr, PictureBox::Mode::FitCentred);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->resize(size());
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(Image1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem = [this](const char *name, const char *caption, void (TView::*handler)()) {
        QAction *item = PopupMenu1->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
    };
    addItem("N1", "Увеличить", &TView::N1Click);
    addItem("N2", "Уменьшить", &TView::N2Click);
    addItem("N3", "Подогнать под размер окна", &TView::N3Click);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
    addItem("N5", "Закрыть", &TView::N5Click);
}

void TView::setImageSize(int width, int height)
{
    Image1->resize(width, height);
}

void TView::N1Click()
{
    setImageSize(std::min(Image1->width() + kZoomStep, kFullWidth),
                 std::min(Image1->height() + kZoomStep, kFullHeight));
}

void TView::N2Click()
{
    // Never smaller than the window's client area.
    setImageSize(std::max(Image1->width() - kZoomStep, width()), std::max(Image1->height() - kZoomStep, height()));
}

void TView::N3Click()
{
    setImageSize(width(), height());
}

void TView::N5Click()
{
    close();
}

void TView::FormResize()
{
    // A larger window grows the image where the window now exceeds it; a smaller one leaves
    // it alone and the scroll box scrolls.
    setImageSize(std::max(Image1->width(), width()), std::max(Image1->height(), height()));
}

void TView::Image1MouseUp(const QMouseEvent &event)
{
    // Only the right button does anything: the menu opens where the cursor is.
    if (event.button() == Qt::RightButton)
        PopupMenu1->popup(event.globalPosition().toPoint());
}

bool TView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1MouseUp(*static_cast<QMouseEvent *>(event));
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

void TView::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    ScrollBox1->setGeometry(rect());
    FormResize();
}

void TView::closeEvent(QCloseEvent *event)
{
    // Hidden, never destroyed: picture, sizes and limits wait for the next opening.
    event->accept();
}

void OpenViewer(TView &viewer, const QString &caption, const QImage &picture)
{
    viewer.setWindowTitle(caption);
    viewer.Image1->setPicture(picture);
    viewer.Image1->resize(viewer.size());
    // The outer limit is the outer size less the image plus the full sheet; frame and title bar
    // cancel out, so in client terms it is the client size less the image plus the full sheet.
    viewer.setMaximumSize(viewer.width() - viewer.Image1->width() + TView::kFullWidth,
                          viewer.height() - viewer.Image1->height() + TView::kFullHeight);
    ShowInFront(&viewer);
}

} // namespace wallcalc
