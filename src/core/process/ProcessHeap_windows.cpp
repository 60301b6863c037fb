// Windows' heap has no such settings: a short run is served as any other.

#include "core/process/ProcessHeap.h"

namespace wallcalc
{

void TuneHeapForShortRun(std::size_t)
{
}

} // namespace wallcalc
