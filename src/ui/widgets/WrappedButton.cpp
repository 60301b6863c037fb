#include "ui/widgets/WrappedButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace wallcalc
{

namespace
{
constexpr int kSideRoom = 6;
} // namespace

WrappedButton::WrappedButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
}

QString WrappedButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Six pixels kept free on either side whatever the style's own frame: a caption that would
    // touch the frame wraps on every system alike.
    const int room = std::min(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width(),
                              width() - 2 * kSideRoom);
    QString shown = text();
    if (fontMetrics().horizontalAdvance(shown) > room)
        shown.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return shown;
}

void WrappedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace wallcalc
