#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <thread>

namespace wallcalc
{

// A new picture whose memory the system maps in one piece and hands over all at once, on huge
// pages where it has them, instead of one 4 KB page at a time as drawing first touches it.
// That first touch costs more than drawing a whole sheet (25 MB: over 6,000 page faults, on a
// virtual machine 50 to 150 ms), so every full-size picture is made here. The pixels' content
// is undefined, as with QImage(size, format). A size that holds no pixel, or memory the system
// will not map, gives an ordinary QImage(size, format).
QImage NewMappedPicture(QSize size, QImage::Format format);

// The same for the buffers a library allocates for itself (a PDF writer's picture data and its
// compression, an encoder's output): from here on every large allocation of the process comes
// from the heap instead of a fresh mapping of its own, and the heap keeps what is freed. The
// next `bytes` of the heap are faulted in at once on a thread of its own, huge pages where the
// system has them, while the caller goes on; the destructor waits for that thread. For a
// program that runs once and exits: the memory stays with the process.
class HeapWarmUp final
{
public:
    explicit HeapWarmUp(size_t bytes);
    ~HeapWarmUp();
    HeapWarmUp(const HeapWarmUp &) = delete;
    HeapWarmUp &operator=(const HeapWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace wallcalc
