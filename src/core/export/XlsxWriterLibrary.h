#pragma once

#include <QString>

#include <functional>

#include <xlsxwriter.h>

namespace wallcalc
{

// libxlsxwriter's functions the workbooks use, listed once: WALL_XLSXWRITER_FUNCTIONS(F) calls
// F(name) for each. How each system provides them: XlsxWriterLibrary_linux.cpp loads the shared
// library when the first workbook is written; XlsxWriterLibrary_windows.cpp links it in.
#define WALL_XLSXWRITER_FUNCTIONS(F)                                                                                   \
    F(workbook_new)                                                                                                    \
    F(workbook_add_worksheet)                                                                                          \
    F(workbook_add_format)                                                                                             \
    F(workbook_close)                                                                                                  \
    F(lxw_workbook_free)                                                                                               \
    F(format_set_bold)                                                                                                 \
    F(format_set_num_format)                                                                                           \
    F(worksheet_write_number)                                                                                          \
    F(worksheet_write_string)                                                                                          \
    F(worksheet_set_column)                                                                                            \
    F(worksheet_freeze_panes)                                                                                          \
    F(lxw_strerror)

struct XlsxWriter final {
#define WALL_XLSXWRITER_MEMBER(name) decltype(&::name) name = nullptr;
    WALL_XLSXWRITER_FUNCTIONS(WALL_XLSXWRITER_MEMBER)
#undef WALL_XLSXWRITER_MEMBER
    QString problem; // set when the library or one of its functions could not be found
};

// The functions, found once for the process.
const XlsxWriter &XlsxWriterFunctions();

// libxlsxwriter prints the numbers of the XML with printf, in the decimal notation of the C
// library's locale: "3370,25" in a Ukrainian or Russian one, which no spreadsheet reads. While
// this lives, the calling thread prints numbers in the C locale (on Windows, whose C runtime has
// no locale per thread, the process does). Throws FileCreateError naming
// `path` when the locale cannot be switched.
class CLocaleNumbers final
{
public:
    explicit CLocaleNumbers(const QString &path);
    ~CLocaleNumbers();
    CLocaleNumbers(const CLocaleNumbers &) = delete;
    CLocaleNumbers &operator=(const CLocaleNumbers &) = delete;

private:
    std::function<void()> m_restore;
};

} // namespace wallcalc
