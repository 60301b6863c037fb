#include "core/export/JpegExport.h"

#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <new>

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

qsizetype FirstOutputSize(const QImage &picture)
{
    return std::max(kFirstOutputSize, qsizetype(picture.width()) * picture.height() / 4);
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRX; // 0xFFRRGGBB stored as B, G, R, FF
#else
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_XRGB;
#endif

// Only C data lives in this function: the longjmp from JumpBack skips no destructor.
// Returns false when libjpeg failed, with the message in `errors`.
bool Compress(jpeg_compress_struct *info, JumpingErrors *errors, const QImage *picture, ByteArrayOutput *output)
{
    if (setjmp(errors->jump) != 0)
        return false;
    jpeg_create_compress(info);
    info->dest = &output->manager;
    info->image_width = static_cast<JDIMENSION>(picture->width());
    info->image_height = static_cast<JDIMENSION>(picture->height());
    // libjpeg takes RGB32 rows as they are; the file is the same as from packed RGB.
    info->input_components = 4;
    info->in_color_space = kRgb32Layout;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 100, TRUE);
    info->dct_method = JDCT_FLOAT; // libjpeg's own default is the slow integer method
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture->constScanLine(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

QByteArray EncodeExportJpeg(const QImage &picture)
{
    const QImage rgb32 =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = KeepQuiet;
    QByteArray bytes(FirstOutputSize(rgb32), Qt::Uninitialized);
    ByteArrayOutput output{{}, &bytes};
    output.manager.init_destination = StartOutput;
    output.manager.empty_output_buffer = GrowOutput;
    output.manager.term_destination = EndOutput;

    const bool done = Compress(&info, &errors, &rgb32, &output);
    jpeg_destroy_compress(&info);
    if (!done)
        throw WallError(QString::fromLocal8Bit(errors.message));
    return bytes;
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
