// libxlsxwriter as Debian ships it: a shared library that comes with OpenSSL's libcrypto, whose
// loading would cost every start of the tool and of the program a few milliseconds; it is
// loaded only when a workbook is written.

#include "core/export/XlsxWriterLibrary.h"

#include "core/model/Errors.h"

#include <cerrno>

#include <dlfcn.h>
#include <locale.h>

namespace wallcalc
{

namespace
{

template <typename Function> void Find(void *library, const char *name, Function &function, QString &problem)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr && problem.isEmpty())
        problem = QString::fromLocal8Bit(::dlerror());
}

XlsxWriter LoadXlsxWriter()
{
    XlsxWriter api;
    // Kept for the rest of the process: the workbooks' functions live in it.
    void *library = ::dlopen(XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        api.problem = QString::fromLocal8Bit(::dlerror());
        return api;
    }
    Find(library, "workbook_new", api.workbook_new, api.problem);
    Find(library, "workbook_add_worksheet", api.workbook_add_worksheet, api.problem);
    Find(library, "workbook_add_format", api.workbook_add_format, api.problem);
    Find(library, "workbook_close", api.workbook_close, api.problem);
    Find(library, "lxw_workbook_free", api.lxw_workbook_free, api.problem);
    Find(library, "format_set_bold", api.format_set_bold, api.problem);
    Find(library, "format_set_num_format", api.format_set_num_format, api.problem);
    Find(library, "worksheet_write_number", api.worksheet_write_number, api.problem);
    Find(library, "worksheet_write_string", api.worksheet_write_string, api.problem);
    Find(library, "worksheet_set_column", api.worksheet_set_column, api.problem);
    Find(library, "worksheet_freeze_panes", api.worksheet_freeze_panes, api.problem);
    Find(library, "lxw_strerror", api.lxw_strerror, api.problem);
    return api;
}

} // namespace

const XlsxWriter &XlsxWriterFunctions()
{
    static const XlsxWriter api = LoadXlsxWriter();
    return api;
}

CLocaleNumbers::CLocaleNumbers(const QString &path)
{
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    if (c == nullptr)
        throw FileCreateError(path, SystemErrorText(errno));
    const locale_t previous = uselocale(c);
    m_restore = [c, previous] {
        uselocale(previous);
        freelocale(c);
    };
}

CLocaleNumbers::~CLocaleNumbers()
{
    m_restore();
}

} // namespace wallcalc
