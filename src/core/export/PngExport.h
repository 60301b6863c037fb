#pragma once

#include <QByteArray>
#include <QImage>

namespace wallcalc
{

// A sheet as a PNG file, written with libpng: 8-bit RGB, the rows unfiltered and compressed at
// zlib's fastest level. A page of mostly plain areas comes out about as small as with every
// filter tried, in a third of the time. The resolution chunk carries the picture's dots per
// metre, as the toolkit's writer puts it. Decodes to exactly the sheet's pixels (alpha, if
// any, dropped). Throws FileCreateError (naming `path`) when libpng fails.
QByteArray EncodeSheetPng(const QImage &sheet, const QString &path);

} // namespace wallcalc
