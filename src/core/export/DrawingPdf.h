#pragma once

#include "core/render/Canvas.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

namespace wallcalc
{

// A one-page PDF of a drawing made for the screen (a diagram, a chart): the page the drawing's
// `size` at 96 px/in, no margins, titled `title`, and `draw` called once on a VectorCanvas of
// that size, so its text stays text and its lines paths.
QByteArray DrawingPdf(QSize size, const QString &title, const std::function<void(Canvas &)> &draw);

} // namespace wallcalc
