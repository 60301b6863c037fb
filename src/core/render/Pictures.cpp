#include "core/render/Pictures.h"

#include "core/render/MappedPicture.h"

#include <QImageReader>
#include <QString>

namespace wallcalc
{

QImage LogoPicture()
{
    return QImage(QStringLiteral(":/logo.jpg"));
}

QImage LetterheadBanner()
{
    // Every sheet draws it: read into memory mapped in one piece (see NewMappedPicture); the
    // reader keeps a picture of the right size and format.
    QImageReader reader(QStringLiteral(":/banner.jpg"));
    QImage banner = NewMappedPicture(reader.size(), QImage::Format_RGB32);
    if (!reader.read(&banner))
        return QImage();
    return banner;
}

} // namespace wallcalc
