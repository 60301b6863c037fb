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
    : ProgramWindow(owner, QString(), QSize(202, 263), QSize(202, 263), Placement::TopLeftOfScreen,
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
    const auto addItem = [this](const char *name, auto command) {
        QAction *item = m_menu->addAction(QString());
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, command);
    };
    addItem("N1", &SheetViewer::zoomIn);
    addItem("N2", &SheetViewer::zoomOut);
    addItem("N3", &SheetViewer::fitToWindow);
    m_menu->addSeparator()->setObjectName(QStringLiteral("N4"));
    addItem("N5", &SheetViewer::close);
    retranslate();
}

void SheetViewer::retranslate()
{
    // A viewer that shows a page is captioned by whoever opened it (RedrawViewer).
    if (m_image->picture().isNull())
        setWindowTitle(tr("Просмотр"));
    const QList<QAction *> items = m_menu->actions();
    items.at(0)->setText(tr("Увеличить"));
    items.at(1)->setText(tr("Уменьшить"));
    items.at(2)->setText(tr("Подогнать под размер окна"));
    items.at(4)->setText(tr("Закрыть"));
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

void RedrawViewer(SheetViewer &viewer, const QString &caption, const QImage &picture)
{
    viewer.setWindowTitle(caption);
    viewer.image()->setPicture(picture);
}

} // namespace wallcalc
