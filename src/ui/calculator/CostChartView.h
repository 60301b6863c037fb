#pragma once

#include "core/calc/InsulationFront.h"
#include "core/report/CostChart.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace wallcalc
{

// The insulation variants' chart of cost against R (CostChartPicture) at the widget's own size,
// drawn again on a resize, a new front and retranslate(). Pointing at a variant shows what it is
// (CostChartVariantText) as a tooltip; clicking one chooses it, and the chosen variant is ringed
// over the picture.
class CostChartView final : public QWidget
{
    Q_OBJECT
public:
    explicit CostChartView(QWidget *parent = nullptr);

    // A new front (none: an empty white widget); nothing is chosen then.
    void setFront(std::shared_ptr<const InsulationFront> front);
    const InsulationFront *front() const { return m_front.get(); }

    // The variant chosen, an index into front()->variants; none before a click or a setChosen.
    std::optional<qsizetype> chosen() const { return m_chosen; }
    void setChosen(std::optional<qsizetype> variant);

    // The chart as drawn for the current size (without the ring), and where it put what.
    const QImage &picture() const { return m_picture; }
    const CostChartLayout &chartLayout() const { return m_layout; }

    // What pointing at `at` tells: the variant's text, or empty where no variant is that close.
    QString toolTipAt(QPoint at) const;

    // Draws the chart again, in the language now installed.
    void redraw();

signals:
    // The user clicked variant `variant` (an index into front()->variants).
    void variantClicked(qsizetype variant);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::optional<qsizetype> variantAt(QPoint at) const;

    std::shared_ptr<const InsulationFront> m_front;
    std::optional<qsizetype> m_chosen;
    QImage m_picture;
    CostChartLayout m_layout;
};

} // namespace wallcalc
