#pragma once

#include <cstddef>

namespace wallcalc
{

// Process-wide tuning of the C library's heap, for a program that draws one page and exits (the
// report tool); only a program's main calls it, before the work, since it changes how every
// later allocation of the whole process is served.
//
// The buffers a library allocates for itself (a PDF writer's picture data and its compression,
// an encoder's output) then come from the heap instead of a fresh mapping each: from here on
// every large allocation of the process comes from the heap, the heap keeps what is freed, and
// the next `prefaultBytes` of it are faulted in now, at once, on huge pages where the system has
// them. The memory stays with the process until it exits.
void TuneHeapForShortRun(std::size_t prefaultBytes);

} // namespace wallcalc
