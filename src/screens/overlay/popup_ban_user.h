// The notice of a banned account: the account id, the time left or the kind of ban, the reason,
// and a way to the support page. A part of the whole-run message box, so it shows before any
// screen of the game exists (at sign-in) as well as during play.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/social/social_save.h"

namespace Velkar {

// Done once the player acted or the ban ended: Confirm restarts the game, Retry hands control
// back to the sign-in, Close quits; the end of the ban or a lifted ban ends it by itself. While
// shown it takes the new state of every ban message on the bus.
class PopupBanUser : public Engine::Component, public IRegister {
public:
    static constexpr int kDone = 2;

    // Fills the notice and shows the buttons of its mode: Retry and Close in retry mode, Confirm
    // otherwise.
    void Open(const BanLockUser& data, std::string id, bool retry);
    void Init(const BanLockUser& data, std::string id);
    void UpdateUI();
    void SetTimeView();
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "PopupBanUser"; }
    int getInitState() const { return initState; }
    void setInitState(int value) { initState = value; }
    // Stops listening and counting; the message box hides the notice.
    void Close();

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
    // Opens the support page; the message box hands it its link opener.
    std::function<void(const std::string& address)> openLink;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> Countdown(int generation);
    Engine::Task<> ContactAfterSound();
    void Listen(bool on);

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

}  // namespace Velkar
