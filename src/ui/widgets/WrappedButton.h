#pragma once

#include <QPushButton>

namespace wallcalc
{

// A push button whose caption, where it is wider than the button leaves room for (its style's
// frame, and at least 6 pixels on either side), is shown with a line at each of its spaces.
// text() stays the caption as given.
class WrappedButton final : public QPushButton
{
    Q_OBJECT
public:
    WrappedButton(const QString &caption, QWidget *parent);

    // The caption as it is drawn at the button's current size.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace wallcalc
