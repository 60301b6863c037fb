/*
 * Loads two pictures from the Qt resources, decoding on every call.
 */
#include "common/Pictures.h"

#include <QString>

QImage LogoPicture()
{
    return QImage(QStringLiteral(":/logo.jpg"));
}

QImage LetterheadBanner()
{
    return QImage(QStringLiteral(":/banner.jpg"));
}
