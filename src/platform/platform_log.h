// The platform layer's own diagnostics: one line per event, never a secret or a body.
#pragma once

#include <string_view>

namespace Velkar::Platform {

void PlatformLog(std::string_view line);

}  // namespace Velkar::Platform
