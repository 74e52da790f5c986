/*
 * Draws the event's milestone rows and lets the player claim them or go on to the altar, the shop
 * or the tavern. Opening the screen or returning to it starts a reload that ends in DrawRows,
 * which pairs the configured rows with pooled items; each item reads its progress and claimed flag
 * from the save as it is drawn. A claim goes to the server by row index, then the answer is
 * applied and a reward popup opens. The configuration is read once on awake, the progress afresh
 * at each draw.
 */
#include "events/collect/collect_heroes_scene.h"
#include "net/endpoints/events/login_event_requests.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/modes/hidden_battlefield.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/scene/node.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/login_event_wire.h"
#include "records/net/request_records.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kAltar = "starUpgrade";
constexpr std::string_view kTavern = "gacha";
constexpr std::string_view kAltarScene = "s_starUpgrade";
constexpr std::string_view kTavernScene = "s_gacha";
constexpr std::string_view kShopScene = "s_iap";

// Null both without a save and while the save holds no record of the event, so Progress and
// Claimed have to accept null. Looked up at each use because the loader replaces the record.
const CollectHeroesData* Event() {
    const User* save = GameData::TrySave();
    return save && save->collectHeroes ? save->collectHeroes.TryGet() : nullptr;
}

}  // namespace

// ---- Milestone row ----

float CollectHeroesMilestoneItem::Progress(const CollectHeroesData* data, const std::string& id) {
    return data ? data->progress.Get(id, 0.0f) : 0.0f;
}

bool CollectHeroesMilestoneItem::Claimed(const CollectHeroesData* data, const std::string& id) {
    return data && data->milestoneClaimed.Get(id, false);
}

std::string CollectHeroesMilestoneItem::MilestoneText(float progress, float milestone) {
    return fmt::format("{}/{}", progress, milestone);
}

void CollectHeroesMilestoneItem::OnAwake() {
    claimBtn->onClick = [this] {
        if (onClaim) onClaim();
    };
    reward->GetNode()->SetActive(false);
}

// A null row is accepted: RefreshUI then returns at once and the item keeps what it showed before.
void CollectHeroesMilestoneItem::Init(Engine::Ref<CollectHeroesQuestConfig> row) {
    config = std::move(row);
    RefreshUI();
}

// False without a config. With one, a missing record counts as progress 0, so a positive milestone
// is then not reached.
bool CollectHeroesMilestoneItem::CheckProgress() const {
    return config && Progress(Event(), config->id) >= config->milestone;
}

void CollectHeroesMilestoneItem::RefreshUI() {
    if (!config) return;
    const float progress = Progress(Event(), config->id);
    // The share is held within 0 to 1: progress 7 of milestone 5 gives 1.4 and fills the bar to 1,
    // while the text still shows 7 over 5. A milestone of 0 or less skips the division and counts
    // as full.
    const float fill =
        config->milestone > 0 ? std::clamp(progress / config->milestone, 0.0f, 1.0f) : 1.0f;
    milestoneText->SetText(MilestoneText(progress, config->milestone));
    SetClaimButton();
    EventHelper::SetProgressBar(fill, *fillBar, true);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardPool, reward.Ptr(), *reward->GetNode()->Parent(), config->rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

// Needs config to be set, which RefreshUI has checked before it calls this. A claimed row swaps
// its button for the completed text; an unclaimed one keeps the button, which takes taps only once
// CheckProgress holds.
void CollectHeroesMilestoneItem::SetClaimButton() {
    const bool claimed = Claimed(Event(), config->id);
    claimBtn->GetNode()->SetActive(!claimed);
    completedText->SetActive(claimed);
    if (claimed) return;
    const bool ready = CheckProgress();
    claimBtn->SetInteractable(ready);
    claimBtnText->SetTextKey(ready ? "STRING_CLAIM" : "STRING_BTN_INPROGRESS");
}

// ---- Screen ----

void CollectHeroesMainScene::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&CollectHeroesMainScene::OnKeyBack);
    btnAltar->onClick = Call(&CollectHeroesMainScene::OnTapAltar);
    btnEventOffer->onClick = Call(&CollectHeroesMainScene::OnTapEventOffer);
    btnTavern->onClick = Call(&CollectHeroesMainScene::OnTapTavern);
    item->GetNode()->SetActive(false);
    // Without a configuration the list stays empty, and DrawRows shows the empty text instead of
    // rows.
    if (const ConfigAll* config = GameData::TryConfig()) configs = config->CollectHeroesQuestConfig;
}

void CollectHeroesMainScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    // Has to come before the StartRoutine calls below, or it would stop the countdown and the
    // reload just started. It also keeps a countdown from an earlier activation from running
    // beside the new one.
    StopRoutines();
    const CollectHeroesData* event = Event();
    StartRoutine(EventHelper::CountdownTimerWithBackground(
        event ? event->endTime : 0, txtEndIn.Ptr(), img_end_in_bg.Ptr(), [this] { OnEventEnd(); }));
    AnalyticCustomEvent();
    // Drawn at once from the held save, then again when the reload started on the next line has
    // finished.
    DrawRows();
    StartRoutine(RefreshUI());
}

void CollectHeroesMainScene::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    StartRoutine(RefreshUI());
}

Engine::Task<> CollectHeroesMainScene::RefreshUI() {
    // Keeps the screen alive across the await, as DrawRows uses its members afterwards.
    auto keep = Self<CollectHeroesMainScene>();
    if (ServerManager::HasInstance()) co_await ServerManager::Instance().LoadCollectHeroesData();
    DrawRows();
}

void CollectHeroesMainScene::DrawRows() {
    txtEmpty->SetActive(configs.empty());
    ContainerUtilities::UpdateContainer<CollectHeroesMilestoneItem>(
        itemPool, item.Ptr(), *item->GetNode()->Parent(), static_cast<int>(configs.size()),
        [this](CollectHeroesMilestoneItem& row, int i) {
            // The position in configs is the index a claim sends, so the list must keep the
            // configuration's order: with the first entry dropped, each later row would send an
            // index one too low.
            Engine::Ref<CollectHeroesQuestConfig> config = configs[static_cast<size_t>(i)];
            row.config = config;
            row.RefreshUI();
            row.onClaim = [this, i, config] { StartRoutine(OnClaimButton(i, config)); };
        });
}

Engine::Task<> CollectHeroesMainScene::OnClaimButton(int index,
                                                     Engine::Ref<CollectHeroesQuestConfig> row) {
    auto keep = Self<CollectHeroesMainScene>();
    // Input is off while the request is out, so that a second tap does not send the same claim
    // again.
    CanvasEventsOff inputOff(this);
    ServerManager& server = ServerManager::Instance();
    CollectHeroesClaimMilestoneRewardsRequest request;
    request.index = index;
    const auto answer = co_await LoginEventRequests::CollectHeroesClaimMilestone(request);
    // Released before any popup opens, since both the error box and the reward popup need the
    // player's taps.
    inputOff.Release();
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // Nothing below redraws the rows; the reload that OnTopView starts does that.
    server.HandleRewardResponse(answer);
    // The popup shows the configured reward, summed by item.
    const auto rewards = Utilities::ToDictionary(row->rewards);
    AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::collect_heroes));
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : rewards) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

// Joins the configured rows into two semicolon lists. Milestones 3 and 5 that give 10 and 20 of
// item 7 yield "3;5" and "7-10;7-20". The rewards of all rows run on in one list, with no mark
// where a row ends.
void CollectHeroesMainScene::AnalyticCustomEvent() {
    std::string names;
    std::string rewards;
    for (const auto& row : configs) {
        if (!row) continue;
        if (!names.empty()) names += ";";
        names += fmt::format("{}", row->milestone);
        for (const Item& reward : row->rewards) {
            if (!rewards.empty()) rewards += ";";
            rewards += fmt::format("{}-{}", reward.itemId, reward.number);
        }
    }
    EventCustomEvents event;
    event.custom_event_type = std::string(Engine::EnumName(EventType::NewBie));
    event.custom_event_name = std::string(Engine::EnumName(EventId::CollectHeroes));
    event.quest_name = names;
    event.quest_reward = rewards;
    AnalyticManager::LogEvent(event);
}

void CollectHeroesMainScene::OnTapAltar() {
    if (!Utilities::CheckUnlockFeature(kAltar)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kAltar));
        return;
    }
    StartRoutine(SceneManager::Instance().AsyncView(std::string(kAltarScene), true));
}

void CollectHeroesMainScene::OnTapEventOffer() {
    // Unlike the altar and the tavern, the shop is opened without an unlock test. The two types
    // passed along choose the part of the shop to open.
    auto shop = std::make_shared<SceneIAPData>();
    shop->openShipType = MerchantShipType::Limited;
    shop->openShopType = ShopType::CollectHeroes;
    StartRoutine(SceneManager::Instance().AsyncView(std::string(kShopScene), true, shop));
}

void CollectHeroesMainScene::OnTapTavern() {
    if (!Utilities::CheckUnlockFeature(kTavern)) {
        ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kTavern));
        return;
    }
    // Not a routine of this screen: the event steps aside under the summon hall, and the
    // battlefield stays hidden until the hall closes.
    Engine::RunDetached(OpenTavern(), "the summon hall over the event");
}

// The guard is a local of the coroutine, so it lasts through the await and ends with the frame.
// The body uses no member of the screen, which lets it run detached without keeping the screen
// alive.
Engine::Task<> CollectHeroesMainScene::OpenTavern() {
    const HiddenBattlefield hidden;
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(kTavernScene), true);
}

// Reached through the callback that OnActive hands to the countdown.
void CollectHeroesMainScene::OnEventEnd() {
    ToastMessageController::Show(MenuTexts::Tr("S_END_EVENT"));
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
