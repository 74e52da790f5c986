/*
 * Reads the sample arena document from disk on each request, with no cache, and lets ServerManager
 * serve the one at its filesPvpLogin path; a missing file throws with the path in the message.
 */
#include "net/request/pvp_data_local.h"

#include <stdexcept>

#include "net/request/server_manager.h"
#include "platform/storage/files.h"
#include "records/modes/root_pvp.h"

namespace Velkar {

Engine::Ref<ArenaData> ReadPvpDataLocal(const std::filesystem::path& file) {
    const auto text = Platform::Files::ReadWhole(file);
    if (!text) throw std::runtime_error("no sample arena document at \"" + file.string() + "\"");
    return Engine::FromJson<RootPvp>(*text).pvp;
}

Engine::Ref<ArenaData> ServerManager::GetPvPDataLocal() const {
    return ReadPvpDataLocal(filesPvpLogin);
}

}  // namespace Velkar
