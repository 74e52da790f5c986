/*
 * Shows the ban notice and keeps it up until its state says it is finished. ShowPopupBannedUser
 * opens the scene, then waits on two shared things: the shownNotice pointer and that notice's
 * initState. The buttons, the countdown and incoming ban events do not close the scene themselves;
 * those that end the notice set initState to kDone, and the waiting task does the closing. The
 * manager at the end decides whether a message opens a notice or updates the one already up.
 */
#include "social/ban/popup_ban_user.h"

#include <fmt/format.h>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "social/mail/inbox_manager.h"
#include "social/mail/popup_mailbox.h"

namespace Velkar {
namespace {

constexpr std::int64_t kSecondMs = 1000;
constexpr double kContactDelayMs = 300;
constexpr std::string_view kBackKeyBlock = "MessageBox_Banned";
// Non-owning, and also the flag for a notice being up. OnActive sets it; destruction or the end of
// ShowPopupBannedUser clears it.
PopupBanUser* shownNotice = nullptr;

}  // namespace

// Rounds up to whole seconds: 1 ms left gives (1 + 999) / 1000 = 1 and reads 00:00:01, while zero
// or a negative time reads 00:00:00. With 90,061,000 ms the hours are 25 % 24 = 1 and the days
// 90,061 / 86,400 = 1, so it reads 1d 01:01:01.
std::string PopupBanUser::TimeLeftText(std::int64_t leftMs) {
    // Whole days lead the clock, so a ban of 26 hours reads 1d 02:00:00 and never loses its
    // days; a started second still counts.
    const std::int64_t seconds = std::max<std::int64_t>(0, (leftMs + kSecondMs - 1) / kSecondMs);
    const std::string clock =
        fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    const std::int64_t days = seconds / 86'400;
    return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

void PopupBanUser::OnAwake() {
    btn_Confirm->onClick = Call(&PopupBanUser::onClickedButtonConfirm);
    btn_Close->onClick = Call(&PopupBanUser::onClickedButtonClose);
    btn_Retry->onClick = Call(&PopupBanUser::onClickedButtonRetry);
    btn_contact->onClick = Call(&PopupBanUser::onClickedButtonContact);
    txt_contactSupport->SetTextKey("STRING_BANNED_CUSTOMER_SUPPORT");
}

void PopupBanUser::OnObjectDestroyed() {
    if (subscribed) EventObsever::Instance().UnRegisterEvent<EventBannedUserDataChange>(this);
    subscribed = false;
    // Lets the wait in ShowPopupBannedUser end instead of reading a destroyed notice. The
    // comparison keeps an older notice from clearing the pointer of a newer one.
    if (shownNotice == this) shownNotice = nullptr;
    Controller::OnObjectDestroyed();
}

void PopupBanUser::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    auto open = std::dynamic_pointer_cast<BanData>(data);
    // The cast also gives null when no data was passed, so both a missing and a foreign data
    // object end here.
    if (!open) throw std::invalid_argument("the ban notice needs a ban state");
    btn_Retry->GetNode()->SetActive(open->retry);
    btn_Close->GetNode()->SetActive(open->retry);
    btn_Confirm->GetNode()->SetActive(!open->retry);
    // OnActive can run again on the same object; the flag keeps it to one registration, matched by
    // one removal on destruction.
    if (!subscribed) {
        EventObsever::Instance().RegisterEvent<EventBannedUserDataChange>(this);
        subscribed = true;
    }
    shownNotice = this;
    // Must come before Init: a state without a ban sets kDone inside UpdateUI, and a reset after
    // that would leave the notice waiting.
    initState = -1;
    Init(open->state, open->accountId);
    IsAsyncComplete = true;
}

void PopupBanUser::Init(const BanLockUser& data, std::string id) {
    _bannedUserData = data;
    userId = std::move(id);
    UpdateUI();
}

void PopupBanUser::UpdateUI() {
    if (!_bannedUserData.isBan) {
        initState = kDone;
        return;
    }
    txt_account->SetText(
        Engine::FormatText(MailItemUtil::Localize("STRING_BANNED_ACCOUNT_ID"), userId));
    const EBanUserStatus status = _bannedUserData.status;
    if (status == EBanUserStatus::BANNED || status == EBanUserStatus::Unknown) {
        // Raising the generation first makes an earlier countdown stop at its next check, so two
        // loops don't both go on writing the time.
        Countdown(++countdownGeneration);
    } else {
        // Stops a running countdown too; otherwise its next tick would replace the status name
        // with a clock.
        ++countdownGeneration;
        txt_timeBan->SetText(Engine::EnumName(status));
    }
    txt_reason->SetText(_bannedUserData.reason);
}

void PopupBanUser::SetTimeView() {
    const std::int64_t left = _bannedUserData.timeEndBan - GameData::ServerUnixMsNow();
    txt_timeBan->SetText(TimeLeftText(left));
}

// Reads timeEndBan afresh on each pass and compares it with server time, not the device clock. A
// ban that is already over sets kDone on the first pass, before any time is written.
Engine::Task<> PopupBanUser::Countdown(int generation) {
    while (generation == countdownGeneration) {
        if (GameData::ServerUnixMsNow() >= _bannedUserData.timeEndBan) {
            initState = kDone;
            co_return;
        }
        SetTimeView();
        co_await Engine::DelayRealtime(kSecondMs);
    }
}

void PopupBanUser::OnEvent(const EventBase& eventBase) {
    const auto* change = dynamic_cast<const EventBannedUserDataChange*>(&eventBase);
    if (!change || !change->bannedUserData) return;
    // The account is the same one: its id stays on the notice.
    _bannedUserData = *change->bannedUserData;
    UpdateUI();
}

void PopupBanUser::onClickedButtonConfirm() {
    initState = kDone;
    if (restartGame) {
        restartGame();
    } else {
        LogWarning(Engine::LogChannel::General, "the ban notice has no restart bound");
    }
}

// Leaves initState alone, so the notice stays up when no quit is bound.
void PopupBanUser::onClickedButtonClose() {
    if (quitGame) {
        quitGame();
    } else {
        LogWarning(Engine::LogChannel::General, "the ban notice has no quit bound");
    }
}

void PopupBanUser::onClickedButtonRetry() {
    // Ending the wait is all that happens here; the caller awaiting ShowPopupBannedUser then
    // carries on.
    initState = kDone;
}

void PopupBanUser::onClickedButtonContact() {
    ContactAfterSound();
}

Engine::Task<> PopupBanUser::ContactAfterSound() {
    SoundManager::PlayUi(UiClipId::tap_button, this);
    co_await Engine::DelayRealtime(kContactDelayMs);
    OpenMailLink(supportPage);
}

bool IsBannedUserPopupShown() {
    return shownNotice != nullptr;
}

Engine::Task<> ShowPopupBannedUser(BanLockUser state, std::string accountId, bool retry) {
    // Added before the scene opens and removed after it closes, with the same key both times.
    SceneManagerSupporter::Instance().AddBlock(std::string(kBackKeyBlock));
    auto data = std::make_shared<PopupBanUser::BanData>();
    data->state = std::move(state);
    data->accountId = std::move(accountId);
    data->retry = retry;
    SceneManager& screens = SceneManager::Instance();
    co_await screens.Popup(std::string(PopupBanUser::kScene), data);
    co_await Engine::WaitUntil(
        [] { return !shownNotice || shownNotice->getInitState() == PopupBanUser::kDone; });
    // Takes back kDone, so a notice object that is used again doesn't read as finished.
    if (shownNotice) shownNotice->setInitState(-1);
    shownNotice = nullptr;
    screens.Close(std::string(PopupBanUser::kScene));
    SceneManagerSupporter::Instance().RemoveBlock(std::string(kBackKeyBlock));
}

void BannedUserMessageHandler::HandleMessage(BanLockUser data) {
    BannedUserManager::Instance().HandleMessage(std::move(data));
}

void BannedUserManager::HandleMessage(BanLockUser response) {
    temporaryData = response;
    // A second ban during a shown notice goes out as an event, which the notice picks up in
    // OnEvent, rather than opening another one over it.
    if (!response.isBan || IsBannedUserPopupShown()) {
        EventObsever::Instance().BroadcastEvent(
            EventBannedUserDataChange(Engine::MakeRef<BanLockUser>(response)));
        return;
    }
    const User* user = GameData::TrySave();
    ShowPopupBannedUser(response, user ? user->id : std::string(), false);
}

const BanLockUser* BannedUserManager::GetBannedUserData() const {
    return temporaryData ? &*temporaryData : nullptr;
}

// After this GetBannedUserData returns a state, not null, so callers have to look at isBan and not
// just at the pointer.
void BannedUserManager::InitData() {
    temporaryData = BanLockUser{.isBan = false,
                                .status = EBanUserStatus::NORMAL,
                                .timeStartBan = 0,
                                .timeEndBan = 0,
                                .reason = ""};
}

}  // namespace Velkar
