/*
 * Prints one diagnostic line to stderr.
 */
#include "platform/platform_log.h"

#include <cstdio>

namespace Velkar::Platform {

void PlatformLog(std::string_view line) {
    // The precision bounds the view, which need not be zero-terminated.
    std::fprintf(stderr, "[platform] %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace Velkar::Platform
