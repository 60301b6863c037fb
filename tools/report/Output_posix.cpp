/*
 * Passes bytes to the stream unconverted, then flushes it at once.
 */
#include "Output.h"

namespace wallcalc::report
{

void Print(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace wallcalc::report
