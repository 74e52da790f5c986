// Handing memory back to the system. A process that frees a screen or a whole client keeps the
// freed pages in its allocator for reuse; a game gives them back at the points where it knows a
// large part of what it held is gone for good: a client torn down, and the system's notice that
// memory is low.
#pragma once

#include <cstddef>

namespace Velkar::Platform {

// Returns the allocator's free pages to the system. Cheap next to a teardown (a walk over the
// free lists); with an allocator that cannot do it, it does nothing.
void ReleaseFreedMemory();

// How many times ReleaseFreedMemory ran in this process.
std::size_t FreedMemoryReleases();

}  // namespace Velkar::Platform
