// libxlsxwriter built for Windows with the program and linked into it.

#include "core/export/XlsxWriterLibrary.h"

#include "core/model/Errors.h"

#include <cerrno>
#include <clocale>
#include <string>

#include <locale.h>

namespace wallcalc
{

const XlsxWriter &XlsxWriterFunctions()
{
    static const XlsxWriter api{&::workbook_new,
                                &::workbook_add_worksheet,
                                &::workbook_add_format,
                                &::workbook_close,
                                &::lxw_workbook_free,
                                &::format_set_bold,
                                &::format_set_num_format,
                                &::worksheet_write_number,
                                &::worksheet_write_string,
                                &::worksheet_set_column,
                                &::worksheet_freeze_panes,
                                &::lxw_strerror,
                                QString()};
    return api;
}

CLocaleNumbers::CLocaleNumbers(const QString &path)
{
    // The C runtime's locale made this thread's own, then set to C for numbers.
    const int mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    if (mode == -1 || std::setlocale(LC_NUMERIC, "C") == nullptr)
        throw FileCreateError(path, SystemErrorText(errno != 0 ? errno : EINVAL));
    m_restore = [mode, previous] {
        std::setlocale(LC_NUMERIC, previous.c_str());
        _configthreadlocale(mode);
    };
}

CLocaleNumbers::~CLocaleNumbers()
{
    m_restore();
}

} // namespace wallcalc
