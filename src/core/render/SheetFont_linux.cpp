/*
 * Names Arial as the sheet's font and loads no fonts.
 */
#include "core/render/Canvas.h"

namespace wallcalc
{

QString SheetFontFamily()
{
    return QStringLiteral("Arial");
}

void LoadProgramFonts()
{
}

} // namespace wallcalc
