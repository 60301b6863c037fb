// RenderReportSheet on fuzzed titles and walls against a fuzzed catalogue: a 2100 x 2970
// page or the calculation's error; never a crash, a hang or a sanitizer report.
//
// Sections: options and title (first byte: bit 0 the thermal block, bit 1 the grey page),
// materials, works, wall lines.

#include "FuzzSupport.h"

#include "core/io/TextFile.h"
#include "core/model/Errors.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include <QGuiApplication>

using namespace wallcalc;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // text needs fonts, and fonts need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QImage banner = LetterheadBanner();
    const QList<QByteArray> section = Sections(InputBytes(data, size), 4);
    const char options = section[0].isEmpty() ? 0 : section[0].at(0);
    const Catalogues catalogues = CataloguesFromLines(DecodeTextLines(section[1]), DecodeTextLines(section[2]));
    try {
        const ReportSheetInput input{
            CalculateWall(DecodeTextLines(section[3]), catalogues),
            (options & 2) != 0 ? kCompareGrey : kPageWhite,
            QString::fromUtf8(section[0].mid(1)),
            (options & 1) != 0,
            banner,
        };
        const ReportSheet sheet = RenderReportSheet(input);
        FUZZ_CHECK(sheet.width() == kSheetWidth && sheet.height() == kSheetHeight);
    } catch (const WallError &error) {
        FUZZ_CHECK(!error.message().isEmpty());
    }
    return 0;
}
