// libxlsxwriter built for Windows with the program and linked into it.

#include "core/export/XlsxWriterLibrary.h"

#include "core/model/Errors.h"

#include <cerrno>
#include <clocale>
#include <string>

namespace wallcalc
{

const XlsxWriter &XlsxWriterFunctions()
{
    static const XlsxWriter api = [] {
        XlsxWriter linked;
#define WALL_XLSXWRITER_LINKED(name) linked.name = &::name;
        WALL_XLSXWRITER_FUNCTIONS(WALL_XLSXWRITER_LINKED)
#undef WALL_XLSXWRITER_LINKED
        return linked;
    }();
    return api;
}

CLocaleNumbers::CLocaleNumbers(const QString &path)
{
    // The system's C runtime (msvcrt) has one locale for the whole process and no switch per
    // thread. Nothing in the program sets it from the user's, so it is "C" already; should
    // something have changed it, it is "C" while the workbook is written and restored after.
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string previous = current != nullptr ? current : "C";
    if (previous == "C") {
        m_restore = [] {};
        return;
    }
    if (std::setlocale(LC_NUMERIC, "C") == nullptr)
        throw FileCreateError(path, SystemErrorText(EINVAL));
    m_restore = [previous] { std::setlocale(LC_NUMERIC, previous.c_str()); };
}

CLocaleNumbers::~CLocaleNumbers()
{
    m_restore();
}

} // namespace wallcalc
