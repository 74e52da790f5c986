// The ban state pushed during play and what the game does with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/registry/ingame_registry.h"
#include "net/realtime/notification_handler.h"
#include "records/social/social_save.h"

namespace Velkar {

// The ban state pushed during play: kept for the login, and either shown in confirm mode or,
// when a notice is up or the ban is lifted, announced on the bus. A per-login manager, so a new
// login starts with nothing kept.
class BannedUserManager : public SingletonIngameHandler<BannedUserManager> {
public:
    static constexpr std::string_view KEY_BANNED_USER_DATA = "BANNED_USER_DATA";
    void HandleMessage(BanLockUser response);
    const BanLockUser* GetBannedUserData() const;
    void InitData();

private:
    std::optional<BanLockUser> temporaryData;
};

// The realtime channel's "UserBan" messages, handed to the login's ban state.
class BannedUserMessageHandler final
    : public NotificationModelHandler<BannedUserMessageHandler, BanLockUser> {
public:
    std::string GetTypeMessage() const override { return "UserBan"; }

protected:
    void HandleMessage(BanLockUser data) override;
};

}  // namespace Velkar
