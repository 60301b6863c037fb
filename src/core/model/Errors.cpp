/*
 * Builds the failure texts and turns the exception being handled into a message. The error classes
 * format their text in the constructor and hand it to WallError, through which CurrentErrorMessage
 * reads them.
 */
#include "core/model/Errors.h"

#include <cstring>

namespace wallcalc
{

// The UTF-8 copy is kept as a member because what() returns a pointer into it. It is made from
// m_message, not from the parameter, which has been moved from by then.
WallError::WallError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

ListIndexError::ListIndexError(qsizetype index)
    : WallError(QStringLiteral("List index out of bounds (%1)").arg(index))
{
}

RangeCheckError::RangeCheckError()
    : WallError(QStringLiteral("Range check error"))
{
}

ConversionError::ConversionError(const QString &text)
    : WallError(QStringLiteral("'%1' is not a valid floating point value").arg(text))
{
}

FloatOverflowError::FloatOverflowError(const QString &what)
    : WallError(QStringLiteral("Floating point overflow (%1)").arg(what))
{
}

// One arg() call fills both places, so a "%2" within the path is left as it stands.
FileCreateError::FileCreateError(const QString &path, const QString &reason)
    : WallError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason))
{
}

FileOpenError::FileOpenError(const QString &path, const QString &reason)
    : WallError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason))
{
}

QString CurrentErrorMessage()
{
    try {
        // Rethrown only to sort it by type; with no exception being handled this would end the
        // program. WallError is caught before std::exception, its base, or its own text would
        // never be used.
        throw;
    } catch (const WallError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QString();
    }
}

QString MessageText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > 46)
        return message + QLatin1Char('.');
    return message;
}

QString SystemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace wallcalc
