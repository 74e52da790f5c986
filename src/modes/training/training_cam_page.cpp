/*
 * Runs one training-camp day page: Init stores the day, the camp record and the chest table, then
 * draws the points bar and the quest list from them. Chests and quest rows are pooled and report
 * taps through callbacks, which start the claim routines or follow a quest's go route. A claim
 * asks the server first; on success the routine shows the reward, changes the shared camp record
 * and redraws the bar. Chests keep the state worked out at their last Init, which is why
 * InitSlider has to run after a change to the points or the claimed flags.
 */
#include "modes/training/training_cam_page.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "events/quests/campain_quest_view.h"
#include "guild/ground/guild_ground_scene.h"
#include "modes/common/chest_animation.h"
#include "modes/common/mode_screen.h"
#include "modes/common/reward_strips.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/events/event_save.h"
#include "records/events/quest_wire.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kEventsScene = "s_Events";
constexpr double kAlignSeconds = 0.5;

// The end moment itself counts as over: with endTime 1000, a claim at 999 goes on to the server
// and one at 1000 stops with a toast. Both claim routines test this before they send a request.
bool Ended(const TrainingCampData& camp) {
    return camp.endTime <= GameData::ServerUnixMsNow();
}

// Scans the config rows, and the first one with the id wins. The result points into the loaded
// config and is null when there is no config or no such row, so callers test it.
const TrainingCampQuestConfig* QuestRow(const std::string& id) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    for (const auto& row : config->TrainingCampQuestConfig)
        if (row && row->id == id) return row.Get();
    return nullptr;
}

void SetTint(Engine::Node& node, glm::vec4 colour) {
    if (auto graphic = node.Get<Engine::Graphic>()) graphic->colour = colour;
}

}  // namespace

// ---- A milestone chest ----------------------------------------------------------------------

void RewardChestItem::OnAwake() {
    chestButton->onClick = [this] { OnChestClick(); };
}

// Reads the answer from the active node, so it is meaningful once Init has switched between the
// two looks.
bool RewardChestItem::Special() const {
    return specialReward->ActiveSelf();
}

// Without a camp record the chest is judged on 0 points, so one that needs 1 point or more is
// NotClaimable.
RewardChestItem::ClaimStatus RewardChestItem::GetClaimRewardStatus(bool isClaim,
                                                                   int pointRequire) const {
    return TrainingCampRules::GetClaimRewardStatus(
        userGroupQuestData ? userGroupQuestData->point : 0, isClaim, pointRequire);
}

// Sets up a pooled chest from scratch, so nothing from an earlier use remains: the look, the place
// on the bar, the status and the animation that RunAnim plays later. chestIndex must lie inside
// rewards and its row must not be null; InitSlider keeps the index in range by capping the chest
// count.
void RewardChestItem::Init(Ref<TrainingCampData> data, Ref<DayTraining> day, bool isClaim,
                           int chestIndex, int maxRequirePoint, float fullRewardProgress,
                           std::function<void(RewardChestItem&)> onClaim,
                           const Table<ChestRewardConfig>& rewards) {
    userGroupQuestData = std::move(data);
    dayTraining = std::move(day);
    index = chestIndex;
    onClaimChestClick = std::move(onClaim);
    const bool special = index == TrainingCampRules::kSpecialChest;
    nomalReward->SetActive(!special);
    specialReward->SetActive(special);
    animReward = special ? specialReward.Ptr() : nomalReward.Ptr();
    const auto& row = rewards[static_cast<std::size_t>(index)];
    const int point = TrainingCampRules::PointOf(*row);
    // Just x is computed, y keeps its present value. A chest at 30 points of 120 on a bar 400 wide
    // gets (0.25 - 0.5) * 400 = -100.
    if (auto rect = GetNode()->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(
            {TrainingCampRules::ChestOffset(point, maxRequirePoint, fullRewardProgress),
             rect->AnchoredPosition().y});
    pointLabel->SetText(row->point);
    // The status is worked out from the points in userGroupQuestData, so the record has to be
    // stored before this call.
    claimRewardStatus = GetClaimRewardStatus(isClaim, point);
    chestBadge->SetActive(claimRewardStatus == ClaimStatus::Claimable);
    switch (claimRewardStatus) {
        case ClaimStatus::Claimable:
            chestButton->SetInteractable(true);
            animHash = std::string(rewardAnimReadyHash);
            break;
        // An opened chest no longer reacts to taps. The other two states do: one starts a claim,
        // the other shows the contents.
        case ClaimStatus::Claimed:
            chestButton->SetInteractable(false);
            animHash = std::string(rewardAnimOpenedHash);
            break;
        case ClaimStatus::NotClaimable:
            // A tap shows what the chest holds.
            chestButton->SetInteractable(true);
            animHash = std::string(rewardAnimClosedHash);
            break;
    }
}

// Skips a chest that is not active in the scene, and one that has not been through Init, since
// animReward is null until then.
void RewardChestItem::RunAnim() {
    if (animReward && GetNode()->ActiveInHierarchy()) ChestAnimation::Play(*animReward, animHash);
}

void RewardChestItem::OnChestClick() {
    if (onClaimChestClick) onClaimChestClick(*this);
}

// ---- The page -------------------------------------------------------------------------------

void TrainingCamPage::OnAwake() {
    // The templates share their parents with the copies made from them, so they are hidden to stay
    // out of the bar and the list.
    rewardchestItemsPrefabs->GetNode()->SetActive(false);
    itemPrefabsQuest->GetNode()->SetActive(false);
}

// day and data must not be null, because the two drawing methods dereference them. The fields are
// stored first since those methods read the fields, not these parameters.
void TrainingCamPage::Init(Ref<DayTraining> day, Ref<TrainingCampData> data,
                           const Table<ChestRewardConfig>& rewards, TypeQuestPage type,
                           std::function<void()> refresh) {
    dayTraining = std::move(day);
    userGroupQuestData = std::move(data);
    rewardConfig = rewards;
    typeQuestPage = type;
    RefreshRedot = std::move(refresh);
    InitSlider(*dayTraining);
    InitListQuest(*dayTraining,
                  {QuestStatus::Complete, QuestStatus::Uncomplete, QuestStatus::Claimed});
    scroll->SetVerticalNormalizedPosition(1);
}

// The last chest row stands for the full bar, so the table has to end with the highest
// requirement. With 30 points and a last row of 120 the fill is 0.25; 150 points give 1.25, which
// is not clamped here. An empty table, a null last row or a requirement of 0 gives 0 and avoids
// dividing by zero.
float TrainingCamPage::BarFill() const {
    const int max = rewardConfig.empty() || !rewardConfig.back()
                        ? 0
                        : TrainingCampRules::PointOf(*rewardConfig.back());
    return max > 0 && userGroupQuestData
               ? static_cast<float>(userGroupQuestData->point) / static_cast<float>(max)
               : 0.F;
}

void TrainingCamPage::InitSlider(const DayTraining&) {
    const TrainingCampData& camp = *userGroupQuestData;
    pointText->SetText(std::to_string(camp.point));
    const int maxRequirePoint = rewardConfig.empty() || !rewardConfig.back()
                                    ? 0
                                    : TrainingCampRules::PointOf(*rewardConfig.back());
    // Points can pass the last chest, so the bar is held between 0 and 1 while pointText shows the
    // real number.
    progressBarReward->SetProgress(std::clamp(BarFill(), 0.F, 1.F));
    auto rect = progressBarReward->GetNode()->Get<Engine::RectTransform>();
    // Chests are placed against the declared width of the bar. Without a rect the width is 0, and
    // each chest gets offset 0.
    const float width = rect ? rect->DeclaredSize().x : 0.F;
    // One chest per flag the camp keeps, as far as the chest table reaches.
    const int chests = static_cast<int>(std::min(camp.specialClaimed.size(), rewardConfig.size()));
    // With five flags and a table of four rows, four chests are set up. A tap hands back the
    // chest, and its index tells the claim routine which one it was.
    ContainerUtilities::UpdateContainer<RewardChestItem>(
        listPoolChestItems, rewardchestItemsPrefabs.Ptr(),
        *rewardchestItemsPrefabs->GetNode()->Parent(), chests,
        [this, &camp, maxRequirePoint, width](RewardChestItem& chest, int i) {
            chest.Init(
                userGroupQuestData, dayTraining,
                camp.specialClaimed[static_cast<std::size_t>(i)] != 0, i, maxRequirePoint, width,
                [this](RewardChestItem& tapped) {
                    StartRoutine(OnClaimChestClick(tapped.Index()));
                },
                rewardConfig);
        });
    // The animations start in a second pass, after the container is filled, because RunAnim
    // ignores a chest that is not active yet.
    for (int i = 0; i < chests; ++i) listPoolChestItems[static_cast<std::size_t>(i)]->RunAnim();
}

// Reads the strip's own active flag, so the answer is the one from the last InitListQuest, not a
// fresh look at the day.
bool TrainingCamPage::Locked() const {
    return lockPageReward->GetNode()->ActiveSelf();
}

void TrainingCamPage::InitListQuest(const DayTraining& day, const std::vector<QuestStatus>& order) {
    // A true result selects the locked view, whatever the helper's name suggests. The list is
    // hidden, the strip is shown and order goes unused; the pooled rows are not touched until the
    // day is drawn open.
    if (TrainingCampHelper::IsAvailablePage(day)) {
        scroll->GetNode()->SetActive(false);
        lockPageReward->GetNode()->SetActive(true);
        lockPageReward->InitItem(day, {});
        // Black while the day waits to open.
        SetTint(*img_bg_panel, {0, 0, 0, 1});
        return;
    }
    // Reverses each of the three changes made by the locked branch, because the same page can be
    // drawn again after its day has opened.
    lockPageReward->GetNode()->SetActive(false);
    SetTint(*img_bg_panel, {1, 1, 1, 1});
    scroll->GetNode()->SetActive(true);
    const auto sorted = TrainingCampRules::GetSortedListQuest(day.quests, order);
    ContainerUtilities::UpdateContainer<CampainQuestView, Ref<QuestUnitModel>>(
        poolItemQuest, itemPrefabsQuest.Ptr(), *itemPrefabsQuest->GetNode()->Parent(), sorted,
        [this](CampainQuestView& row, const Ref<QuestUnitModel>& quest) {
            // The claim is given the row's quest record, not the row, since a pooled row can be
            // handed another quest while the request is under way.
            row.Init(
                quest, typeQuestPage,
                [this](CampainQuestView& claimed) { StartRoutine(OnClaimClick(claimed.Data())); },
                [this](CampainQuestView& tapped) { OnGoClick(tapped); });
        });
}

// Walks the children of the list instead of the pool, so the result follows their order in the
// scene. The template, hidden in OnAwake, drops out, as do rows that are inactive or sit under an
// inactive parent.
std::vector<CampainQuestView*> TrainingCamPage::Rows() const {
    std::vector<CampainQuestView*> rows;
    for (const auto& child : itemPrefabsQuest->GetNode()->Parent()->Children())
        if (child->ActiveInHierarchy())
            if (auto row = child->Get<CampainQuestView>()) rows.push_back(row.get());
    return rows;
}

// Redraws from the records already held, without asking the server. The scroll moves only if a
// quest has been claimed on this page.
void TrainingCamPage::RefreshPage(const std::vector<QuestStatus>& order) {
    InitListQuest(*dayTraining, order);
    InitSlider(*dayTraining);
    if (isJustClaimQuestReward) AlignScrollViewFocus();
}

// Scrolls by the height of as many rows as there are claimed quests. With 3 claimed and rows 100
// high, the target is 3 * (100 + 16) = 348.
void TrainingCamPage::AlignScrollViewFocus() {
    const auto claimed = std::count_if(dayTraining->quests.begin(), dayTraining->quests.end(),
                                       [](const auto& quest) { return quest && quest->isClaimed; });
    auto rowRect = itemPrefabsQuest->GetNode()->Get<Engine::RectTransform>();
    const float rowHeight = rowRect ? rowRect->DeclaredSize().y : 0.F;
    const float spacing = 16;
    Engine::RectTransform* content = scroll->Content();
    if (!content) return;
    const float target = static_cast<float>(claimed) * (rowHeight + spacing);
    const glm::vec2 from = content->AnchoredPosition();
    // The step function holds a raw pointer to the content, so the tween must not run on once the
    // page is gone; SetLink ties it to the page.
    Engine::TweenFloat(from.y, target, kAlignSeconds, [content, from](float y) {
        content->SetAnchoredPosition({from.x, y});
    }).SetLink(*this);
}

Engine::Task<> TrainingCamPage::OnClaimClick(Ref<QuestUnitModel> quest) {
    // A Ref of its own lets the routine finish on the camp it began with, even if Init gives the
    // page another one during the waits below.
    const Ref<TrainingCampData> camp = userGroupQuestData;
    if (Ended(*camp)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_EVENT_HAS_END"));
        co_return;
    }
    ClaimTrainingCampQuestRequest request;
    request.questId = quest->id;
    const ClaimQuestResponse answer = co_await ModeRequests::ClaimTrainingCampQuest(request);
    if (answer.Failed()) {
        // The row marked its quest claimed before asking; the server kept it open.
        quest->isClaimed = false;
        RefreshPage({QuestStatus::Complete, QuestStatus::Uncomplete, QuestStatus::Claimed});
        co_return;
    }
    ServerManager::Instance().HandleRewardResponse(answer);
    // The points and the chests move once the reward has been seen.
    if (!answer.rewards.Empty()) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer.rewards;
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
        AnalyticEvent(*quest);
        AnalyticManager::AnalyticEarnCurrency(answer.rewards, std::string(Feature::training_camp));
    }
    quest->isClaimed = true;
    // The new total is counted here, not read from the answer. 18 points become 20, and InitSlider
    // below then turns a chest that needs 20 to Claimable.
    camp->point += TrainingCampRules::kPointsPerQuest;
    if (RefreshRedot) RefreshRedot();
    // The day's list may hold another object for the same quest, for instance if Init replaced the
    // day during a wait, so the flag is also set by id.
    for (const auto& own : dayTraining->quests)
        if (own && own->id == quest->id) own->isClaimed = true;
    InitSlider(*dayTraining);
    // Makes the next RefreshPage scroll the list. The quest rows are not rebuilt here, just the
    // bar.
    isJustClaimQuestReward = true;
}

Engine::Task<> TrainingCamPage::OnClaimChestClick(int index) {
    const Ref<TrainingCampData> camp = userGroupQuestData;
    if (Ended(*camp)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_EVENT_HAS_END"));
        co_return;
    }
    const auto at = static_cast<std::size_t>(index);
    // Covers both lookups below: the status comes from the pool and the rewards from the table.
    if (at >= listPoolChestItems.size() || at >= rewardConfig.size()) co_return;
    // One tap serves two ends: a chest that is not claimable shows its contents in a tooltip and
    // sends nothing, a claimable one goes on to the request.
    if (listPoolChestItems[at]->Status() != RewardChestItem::ClaimStatus::Claimable) {
        if (auto* tooltip = ToolTipController::TryInstance()) {
            const auto& rewards = rewardConfig[at]->rewards;
            tooltip->ShowTooltipItem(std::vector<Item>(rewards.begin(), rewards.end()), true,
                                     [] { SoundManager::PlayUi(UiClipId::UI_back_cancel_btn); });
        }
        co_return;
    }
    // The chest's status is a stored result, while this flag is read from the record at the time
    // of the tap, so a chest already marked as opened sends no second request.
    if (at < camp->specialClaimed.size() && camp->specialClaimed[at] != 0) co_return;
    ClaimTrainingSpecialRequest request;
    request.index = index;
    const ClaimQuestResponse answer = co_await ModeRequests::ClaimSpecial(request);
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    ServerManager::Instance().HandleRewardResponse(answer);
    if (!answer.rewards.Empty()) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer.rewards;
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
        AnalyticManager::AnalyticEarnCurrency(answer.rewards, std::string(Feature::training_camp));
    }
    // The flag has to be set before InitSlider, which reads it: a chest that needs 20 then goes
    // from Claimable to Claimed at 24 points.
    if (at < camp->specialClaimed.size()) camp->specialClaimed[at] = 1;
    InitSlider(*dayTraining);
    if (RefreshRedot) RefreshRedot();
}

// The quest name is built from the id alone; quest_reward keeps its default when the config has no
// row for that id.
void TrainingCamPage::AnalyticEvent(const QuestUnitModel& quest) {
    EventCustomEvents event;
    event.custom_event_name = std::string(Engine::EnumName(EventId::TrainingCamp));
    event.quest_name = "trainingcamp_questid_" + quest.id;
    if (const TrainingCampQuestConfig* row = QuestRow(quest.id)) event.quest_reward = row->rewards;
    AnalyticManager::LogEvent(event);
}

void TrainingCamPage::OnGoClick(CampainQuestView& row) {
    Engine::LogInfo(Engine::LogChannel::General, "training camp: go for {}", row.Id());
    OnButtonInprogressClick(row);
}

// Goes from the row's quest to its config row and from there to a route. A row without data, or a
// quest the config does not know, ends the tap without effect.
void TrainingCamPage::OnButtonInprogressClick(CampainQuestView& row) {
    if (!row.Data()) return;
    const TrainingCampQuestConfig* quest = QuestRow(row.Data()->id);
    if (!quest) return;
    using TrainingCampRules::GoKind;
    const TrainingCampRules::GoRoute route = TrainingCampRules::GoRouteOf(quest->name);
    switch (route.kind) {
        case GoKind::Feature:
            // Leave returns a function that is handed over, not run, so nothing is closed at this
            // point.
            FeatureNavigator::Instance().GoToFeature(route.feature, Leave(this), route.checkUnlock);
            break;
        case GoKind::QuestScreen:
            if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->OnTapQuest();
            break;
        case GoKind::FriendScreen:
            if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->OnTapFriend();
            break;
        case GoKind::GuildDonate:
            GoToGuildDonate();
            break;
        case GoKind::GuildHunt:
            OnGuildHunt();
            break;
        case GoKind::GuildSkill:
            LevelUpGuildSkill();
            break;
        case GoKind::GuildStore:
            GoToGuildStore();
            break;
        case GoKind::GuildBossTeam:
            GoToGuildBossTeam();
            break;
        case GoKind::Nothing:
            Engine::LogInfo(Engine::LogChannel::General, "training camp: {} leads nowhere",
                            Engine::EnumName(quest->name));
            break;
    }
}

// The returned function captures nothing and fetches the scene manager when it runs, so it does
// not depend on this page still being there.
std::function<void()> TrainingCamPage::Leave(TrainingCamPage*) {
    return [] {
        SceneManager& screens = SceneManager::Instance();
        screens.Close(kEventsScene);
        screens.Close();
    };
}

void TrainingCamPage::OnSuccess() {
    Leave(this)();
}

// Closes a screen first, then passes the tap to the guild ground if there is one; without it the
// close is the whole effect. building must be the number of a GuildFeature value, since it is cast
// back unchecked.
void TrainingCamPage::TapGuildBuilding(int building) {
    SceneManager::Instance().Close();
    if (GuildGroundScene* ground = GuildGroundScene::Instance())
        ground->OnTapFeature(static_cast<GuildGroundScene::GuildFeature>(building));
}

void TrainingCamPage::OnGuildHunt() {
    TapGuildBuilding(static_cast<int>(GuildGroundScene::GuildFeature::Hunting));
}
void TrainingCamPage::GoToGuildDonate() {
    TapGuildBuilding(static_cast<int>(GuildGroundScene::GuildFeature::Donate));
}
void TrainingCamPage::LevelUpGuildSkill() {
    TapGuildBuilding(static_cast<int>(GuildGroundScene::GuildFeature::Skill));
}
void TrainingCamPage::GoToGuildStore() {
    TapGuildBuilding(static_cast<int>(GuildGroundScene::GuildFeature::Store));
}
void TrainingCamPage::GoToGuildBossTeam() {
    TapGuildBuilding(static_cast<int>(GuildGroundScene::GuildFeature::Hunting));
}

}  // namespace Velkar
