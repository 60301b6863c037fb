#include "core/export/JpegExport.h"

#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>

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

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRX; // 0xFFRRGGBB stored as B, G, R, FF
#else
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_XRGB;
#endif

// Only C data lives in this function: the longjmp from JumpBack skips no destructor.
// Returns false when libjpeg failed, with the message in `errors`.
bool Compress(jpeg_compress_struct *info, JumpingErrors *errors, const QImage *picture, unsigned char **output,
              unsigned long *outputSize)
{
    if (setjmp(errors->jump) != 0)
        return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, output, outputSize);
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
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;

    const bool done = Compress(&info, &errors, &rgb32, &output, &outputSize);
    jpeg_destroy_compress(&info);
    QByteArray bytes;
    if (done)
        bytes = QByteArray(reinterpret_cast<const char *>(output), static_cast<qsizetype>(outputSize));
    std::free(output); // jpeg_mem_dest's buffer outlives the compressor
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
