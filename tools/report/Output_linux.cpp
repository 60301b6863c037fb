/*
 * Writes output bytes unchanged and flushes them at once, and words the help on the data folder
 * for Linux.
 */
#include "Output.h"

namespace wallcalc::report
{

void Print(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QStringList DataFolderHelp()
{
    // One sentence cut into help lines, so a change in wording may move the breaks.
    return {QStringLiteral("folder with materials.txt and works.txt (default: the program's"),
            QStringLiteral("data folder: $XDG_DATA_HOME/wallcalc, by default"),
            QStringLiteral("~/.local/share/wallcalc, for an installed program, \"data\" beside"),
            QStringLiteral("it in its build tree); a missing file is an empty catalogue")};
}

} // namespace wallcalc::report
