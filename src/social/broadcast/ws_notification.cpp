/*
 * Queues the lines of pushed announcements and scrolls them through the band one at a time. A
 * message is parsed and split into lines on arrival; Loop takes the next line, measures it and
 * sets the movement fields, and Update moves the label from those fields each frame. Loop and
 * Update share no other signal than these fields, with moving as the switch between them. Enabling
 * the component starts a Loop and disabling it makes that Loop's token stale.
 */
#include "social/broadcast/ws_notification.h"

#include <algorithm>
#include <cstdio>

#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/letter_case.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "net/realtime/rocket_server.h"
#include "records/social/broadcast_records.h"
#include "screens/common/screen_texts.h"

namespace Velkar {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::string_view kLocalizedPrefix = "NOTI_";
constexpr std::string_view kFormatPrefix = "NOTI_BASE_";
constexpr float kUnlimitedWidth = 100'000;

// The hour of a moment on the 12-hour clock in UTC, as two digits.
std::string Hour12(std::int64_t unixMs) {
    // 54,000,000 ms is hour 15, and 15 % 12 gives "03". Midnight and noon both come to 0 and are
    // written "12".
    std::int64_t hour = (unixMs / kHourMs) % 24;
    // The remainder keeps the sign of a moment before 1970: -3,600,000 ms gives -1, which becomes
    // 23 and then "11".
    if (hour < 0) hour += 24;
    hour %= 12;
    if (hour == 0) hour = 12;
    char text[4];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(hour));
    return text;
}

double NowMs() {
    return Engine::Loop::Current().Time().GameTimeMs();
}

}  // namespace

WsNotification* WsNotification::Instance = nullptr;

std::string WsNotification::GetStringApplyLocalize(const std::string& data) {
    if (data.empty()) return {};
    if (data.starts_with(kLocalizedPrefix)) return ScreenTexts::Tr(data);
    return data;
}

std::vector<std::string> WsNotification::GetContents(const WsNotificationData& data) {
    std::vector<std::string> lines;
    if (data.type.empty()) return lines;
    const std::string format = std::string(kFormatPrefix) + Engine::ToUpperAscii(data.type);
    if (data.type == Type::EVENT) {
        lines.push_back(ScreenTexts::TrFormat(
            format, {Hour12(data.from), Hour12(data.to), GetStringApplyLocalize(data.title),
                     GetStringApplyLocalize(data.content)}));
        return lines;
    }
    const bool merge = data.type == Type::MERGE;
    // The comparison is case-sensitive although the key is upper-cased, and a type that matches
    // none of the three gives no lines.
    if (!merge && data.type != Type::GACHA) return lines;
    for (const auto& [heroId, number] : data.characterIds) {
        // The limit holds for merges alone: a merge with number 4 is dropped, one with 5 is kept,
        // and a GACHA entry passes with any number.
        if (merge && number < kMinimumMergeStar) continue;
        // The player's name is a value of the format, never a format of its own.
        lines.push_back(ScreenTexts::TrFormat(
            format,
            {data.userName, ScreenTexts::Tr("CHARACTER_" + heroId), std::to_string(number)}));
    }
    return lines;
}

float WsNotification::ScrollSeconds(float textWidth, float bandWidth) {
    return (kExitDistance + std::max(textWidth, bandWidth)) / kSpeed;
}

void WsNotification::OnAwake() {
    Instance = this;
    mainpanel->SetActive(false);
    Subscribe();
}

void WsNotification::Subscribe() {
    // The flag is set once a channel exists, so Loop can call this on every pass: it retries until
    // the channel is there and then does nothing.
    if (subscribed) return;
    RocketServer* channel = RocketServer::Instance();
    if (!channel) return;
    subscribed = true;
    channel->SubscribeAs<std::string>(kMessageType, [this](RocketServer&, const std::string& data) {
        OnReiceveNewNotification(data);
    });
}

void WsNotification::OnDestroy() {
    if (subscribed) {
        // The subscribed callback holds this pointer, so it has to go before the component does.
        if (RocketServer* channel = RocketServer::Instance()) channel->UnSubscribe(kMessageType);
    }
    subscribed = false;
    if (Instance == this) Instance = nullptr;
    Engine::Component::OnDestroy();
}

void WsNotification::OnEnable() {
    Engine::Component::OnEnable();
    Loop(currentToken);
}

void WsNotification::OnDisable() {
    // The running Loop ends when it next compares its token. Enabling again passes the new value
    // to a fresh Loop, and lines still queued are kept.
    ++currentToken;
    Engine::Component::OnDisable();
}

void WsNotification::OnReiceveNewNotification(const std::string& e) {
    // Parsing comes before any push, so a malformed message leaves the queue as it was.
    const auto data = Engine::FromJson<WsNotificationData>(e);
    for (auto& line : GetContents(data)) notificationStringInQueue.push_back(std::move(line));
}

bool WsNotification::ShowNext() {
    while (!notificationStringInQueue.empty()) {
        std::string line = std::move(notificationStringInQueue.front());
        notificationStringInQueue.pop_front();
        if (line.empty()) continue;
        txtMain->SetText(std::move(line));
        return true;
    }
    return false;
}

bool WsNotification::BandShown() const {
    return mainpanel->ActiveSelf();
}

Engine::Task<> WsNotification::Loop(int token) {
    while (token == currentToken) {
        Subscribe();
        if (!ShowNext()) {
            mainpanel->SetActive(false);
            // A line that arrives while the band is idle can wait up to this one second before it
            // shows.
            co_await Engine::Delay(kIdlePollMs);
            continue;
        }
        mainpanel->SetActive(true);
        // The label takes the width of its whole line at once.
        auto label = txtMain->GetNode()->Get<Engine::RectTransform>();
        const float textWidth = txtMain->NaturalSize(kUnlimitedWidth).x;
        label->SetSizeDelta({textWidth, label->DeclaredSize().y});
        // Keeps Update from moving the new line with the last line's values during the frame that
        // layout gets to apply the new width.
        moving = false;
        co_await Engine::NextFrame();
        const auto* band = label->ParentRect();
        const float bandWidth = band ? band->Size().x : 0;
        const float wide = std::max(label->Size().x, bandWidth);
        const float seconds = ScrollSeconds(label->Size().x, bandWidth);
        // With a text of 600 in a band of 1200, the line runs from 1200 - 200 = 1000 to -400 -
        // 1200 = -1600, in (400 + 1200) / 100 = 16 seconds.
        moveFrom = bandWidth - kEntryInset;
        moveTo = -kExitDistance - wide;
        moveStartMs = NowMs();
        moveMs = seconds * 1000.0;
        // Set after the four movement values, since Update reads them as soon as this is true.
        moving = true;
        label->SetAnchoredPosition({moveFrom, label->AnchoredPosition().y});
        co_await Engine::Delay(static_cast<double>(static_cast<std::int64_t>(seconds * 1000.0)));
    }
}

void WsNotification::Update() {
    if (!moving) return;
    auto label = txtMain->GetNode()->Get<Engine::RectTransform>();
    // Clamped so that a late frame stops at the end point; a length of zero jumps there at once.
    // In a run from 1000 to -1600 over 16 seconds, 8 seconds give t = 0.5 and x = -300.
    const double t = moveMs > 0 ? std::clamp((NowMs() - moveStartMs) / moveMs, 0.0, 1.0) : 1.0;
    label->SetAnchoredPosition(
        {moveFrom + static_cast<float>(t) * (moveTo - moveFrom), label->AnchoredPosition().y});
    if (t >= 1.0) moving = false;
}

}  // namespace Velkar
