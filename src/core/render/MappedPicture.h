#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace wallcalc
{

// A new picture whose memory the system maps in one piece and hands over all at once, on huge
// pages where it has them, instead of one 4 KB page at a time as drawing first touches it.
// That first touch costs more than drawing a whole sheet (25 MB: over 6,000 page faults, on a
// virtual machine 50 to 150 ms), so every full-size picture is made here. The pixels' content
// is undefined, as with QImage(size, format). A size that holds no pixel, or memory the system
// will not map, gives an ordinary QImage(size, format).
QImage NewMappedPicture(QSize size, QImage::Format format);

// The length of a row of such a picture as QImage lays it out, or 0 when the picture holds no
// pixel or is too large to map in one piece (the systems' NewMappedPicture then fall back).
qsizetype MappedPictureRowBytes(QSize size, QImage::Format format);

} // namespace wallcalc
