/*
 * Turns a failure or a wrong usage into a message on standard error and the exit status to return.
 * The usage text must be set before the first usage error, or the message ends without it.
 */
#include "Output.h"

#include "core/model/Errors.h"

namespace wallcalc::report
{

bool HasExtension(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

int Failure(const QString &message)
{
    Print(stderr, (MessageText(message) + QLatin1Char('\n')).toUtf8());
    return kFailed;
}

int CurrentFailure()
{
    return Failure(CurrentErrorMessage());
}

namespace
{

// Created on the first call and empty until SetUsageText fills it.
QString &Usage()
{
    static QString text;
    return text;
}

} // namespace

void SetUsageText(const QString &text)
{
    Usage() = text;
}

int UsageError(const QString &problem)
{
    Print(stderr, (QStringLiteral("wallcalc-report: ") + problem + QStringLiteral("\n\n") + Usage()).toUtf8());
    return kUsage;
}

} // namespace wallcalc::report
