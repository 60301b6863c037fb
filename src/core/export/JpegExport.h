#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace wallcalc
{

// The picture export: a baseline JPEG at quality 100 with libjpeg's defaults for RGB input
// (YCbCr, luminance 2 x 2 and chroma 1 x 1, standard Huffman tables, no restart markers, no
// smoothing, JFIF 1.01 with density unit 0 and 1 x 1), every quantisation entry 1, the
// floating-point DCT, sequential.

// Encodes a picture (any format; RGB32 is encoded without conversion). Throws WallError with
// libjpeg's message when libjpeg fails.
QByteArray EncodeExportJpeg(const QImage &picture);

// Writes the picture's JPEG to exactly `path`, replacing a file that is there. The file is
// complete or not written at all; throws FileCreateError with the system's reason.
void SaveExportJpeg(const QString &path, const QImage &picture);

// The name the export writes for a name chosen in the save dialog: ".jpg" is appended in
// every case ("plan" gives "plan.jpg", "plan.jpg" gives "plan.jpg.jpg").
QString JpegPathFor(const QString &chosenName);

} // namespace wallcalc
