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

// libpng reports a failure by jumping back to the setjmp of the function that called it;
// nothing in these functions has a destructor, so the jump skips none. False when libpng failed.
bool StartRgb32(png_structp png, png_infop info, QSize size)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.width()), static_cast<png_uint_32>(size.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kSheetDotsPerMetre, kSheetDotsPerMetre, PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is 0xffRRGGBB, in memory B, G, R, ff on this little-endian machine.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    return true;
}

bool WriteRgb32Rows(png_structp png, const QImage *rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int y = 0; y < rows->height(); ++y)
        png_write_row(png, rows->constScanLine(y));
    return true;
}

bool FinishRgb32(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

} // namespace

struct PngRowEncoder::State final {
    QString path;
    QByteArray bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;

    [[noreturn]] void fail() const
    {
        throw FileCreateError(path, QStringLiteral("The picture could not be encoded as PNG"));
    }
};

PngRowEncoder::PngRowEncoder(QSize size, const QString &path)
    : m_state(std::make_unique<State>())
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the rows are handed to libpng as B, G, R, filler");
    State &state = *m_state;
    state.path = path;
    state.bytes.reserve(1 << 20); // a page takes about half a megabyte
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    state.info = state.png != nullptr ? png_create_info_struct(state.png) : nullptr;
    bool started = false;
    if (state.info != nullptr) {
        png_set_write_fn(state.png, &state.bytes, AppendBytes, NoFlush);
        started = StartRgb32(state.png, state.info, size);
    }
    if (!started) {
        png_destroy_write_struct(&state.png, &state.info); // the destructor does not run
        state.fail();
    }
}

PngRowEncoder::~PngRowEncoder()
{
    png_destroy_write_struct(&m_state->png, &m_state->info);
}

void PngRowEncoder::write(const QImage &rows)
{
    if (!WriteRgb32Rows(m_state->png, &rows))
        m_state->fail();
}

QByteArray PngRowEncoder::finish()
{
    if (!FinishRgb32(m_state->png, m_state->info))
        m_state->fail();
    return std::move(m_state->bytes);
}

QByteArray EncodeSheetPng(const QImage &sheet, const QString &path)
{
    const QImage rgb32 = sheet.format() == QImage::Format_RGB32 ? sheet : sheet.convertToFormat(QImage::Format_RGB32);
    PngRowEncoder encoder(rgb32.size(), path);
    encoder.write(rgb32);
    return encoder.finish();
}

} // namespace wallcalc
