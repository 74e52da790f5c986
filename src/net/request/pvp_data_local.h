// The sample arena section shipped with the client, beside the server's answers.
#pragma once

#include <filesystem>

#include "engine/json/record.h"

namespace Velkar {

struct ArenaData;

// The arena section of the sample document `filesPvpLogin` (an object holding it under "pvp"),
// read afresh at each call. A missing or unreadable file throws.
Engine::Ref<ArenaData> GetPvPDataLocal(const std::filesystem::path& filesPvpLogin);

}  // namespace Velkar
