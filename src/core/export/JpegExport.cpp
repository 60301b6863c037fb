#include "core/export/JpegExport.h"

#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace wallcalc
{

namespace
{

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back to
// the setjmp in Compress, and the error is thrown from there as a C++ exception.
struct JumpingErrors final {
    jpeg_error_mgr manager; // first, so that libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JumpingErrors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void KeepQuiet(j_common_ptr)
{
    // Warnings (corrupt-data notes) are a decoder matter; the encoder has none worth a message.
}

// libjpeg's output goes straight into the QByteArray that is returned. jpeg_mem_dest starts
// at 4 KB and copies its buffer into a new one each time it fills up, and the result was copied
// once more: for a sheet that was most of a megabyte copied twice and 2 MB of fresh memory.
struct ByteArrayOutput final {
    jpeg_destination_mgr manager; // first, so that libjpeg's pointer to it is a pointer to this
    QByteArray *bytes;
};

ByteArrayOutput *OutputOf(j_compress_ptr info)
{
    return reinterpret_cast<ByteArrayOutput *>(info->dest);
}

void StartOutput(j_compress_ptr info)
{
    ByteArrayOutput *output = OutputOf(info);
    output->manager.next_output_byte = reinterpret_cast<JOCTET *>(output->bytes->data());
    output->manager.free_in_buffer = static_cast<size_t>(output->bytes->size());
}

// The buffer is full: twice the size, the bytes written so far kept (realloc moves a large
// buffer's pages without copying them).
boolean GrowOutput(j_compress_ptr info)
{
    ByteArrayOutput *output = OutputOf(info);
    const qsizetype written = output->bytes->size();
    bool grown = true;
    try {
        output->bytes->resize(2 * written);
    } catch (const std::bad_alloc &) {
        grown = false;
    }
    if (!grown)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 10); // as jpeg_mem_dest says it
    output->manager.next_output_byte = reinterpret_cast<JOCTET *>(output->bytes->data() + written);
    output->manager.free_in_buffer = static_cast<size_t>(written);
    return TRUE;
}

void EndOutput(j_compress_ptr info)
{
    ByteArrayOutput *output = OutputOf(info);
    output->bytes->resize(output->bytes->size() - static_cast<qsizetype>(output->manager.free_in_buffer));
}

// Room for a sheet's JPEG at once (about 0.15 bytes a pixel at quality 100); rarer, busier
// pictures grow it.
constexpr qsizetype kFirstOutputSize = 64 * 1024;

qsizetype FirstOutputSize(QSize size)
{
    return std::max(kFirstOutputSize, qsizetype(size.width()) * size.height() / 4);
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRX; // 0xFFRRGGBB stored as B, G, R, FF
#else
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_XRGB;
#endif

// Only C data lives in these functions: the longjmp from JumpBack skips no destructor. Each
// returns false when libjpeg failed, with the message in `errors`.
bool StartCompress(jpeg_compress_struct *info, JumpingErrors *errors, QSize size, ByteArrayOutput *output)
{
    if (setjmp(errors->jump) != 0)
        return false;
    jpeg_create_compress(info);
    info->dest = &output->manager;
    info->image_width = static_cast<JDIMENSION>(size.width());
    info->image_height = static_cast<JDIMENSION>(size.height());
    // libjpeg takes RGB32 rows as they are; the file is the same as from packed RGB.
    info->input_components = 4;
    info->in_color_space = kRgb32Layout;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 100, TRUE);
    info->dct_method = JDCT_FLOAT; // libjpeg's own default is the slow integer method
    jpeg_start_compress(info, TRUE);
    return true;
}

bool CompressRows(jpeg_compress_struct *info, JumpingErrors *errors, JSAMPARRAY rows, JDIMENSION count)
{
    if (setjmp(errors->jump) != 0)
        return false;
    for (JDIMENSION done = 0; done < count;)
        done += jpeg_write_scanlines(info, rows + done, count - done);
    return true;
}

bool FinishCompress(jpeg_compress_struct *info, JumpingErrors *errors)
{
    if (setjmp(errors->jump) != 0)
        return false;
    jpeg_finish_compress(info);
    return true;
}

} // namespace

struct JpegRowEncoder::State final {
    jpeg_compress_struct info{};
    JumpingErrors errors{};
    QByteArray bytes;
    ByteArrayOutput output{{}, &bytes};
    std::vector<JSAMPROW> rows;

    [[noreturn]] void fail() const { throw WallError(QString::fromLocal8Bit(errors.message)); }
};

JpegRowEncoder::JpegRowEncoder(QSize size)
    : m_state(std::make_unique<State>())
{
    State &state = *m_state;
    state.info.err = jpeg_std_error(&state.errors.manager);
    state.errors.manager.error_exit = JumpBack;
    state.errors.manager.output_message = KeepQuiet;
    state.bytes = QByteArray(FirstOutputSize(size), Qt::Uninitialized);
    state.output.manager.init_destination = StartOutput;
    state.output.manager.empty_output_buffer = GrowOutput;
    state.output.manager.term_destination = EndOutput;
    if (!StartCompress(&state.info, &state.errors, size, &state.output)) {
        jpeg_destroy_compress(&state.info); // the destructor does not run
        state.fail();
    }
}

JpegRowEncoder::~JpegRowEncoder()
{
    jpeg_destroy_compress(&m_state->info);
}

void JpegRowEncoder::write(const QImage &rows)
{
    State &state = *m_state;
    state.rows.resize(static_cast<size_t>(rows.height()));
    for (int y = 0; y < rows.height(); ++y)
        state.rows[static_cast<size_t>(y)] = const_cast<JSAMPROW>(rows.constScanLine(y));
    if (!CompressRows(&state.info, &state.errors, state.rows.data(), static_cast<JDIMENSION>(rows.height())))
        state.fail();
}

QByteArray JpegRowEncoder::finish()
{
    if (!FinishCompress(&m_state->info, &m_state->errors))
        m_state->fail();
    return std::move(m_state->bytes);
}

QByteArray EncodeExportJpeg(const QImage &picture)
{
    const QImage rgb32 =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    JpegRowEncoder encoder(rgb32.size());
    encoder.write(rgb32);
    return encoder.finish();
}

void SaveExportJpeg(const QString &path, const QImage &picture)
{
    WriteFileAtomically(path, EncodeExportJpeg(picture));
}

QString JpegPathFor(const QString &chosenName)
{
    return chosenName + QStringLiteral(".jpg");
}

} // namespace wallcalc
