#pragma once

#include <QString>

#include <functional>

#include <xlsxwriter.h>

namespace wallcalc
{

// libxlsxwriter's functions the workbooks use, and how each system provides them
// (XlsxWriterLibrary_posix.cpp: the shared library loaded when the first workbook is written;
// XlsxWriterLibrary_windows.cpp: linked into the program).
struct XlsxWriter final {
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_workbook_free) lxw_workbook_free = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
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
