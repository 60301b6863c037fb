#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace wallcalc
{

// The picture export: a baseline JPEG at quality 100 with libjpeg's defaults for RGB input
// (YCbCr, luminance 2 x 2 and chroma 1 x 1, standard Huffman tables, no restart markers, no
// smoothing, JFIF 1.01 with density unit 0 and 1 x 1), every quantisation entry 1, the
// floating-point DCT, sequential.

// Encodes a picture (any format; RGB32 is encoded without conversion). Throws WallError with
// libjpeg's message when libjpeg fails.
QByteArray EncodeExportJpeg(const QImage &picture);

// The same encoding of a picture handed over a band of rows at a time, from the top, for a
// picture that is drawn in bands. The bytes are those EncodeExportJpeg gives for the whole.
class JpegRowEncoder final
{
public:
    // A picture of `size`. Throws WallError with libjpeg's message when libjpeg fails.
    explicit JpegRowEncoder(QSize size);
    ~JpegRowEncoder();
    JpegRowEncoder(const JpegRowEncoder &) = delete;
    JpegRowEncoder &operator=(const JpegRowEncoder &) = delete;

    // The next rows: an RGB32 picture as wide as the whole, no more rows than are left.
    // Throws WallError as above.
    void write(const QImage &rows);
    // The file, once every row is written. Throws WallError as above.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Writes the picture's JPEG to exactly `path`, replacing a file that is there. The file is
// complete or not written at all; throws FileCreateError with the system's reason.
void SaveExportJpeg(const QString &path, const QImage &picture);

// The name the export writes for a name chosen in the save dialog: ".jpg" is appended in
// every case ("plan" gives "plan.jpg", "plan.jpg" gives "plan.jpg.jpg").
QString JpegPathFor(const QString &chosenName);

} // namespace wallcalc
