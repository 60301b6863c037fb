#include "core/render/Pictures.h"

#include "core/render/MappedPicture.h"

#include <QResource>
#include <QString>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace wallcalc
{

namespace
{

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the setjmp in Decompress.
struct JumpingErrors final {
    jpeg_error_mgr manager; // first, so that libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors *>(info->err)->jump, 1);
}

void KeepQuiet(j_common_ptr)
{
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_BGRX; // 0xFFRRGGBB stored as B, G, R, FF
#else
constexpr J_COLOR_SPACE kRgb32Layout = JCS_EXT_XRGB;
#endif

// Only C data and pointers live in this function: the longjmp from JumpBack skips no
// destructor (the picture is made before the jump can come, and assigned, not built, here).
// False when libjpeg failed or the file is not an RGB picture.
bool Decompress(jpeg_decompress_struct *info, JumpingErrors *errors, const QByteArray *bytes, QImage *picture)
{
    if (setjmp(errors->jump) != 0)
        return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(info, TRUE);
    if (info->num_components != 3)
        return false;
    info->out_color_space = kRgb32Layout; // libjpeg fills the fourth byte with 0xFF
    jpeg_start_decompress(info);
    *picture = NewMappedPicture(QSize(static_cast<int>(info->output_width), static_cast<int>(info->output_height)),
                                QImage::Format_RGB32);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = picture->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage LogoPicture()
{
    return QImage(QStringLiteral(":/logo.jpg"));
}

QImage LetterheadBanner()
{
    // Every sheet draws it: decoded by libjpeg straight into memory mapped in one piece (see
    // NewMappedPicture), 32 bits a pixel as they come, without looking up the toolkit's image
    // plugins or converting the rows.
    const QByteArray bytes = QResource(QStringLiteral(":/banner.jpg")).uncompressedData();
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpBack;
    errors.manager.output_message = KeepQuiet;
    QImage banner;
    const bool read = Decompress(&info, &errors, &bytes, &banner);
    jpeg_destroy_decompress(&info);
    return read ? banner : QImage();
}

} // namespace wallcalc
