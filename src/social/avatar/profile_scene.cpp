/*
 * Stores the player's avatar and frame choice, first in the local save and then on the server.
 * Both requests follow the same path: skip if already confirmed, clear the flag, write the id,
 * wait for the answer, then set the flag or show the error.
 */
#include "social/avatar/profile_scene.h"
#include "net/endpoints/account/account_requests.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "screens/assets/resource_manager.h"
#include "screens/icons/icon_manager.h"

namespace Velkar {
namespace {

// Gives null without a loaded save or inventory, and creates the character record if only that is
// absent. The save owns the result.
MainCharacterData* MainCharacter() {
    User* user = GameData::TrySave();
    if (!user || !user->inventory) return nullptr;
    if (!user->inventory->mainCharacter) {
        user->inventory->mainCharacter = Engine::MakeRef<MainCharacterData>();
    }
    return user->inventory->mainCharacter.TryGet();
}

}  // namespace

Engine::Task<bool> ProfileScene::RequestChangeAvatar(std::string avatarId) {
    MainCharacterData* main = MainCharacter();
    // A matching id alone is not enough: the flag starts false in each run, so the first request
    // is sent even for the saved id.
    if (main && main->avatarId == avatarId && isLoaded) co_return true;
    // Cleared before the wait, so after a refusal the same id is sent again although the save
    // already holds it.
    isLoaded = false;
    if (main) main->avatarId = avatarId;
    ServerManager& server = ServerManager::Instance();
    const auto answer =
        co_await AccountRequests::ChangeAvatar(ChangeAvatarRequest{.avatarId = avatarId});
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    isLoaded = true;
    co_return true;
}

Engine::Task<bool> ProfileScene::RequestChangeFrameAvatar(std::string frameId) {
    MainCharacterData* main = MainCharacter();
    // Frames have their own flag, so an unconfirmed avatar does not force a frame to be resent.
    if (main && main->frameId == frameId && isFrameLoaded) co_return true;
    isFrameLoaded = false;
    if (main) main->frameId = frameId;
    ServerManager& server = ServerManager::Instance();
    const auto answer =
        co_await AccountRequests::ChangeFrameAvatar(ChangeFrameAvatarRequest{.frameId = frameId});
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    isFrameLoaded = true;
    co_return true;
}

void ProfileScene::RequestChangeAvatarToDefault() {
    RequestChangeAvatar(std::string(DefaultAvatarId));
}

}  // namespace Velkar
