// The sample arena section shipped with the client, beside the server's answers.
#pragma once

#include <filesystem>

#include "engine/json/record.h"

namespace Velkar {

struct ArenaData;

// The arena section of the sample document `file` (an object holding it under "pvp"), read
// afresh at each call. A missing or unreadable file throws.
Engine::Ref<ArenaData> ReadPvpDataLocal(const std::filesystem::path& file);

}  // namespace Velkar
