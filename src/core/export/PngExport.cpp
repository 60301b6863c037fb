#include "core/export/PngExport.h"

#include "core/model/Errors.h"
#include "core/report/SheetSize.h"

#include <png.h>

#include <csetjmp>

namespace wallcalc
{

namespace
{

void AppendBytes(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

void NoFlush(png_structp)
{
}

// libpng reports a failure by jumping back here; nothing between the setjmp and the jump has a
// destructor, so the jump skips none. False when libpng failed.
bool WriteRgb32(png_structp png, png_infop info, const QImage &rgb32)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb32.width()), static_cast<png_uint_32>(rgb32.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kSheetDotsPerMetre, kSheetDotsPerMetre, PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is 0xffRRGGBB, in memory B, G, R, ff on this little-endian machine.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < rgb32.height(); ++y)
        png_write_row(png, rgb32.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray EncodeSheetPng(const QImage &sheet, const QString &path)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the rows are handed to libpng as B, G, R, filler");
    const QImage rgb32 = sheet.format() == QImage::Format_RGB32 ? sheet : sheet.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    bytes.reserve(1 << 20); // a page takes about half a megabyte
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
        written = WriteRgb32(png, info, rgb32);
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw FileCreateError(path, QStringLiteral("The picture could not be encoded as PNG"));
    return bytes;
}

} // namespace wallcalc
