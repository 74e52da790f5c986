/*
 * Fills the ban notice and keeps it current until initState reaches kDone, the sign that it is
 * over. Open chooses the buttons, subscribes to ban changes and sends the data through Init to
 * UpdateUI, which OnEvent runs again whenever new ban data arrives. UpdateUI, Close and the
 * countdown share countdownGeneration: raising it retires the routine already running. Close ends
 * both the subscription and the count.
 */
#include "screens/overlay/popup_ban_user.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {
namespace {

constexpr std::int64_t kSecondMs = 1000;
constexpr double kContactDelayMs = SoundManager::delay_time * 1000.0;

}  // namespace

// Rounds up to whole seconds and stops at zero: 500 ms gives 1499 / 1000 = 1, written 00:00:01,
// and a time already past gives 00:00:00.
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
}

void PopupBanUser::OnObjectDestroyed() {
    Listen(false);
    openLink = nullptr;
    Component::OnObjectDestroyed();
}

// The test against subscribed lets Open run twice with one registration, and lets
// OnObjectDestroyed follow Close without unregistering again.
void PopupBanUser::Listen(bool on) {
    if (on == subscribed) return;
    if (on) {
        EventObsever::Instance().RegisterEvent<EventBannedUserDataChange>(this);
    } else {
        EventObsever::Instance().UnRegisterEvent<EventBannedUserDataChange>(this);
    }
    subscribed = on;
}

void PopupBanUser::Open(const BanLockUser& data, std::string id, bool retry) {
    btn_Retry->GetNode()->SetActive(retry);
    btn_Close->GetNode()->SetActive(retry);
    btn_Confirm->GetNode()->SetActive(!retry);
    txt_contactSupport->SetText(ScreenTexts::Tr("STRING_BANNED_CUSTOMER_SUPPORT"));
    Listen(true);
    // Reset before Init, because UpdateUI sets kDone at once when isBan is false; a reset
    // afterwards would wipe that result.
    initState = -1;
    Init(data, std::move(id));
}

void PopupBanUser::Close() {
    Listen(false);
    // A countdown still waiting finds the number changed when it wakes and leaves without writing
    // kDone over the -1 set here.
    ++countdownGeneration;
    initState = -1;
}

void PopupBanUser::Init(const BanLockUser& data, std::string id) {
    _bannedUserData = data;
    userId = std::move(id);
    UpdateUI();
}

void PopupBanUser::UpdateUI() {
    if (!_bannedUserData.isBan) {
        ++countdownGeneration;
        initState = kDone;
        return;
    }
    txt_account->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_BANNED_ACCOUNT_ID"), userId));
    const EBanUserStatus status = _bannedUserData.status;
    // These two statuses show the time left. Any other shows its enum name, and raising the
    // generation there keeps an older countdown from overwriting it.
    if (status == EBanUserStatus::BANNED || status == EBanUserStatus::Unknown) {
        StartRoutine(Countdown(++countdownGeneration));
    } else {
        ++countdownGeneration;
        txt_timeBan->SetText(Engine::EnumName(status));
    }
    txt_reason->SetText(_bannedUserData.reason);
}

void PopupBanUser::SetTimeView() {
    const std::int64_t left = _bannedUserData.timeEndBan - GameData::ServerUnixMsNow();
    txt_timeBan->SetText(TimeLeftText(left));
}

// Each pass reads the server clock and the ban's end afresh, so late wake-ups add no drift. A
// retired routine may linger until its current wait ends, but then changes nothing.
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

void PopupBanUser::onClickedButtonClose() {
    if (quitGame) {
        quitGame();
    } else {
        LogWarning(Engine::LogChannel::General, "the ban notice has no quit bound");
    }
}

void PopupBanUser::onClickedButtonRetry() {
    // Calls no callback, unlike Confirm and Close; the next step belongs to whoever reads
    // initState.
    initState = kDone;
}

void PopupBanUser::onClickedButtonContact() {
    StartRoutine(ContactAfterSound());
}

Engine::Task<> PopupBanUser::ContactAfterSound() {
    SoundManager::PlayUi(UiClipId::tap_button, this);
    co_await Engine::DelayRealtime(kContactDelayMs);
    // Looked up after the wait, since OnObjectDestroyed may have emptied it meanwhile.
    if (openLink) openLink(supportPage);
}

}  // namespace Velkar
