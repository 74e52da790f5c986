// A community or store link: a platform key ("facebook") and its address. The configuration
// lists them, and the message box offers one beside its text.
#pragma once

#include <string>

#include "engine/json/record.h"

namespace Velkar {

struct HyperLink {
    std::string platform;
    std::string link;
    VELKAR_RECORD(HyperLink, platform, link)
};

}  // namespace Velkar
