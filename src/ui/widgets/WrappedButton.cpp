#include "ui/widgets/WrappedButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace wallcalc
{

WrappedButton::WrappedButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
}

QString WrappedButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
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
