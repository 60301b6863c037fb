#include "core/render/Pictures.h"

#include <QString>

namespace wallcalc
{

QImage LogoPicture()
{
    return QImage(QStringLiteral(":/logo.jpg"));
}

QImage LetterheadBanner()
{
    return QImage(QStringLiteral(":/banner.jpg"));
}

} // namespace wallcalc
