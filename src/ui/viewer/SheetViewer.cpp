#include "ui/viewer/SheetViewer.h"

#include "core/report/SheetSize.h"
#include "ui/widgets/PictureBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>

namespace wallcalc
{

// Outer size at least 210 x 297: a client area of 202 x 263 with the frame.
SheetViewer::SheetViewer(QWidget *owner)
    : ProgramWindow(owner, QStringLiteral("Просмотр"), QSize(202, 263), QSize(202, 263), Placement::TopLeftOfScreen,
                    Qt::WindowStaysOnTopHint)
{
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setWidgetResizable(false);
    m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollBox->setGeometry(rect());

    m_image = new PictureBox(nullptr, PictureBox::Mode::FitCentred);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->resize(size());
    m_image->installEventFilter(this);
    m_scrollBox->setWidget(m_image);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem = [this](const char *name, const char *caption, auto command) {
        QAction *item = m_menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, command);
    };
    addItem("N1", "Увеличить", &SheetViewer::zoomIn);
    addItem("N2", "Уменьшить", &SheetViewer::zoomOut);
    addItem("N3", "Подогнать под размер окна", &SheetViewer::fitToWindow);
    m_menu->addSeparator()->setObjectName(QStringLiteral("N4"));
    addItem("N5", "Закрыть", &SheetViewer::close);
}

void SheetViewer::setImageSize(int width, int height)
{
    m_image->resize(width, height);
}

void SheetViewer::zoomIn()
{
    setImageSize(std::min(m_image->width() + kZoomStep, kSheetWidth),
                 std::min(m_image->height() + kZoomStep, kSheetHeight));
}

void SheetViewer::zoomOut()
{
    // Never smaller than the window's client area.
    setImageSize(std::max(m_image->width() - kZoomStep, width()), std::max(m_image->height() - kZoomStep, height()));
}

void SheetViewer::fitToWindow()
{
    setImageSize(width(), height());
}

void SheetViewer::imageMouseReleased(const QMouseEvent &event)
{
    // Only the right button does anything: the menu opens where the cursor is.
    if (event.button() == Qt::RightButton)
        m_menu->popup(event.globalPosition().toPoint());
}

bool SheetViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease) {
        imageMouseReleased(*static_cast<QMouseEvent *>(event));
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

void SheetViewer::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    m_scrollBox->setGeometry(rect());
    // A larger window grows the image where the window now exceeds it; a smaller one leaves
    // it alone and the scroll box scrolls.
    setImageSize(std::max(m_image->width(), width()), std::max(m_image->height(), height()));
}

void SheetViewer::closeEvent(QCloseEvent *event)
{
    // Hidden, never destroyed: picture, sizes and limits wait for the next opening.
    event->accept();
}

void OpenViewer(SheetViewer &viewer, const QString &caption, const QImage &picture)
{
    viewer.setWindowTitle(caption);
    viewer.image()->setPicture(picture);
    viewer.image()->resize(viewer.size());
    // The outer limit is the outer size less the image plus the full sheet; frame and title bar
    // cancel out, so in client terms it is the client size less the image plus the full sheet.
    viewer.setMaximumSize(viewer.width() - viewer.image()->width() + kSheetWidth,
                          viewer.height() - viewer.image()->height() + kSheetHeight);
    ShowInFront(&viewer);
}

} // namespace wallcalc
