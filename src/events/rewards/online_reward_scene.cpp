#include "events/rewards/online_reward_scene.h"

#include <cmath>
#include <random>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"
#include "events/timed/online_reward_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/common/badge_size.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;
constexpr float kFloatReach = 20;
constexpr double kFloatSeconds = 10;
constexpr double kSecondsPerMinute = 60;

std::shared_ptr<OnlineRewardCheckResponse> CachedState() {
    const auto keeper = OnlineRewardManager::Current();
    return keeper ? keeper->Data() : nullptr;
}

}  // namespace

// ---- Bubble ----

void OnlineRewardView::OnAwake() {
    bubbleButton->onClick = Call(&OnlineRewardView::OnClickItem);
    if (auto rect = bubbleImage->GetNode()->Get<Engine::RectTransform>())
        originalBubbleImagePosition = rect->AnchoredPosition();
}

// A countdown goes on while the bubble is hidden (the home screen is covered by another one): its
// end is a moment of real time, so the bubble shows the right seconds again when it comes back.
// The end itself waits for the next frame's update: the home reacts to it by rebuilding the bubble,
// which it must not do while it is being shown.
void OnlineRewardView::OnEnable() {
    if (counting && countdownEndMs > Engine::Loop::Current().Time().RealTimeMs()) StepCountdown();
    if (shownState != kClaimed && config) StartFloating();
}

void OnlineRewardView::OnDisable() {
    if (!floating) return;
    floating = false;
    if (auto rect = bubbleImage->GetNode()->Get<Engine::RectTransform>()) {
        Engine::KillTweensOf(*rect);
        rect->SetAnchoredPosition(originalBubbleImagePosition);
    }
}

std::string OnlineRewardView::GetBubbleFrame(BubbleFrameType bubbleFrame) {
    switch (bubbleFrame) {
        case BubbleFrameType::Blue:
        case BubbleFrameType::Purple:
        case BubbleFrameType::Yellow:
            return "online_reward_bubble_" + Engine::ToLowerAscii(Engine::EnumName(bubbleFrame));
    }
    return {};
}

bool OnlineRewardView::IsClaimable() const {
    const auto state = CachedState();
    return state && config && OnlineRewardRules::IsReady(*state, *config);
}

bool OnlineRewardView::IsClaimed() const {
    const auto state = CachedState();
    return state && config && OnlineRewardRules::IsClaimed(*state, config->id);
}

bool OnlineRewardView::IsCountdownItem() const {
    const auto state = CachedState();
    return state && config && OnlineRewardRules::IsCounting(*state, *config);
}

void OnlineRewardView::Init(Engine::Ref<OnlineRewardConfig> row, std::function<void()> onClickItem,
                            std::function<void()> endTimerEvent, bool placed) {
    config = row;
    onClick = nullptr;
    onEndTimer = nullptr;
    counting = false;
    if (placed) {
        if (auto rect = GetNode()->Get<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({row->position.x, row->position.y});
            rect->SetSizeDelta({row->size.x, row->size.y});
        }
    }
    const std::string frame = GetBubbleFrame(row->bubbleFrame);
    if (!frame.empty()) bubbleImage->SetSprite(frame);
    // The one cell ends on the row's last item.
    const bool claimable = IsClaimable() && !IsClaimed();
    // A ready bubble's cell claims like the rest of the bubble: it lies over the bubble's middle,
    // where a player taps it. Any other bubble's cell shows what its item is.
    for (const Item& item : row->reward) {
        if (claimable) {
            reward->Init(item.itemId, item.number, Call(&OnlineRewardView::OnClickItem));
        } else {
            reward->Init(item.itemId, item.number);
        }
    }
    // The ready cell keeps its bright look: it is the one reward on the screen to take.
    if (claimable) {
        for (const auto& control : reward->GetNode()->GetAllInChildren<Engine::Selectable>(true))
            control->SetInteractable(true);
    }
    if (IsClaimed()) {
        SetItemState(kClaimed);
        return;
    }
    StartFloating();
    SetItemState(kClear);
    if (IsClaimable()) {
        onClick = std::move(onClickItem);
        SetItemState(kClaimable);
    } else if (IsCountdownItem()) {
        onEndTimer = std::move(endTimerEvent);
        SetItemState(kCounting);
    } else {
        SetItemState(kLocked);
    }
}

void OnlineRewardView::SetItemState(int state) {
    shownState = state;
    switch (state) {
        case kCounting:
            countdownText->GetNode()->SetActive(true);
            GetNode()->SetActive(true);
            infoPanel->SetActive(true);
            claimedPanel->SetActive(false);
            StartCountdown();
            break;
        case kClaimable:
            claimText->GetNode()->SetActive(true);
            infoPanel->SetActive(true);
            claimedPanel->SetActive(false);
            break;
        case kClaimed:
            infoPanel->SetActive(false);
            claimedPanel->SetActive(true);
            fxParticle->SetActive(false);
            break;
        case kLocked:
            requireText->GetNode()->SetActive(true);
            infoPanel->SetActive(true);
            claimedPanel->SetActive(false);
            requireText->SetText(MenuTexts::TrFormat(
                "STRING_MINUTES",
                Engine::FormatText("{0:0.##}", config->totalTimeRequire / kSecondsPerMinute)));
            break;
        case kClear:
            countdownText->GetNode()->SetActive(false);
            claimText->GetNode()->SetActive(false);
            requireText->GetNode()->SetActive(false);
            break;
    }
}

// The countdown ends a fixed span of real time after the seconds left were read; it is shown in
// the frame update, so that a bubble waiting on the home screen holds no routine.
void OnlineRewardView::StartCountdown() {
    const auto state = CachedState();
    const std::int64_t remaining =
        config && state ? config->totalTimeRequire - state->totalOnlineSeconds : 0;
    countdownEndMs = Engine::Loop::Current().Time().RealTimeMs() + double(remaining) * kOneSecondMs;
    shownSecond = -1;
    counting = true;
    StepCountdown();
}

void OnlineRewardView::StepCountdown() {
    const double left = countdownEndMs - Engine::Loop::Current().Time().RealTimeMs();
    if (left <= 0) {
        counting = false;
        if (onEndTimer) onEndTimer();
        return;
    }
    const auto seconds = static_cast<std::int64_t>(std::ceil(left / kOneSecondMs));
    if (seconds == shownSecond) return;
    shownSecond = seconds;
    countdownText->SetText(OnlineRewardRules::CountdownText(seconds));
}

void OnlineRewardView::Update() {
    if (counting) StepCountdown();
}

void OnlineRewardView::StartFloating() {
    auto rect = bubbleImage->GetNode()->Get<Engine::RectTransform>();
    if (!rect || floating) return;
    floating = true;
    std::mt19937& random = Engine::SharedRandom();
    std::uniform_real_distribution<float> reach(-kFloatReach, kFloatReach);
    rect->SetAnchoredPosition(originalBubbleImagePosition);
    Engine::AnchorTo(*rect, originalBubbleImagePosition + glm::vec2(reach(random), reach(random)),
                     kFloatSeconds)
        .SetEase(Engine::Ease::InOutQuad)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void OnlineRewardView::OnClickItem() {
    if (onClick) onClick();
}

// ---- Screen ----

void OnlineRewardScene::OnAwake() {
    Controller::OnAwake();
    IsAsyncComplete = true;
    backBtn->onClick = Call(&OnlineRewardScene::OnKeyBack);
    claimAllBtn->onClick = [this] { (void)OnClaimReward(kClaimAll); };
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->OnlineRewardConfig)
            if (row) configs.push_back(row);
    if (const User* save = GameData::TrySave())
        endTime = save->firstLogin + kEventDays * TimeManager::ONE_DAY;
    itemContainer->Init({"HG", "CUR2", "CUR1", "CUR6"});
    // The header's plates are drawn smaller to fit four across; their dots are not.
    WidgetViews::KeepBadgesAtTheirSize(*itemContainer->GetNode());
}

void OnlineRewardScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    StartRoutine(RefreshView());
    StartRoutine(EventHelper::CountdownTimer(endTime, endInText.Ptr(),
                                             Call(&OnlineRewardScene::OnKeyBack), "#b2d175",
                                             "STRING_END_COUNT"));
}

// The screen draws its own header and way back: a screen it led to that showed the menu (the
// fast rewards, through the ways to a currency) leaves it covered by the menu's bars otherwise.
void OnlineRewardScene::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
}

bool OnlineRewardScene::CanClaimAll() {
    const auto state = CachedState();
    return state && OnlineRewardRules::CanClaimAll(*state);
}

Engine::Task<> OnlineRewardScene::RefreshView() {
    auto keep = Self<OnlineRewardScene>();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    if (const auto keeper = OnlineRewardManager::Current()) {
        // The bubbles are drawn from the cache whether or not the check went through.
        (void)co_await keeper->GetOnlineRewardData();
    }
    ContainerUtilities::UpdateContainer<OnlineRewardView, Engine::Ref<OnlineRewardConfig>>(
        rewardViews, rewardView.Ptr(), *rewardView->GetNode()->Parent(), configs,
        [this](OnlineRewardView& bubble, const Engine::Ref<OnlineRewardConfig>& row) {
            const int id = row->id;
            bubble.Init(
                row, [this, id] { (void)OnClaimReward(id); },
                [this] { StartRoutine(RefreshView()); });
        });
    const bool any = CanClaimAll();
    claimAllBtn->SetInteractable(any);
    claimedBtn->SetActive(!any);
}

Engine::Task<> OnlineRewardScene::OnClaimReward(int id) {
    auto keep = Self<OnlineRewardScene>();
    const auto keeper = OnlineRewardManager::Current();
    if (!keeper || claiming) co_return;
    claiming = true;
    const Engine::FlagOnExit done(claiming);
    const auto answer = co_await keeper->ClaimReward(OnlineRewardClaimRequest{.id = id});
    if (!answer) co_return;
    AnalyticManager::AnalyticEarnCurrency(answer->rewards, std::string(Feature::online_reward));
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer->rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    co_await RefreshView();
}

}  // namespace Velkar
