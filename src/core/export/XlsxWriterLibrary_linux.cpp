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
#define WALL_XLSXWRITER_FIND(name) Find(library, #name, api.name, api.problem);
    WALL_XLSXWRITER_FUNCTIONS(WALL_XLSXWRITER_FIND)
#undef WALL_XLSXWRITER_FIND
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
