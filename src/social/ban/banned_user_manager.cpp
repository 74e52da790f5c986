/*
 * Stores every pushed ban state and then either announces it on the event bus or opens the notice
 * through the overlay message box. The state is stored before the broadcast, so a listener that
 * asks for it during the event already reads the new one.
 */
#include "social/ban/banned_user_manager.h"

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/task.h"
#include "records/core/user.h"
#include "screens/overlay/overlay_message_box.h"

namespace Velkar {

void BannedUserMessageHandler::HandleMessage(BanLockUser data) {
    BannedUserManager::Instance().HandleMessage(std::move(data));
}

void BannedUserManager::HandleMessage(BanLockUser response) {
    temporaryData = response;
    OverlayMessageBox* box = OverlayMessageBox::TryInstance();
    if (!response.isBan || (box && box->isBannedUserPopupShown())) {
        EventObsever::Instance().BroadcastEvent(
            EventBannedUserDataChange(Engine::MakeRef<BanLockUser>(response)));
        return;
    }
    // The state stays stored here although nothing is shown, so GetBannedUserData still returns
    // the ban.
    if (!box) {
        LogWarning(Engine::LogChannel::General, "a ban arrived with no message box to show it");
        return;
    }
    const User* user = GameData::TrySave();
    Engine::RunDetached(box->ShowPopupBannedUser(response, user ? user->id : std::string(), false),
                        "the ban notice");
}

const BanLockUser* BannedUserManager::GetBannedUserData() const {
    // Null until a first message or InitData; later messages overwrite the value behind the
    // pointer.
    return temporaryData ? &*temporaryData : nullptr;
}

void BannedUserManager::InitData() {
    temporaryData = BanLockUser{.isBan = false,
                                .status = EBanUserStatus::NORMAL,
                                .timeStartBan = 0,
                                .timeEndBan = 0,
                                .reason = ""};
}

}  // namespace Velkar
