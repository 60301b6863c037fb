/*
 * Shows a front of insulation variants as a chart that can be hovered and clicked. redraw renders
 * the front into an image and keeps the matching layout; painting copies the image and adds the
 * chosen variant's ring, while hit tests for tooltips, clicks and the cursor go through the
 * layout. A new front or a new size calls for redraw, but a new choice only for a repaint.
 */
#include "ui/calculator/CostChartView.h"

#include "ui/widgets/ErrorBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace wallcalc
{

namespace
{

// The chart's text, as large as the window's own (11 pixels).
constexpr int kFontPoints = 8;
// How near the pointer must come to a variant's mark, in pixels.
constexpr int kReach = 5;
// The chosen variant's ring: its radius and width, in pixels, around the mark.
constexpr int kRingRadius = 7;
constexpr int kRingWidth = 2;

} // namespace

CostChartView::CostChartView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CostChart"));
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not follow a plain hover.
    setMouseTracking(true);
    // Qt may skip clearing the background, so paintEvent has to cover the whole widget on both of
    // its paths.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void CostChartView::setFront(std::shared_ptr<const InsulationFront> front)
{
    m_front = std::move(front);
    // The choice is an index into the front just replaced, so it cannot outlive it.
    m_chosen.reset();
    redraw();
}

void CostChartView::setChosen(std::optional<qsizetype> variant)
{
    // An index outside the front means no choice: with 5 variants, 5 or -1 clears the ring. The
    // sign is tested before the cast, which would turn -1 into a huge number. paintEvent relies on
    // this check when it indexes the variants.
    if (variant && (!m_front || *variant < 0 || size_t(*variant) >= m_front->variants.size()))
        variant.reset();
    if (variant == m_chosen)
        return;
    m_chosen = variant;
    update();
}

void CostChartView::redraw()
{
    if (m_front && !size().isEmpty()) {
        // Image and layout take the same front, size and font, so that hits and the ring land on
        // the drawn marks.
        m_picture = CostChartPicture(*m_front, size(), kFontPoints);
        m_layout = LayOutCostChart(*m_front, size(), kFontPoints);
    } else {
        // A null image is the mark of nothing to show, which paintEvent and variantAt test.
        m_picture = QImage();
        m_layout = CostChartLayout();
    }
    update();
}

std::optional<qsizetype> CostChartView::variantAt(QPoint at) const
{
    if (!m_front || m_picture.isNull())
        return std::nullopt;
    return CostChartVariantAt(*m_front, m_layout, at, kReach);
}

QString CostChartView::toolTipAt(QPoint at) const
{
    const std::optional<qsizetype> variant = variantAt(at);
    return variant ? CostChartVariantText(*m_front, *variant) : QString();
}

bool CostChartView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        RunGuarded([&] {
            const QString text = toolTipAt(help->pos());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
        });
        // The event counts as handled even where no variant is near, so it does not pass on to the
        // parent.
        return true;
    }
    return QWidget::event(event);
}

void CostChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.drawImage(0, 0, m_picture);
    if (m_chosen && m_layout.drawn()) {
        const FrontVariant &variant = m_front->variants[size_t(*m_chosen)];
        // The ring is painted over the stored image, so moving it needs no new chart.
        const QPoint at = m_layout.position(variant.resistance(), variant.weighedCost());
        painter.setPen(QPen(Qt::black, kRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, kRingRadius, kRingRadius);
    }
}

void CostChartView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RunGuarded([this] { redraw(); });
}

void CostChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    RunGuarded([&] {
        if (const std::optional<qsizetype> variant = variantAt(event->position().toPoint())) {
            // setChosen itself emits nothing, so a choice set from code raises no variantClicked;
            // a click on the variant already chosen still does.
            setChosen(variant);
            emit variantClicked(*variant);
        }
    });
}

void CostChartView::mouseMoveEvent(QMouseEvent *event)
{
    // A hand over what can be clicked.
    if (variantAt(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

} // namespace wallcalc
