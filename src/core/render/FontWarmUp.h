#pragma once

#include <thread>

namespace wallcalc
{

// The toolkit's list of installed fonts, filled on a thread of its own. The first text a page
// measures waits for it otherwise: the system's font configuration read and every installed
// font listed, over 10 ms before a single glyph. A caller that has other work before its first
// text (reading files, decoding the letterhead) starts this first and both go on at once.
// Needs the QGuiApplication; the destructor waits for the thread.
class FontWarmUp final
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace wallcalc
