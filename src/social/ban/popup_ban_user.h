// The notice of a banned account: the account id, the time left or the kind of ban, the reason,
// and a way to the support page.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "net/realtime/notification_handler.h"
#include "records/social/social_save.h"
#include "screens/manager/controller.h"

namespace Velkar {

class NotificationHandler;

// Shown over everything until it is done: Confirm restarts the game, Retry hands control back to
// the sign-in, Close quits; the end of the ban or a lifted ban closes it by itself. While shown
// it takes the new state of every ban message.
class PopupBanUser : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupBanUser";
    static constexpr int kDone = 2;
    // What the notice is opened with.
    class BanData : public Data {
    public:
        BanLockUser state;
        std::string accountId;
        bool retry = false;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override {}
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "PopupBanUser"; }

    void Init(const BanLockUser& data, std::string id);
    void UpdateUI();
    void SetTimeView();
    int getInitState() const { return initState; }
    void setInitState(int value) { initState = value; }

    void onClickedButtonConfirm();
    void onClickedButtonClose();
    void onClickedButtonRetry();
    void onClickedButtonContact();

    // The time left as the notice writes it: the whole days, then hours, minutes and seconds.
    static std::string TimeLeftText(std::int64_t leftMs);
    // Where Contact leads; a setting of the game.
    static inline std::string supportPage = "https://drumvale.example/support";
    // Restart and quit, bound by the game.
    static inline std::function<void()> restartGame;
    static inline std::function<void()> quitGame;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> Countdown(int generation);
    Engine::Task<> ContactAfterSound();

    VELKAR_BIND(Engine::Label, txt_account);
    VELKAR_BIND(Engine::Label, txt_timeBan);
    VELKAR_BIND(Engine::Label, txt_reason);
    VELKAR_BIND(Engine::Label, txt_contactSupport);
    VELKAR_BIND(Engine::Button, btn_Confirm);
    VELKAR_BIND(Engine::Button, btn_Close);
    VELKAR_BIND(Engine::Button, btn_Retry);
    VELKAR_BIND(Engine::Button, btn_contact);

    BanLockUser _bannedUserData;
    std::string userId;
    int initState = -1;
    int countdownGeneration = 0;
    bool subscribed = false;
};

// Opens the notice and ends once it is done; it then closes.
Engine::Task<> ShowPopupBannedUser(BanLockUser state, std::string accountId, bool retry);
bool IsBannedUserPopupShown();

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
