#include "platform/device/memory.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Velkar::Platform {
namespace {

std::atomic<std::size_t> releases{0};

}  // namespace

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    // Unlike the trimming free() does on its own, this also gives back whole free pages in the
    // middle of the heap, which is where a torn-down client leaves most of its memory: what
    // outlives it (process-wide tables, the next client's first allocations) sits above.
    malloc_trim(0);
#endif
    releases.fetch_add(1, std::memory_order_relaxed);
}

std::size_t FreedMemoryReleases() {
    return releases.load(std::memory_order_relaxed);
}

}  // namespace Velkar::Platform
