#pragma once

#include <QByteArray>
#include <QImage>

namespace wallcalc
{

// A sheet as a PNG file, written with libpng: 8-bit RGB, the rows unfiltered and compressed at
// zlib's fastest level. A page of mostly plain areas comes out about as small as with every
// filter tried, in a third of the time. The resolution chunk says 254 dpi, the sheet's own
// (2100 pixels over A4's 210 mm), so that a program that honours it prints the page as A4.
// Decodes to exactly the sheet's pixels (alpha, if any, dropped). Throws FileCreateError
// (naming `path`) when libpng fails.
QByteArray EncodeSheetPng(const QImage &sheet, const QString &path);

} // namespace wallcalc
