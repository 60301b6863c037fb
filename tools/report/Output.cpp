#include "Output.h"

#include "ToolOptions.h"
#include "core/model/Errors.h"

namespace wallcalc::report
{

int Failure(const QString &message)
{
    Print(stderr, (MessageText(message) + QLatin1Char('\n')).toUtf8());
    return kFailed;
}

int CurrentFailure()
{
    return Failure(CurrentErrorMessage());
}

int UsageError(const QString &problem)
{
    Print(stderr, (QStringLiteral("wallcalc-report: ") + problem + QStringLiteral("\n\n") + UsageText()).toUtf8());
    return kUsage;
}

} // namespace wallcalc::report
