#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace wallcalc
{

// A sheet as a PNG file, written with libpng: 8-bit RGB, the rows unfiltered and compressed at
// zlib's fastest level. A page of mostly plain areas comes out about as small as with every
// filter tried, in a third of the time. The resolution chunk says 254 dpi, the sheet's own
// (2100 pixels over A4's 210 mm), so that a program that honours it prints the page as A4.
// Decodes to exactly the sheet's pixels (alpha, if any, dropped). Throws FileCreateError
// (naming `path`) when libpng fails.
QByteArray EncodeSheetPng(const QImage &sheet, const QString &path);

// The same file from a sheet handed over a band of rows at a time, from the top, for a sheet
// that is drawn in bands. Throws FileCreateError (naming `path`) when libpng fails.
class PngRowEncoder final
{
public:
    PngRowEncoder(QSize size, const QString &path);
    ~PngRowEncoder();
    PngRowEncoder(const PngRowEncoder &) = delete;
    PngRowEncoder &operator=(const PngRowEncoder &) = delete;

    // The next rows: an RGB32 picture as wide as the whole, no more rows than are left.
    void write(const QImage &rows);
    // The file, once every row is written.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace wallcalc
