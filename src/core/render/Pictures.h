#pragma once

#include <QImage>

namespace wallcalc
{

// The two pictures built into the program.
QImage LogoPicture();      // 352 x 224, the start window's logo
QImage LetterheadBanner(); // 2100 x 400, the report sheet's letterhead

} // namespace wallcalc
