#include "net/request/pvp_data_local.h"

#include <stdexcept>

#include "platform/storage/files.h"
#include "records/modes/root_pvp.h"

namespace Velkar {

Engine::Ref<ArenaData> GetPvPDataLocal(const std::filesystem::path& filesPvpLogin) {
    const auto text = Platform::Files::ReadWhole(filesPvpLogin);
    if (!text)
        throw std::runtime_error("no sample arena document at \"" + filesPvpLogin.string() + "\"");
    return Engine::FromJson<RootPvp>(*text).pvp;
}

}  // namespace Velkar
