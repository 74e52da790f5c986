/*
 * Draws the daily, weekly and campaign quests and carries the player's claims to the keeper and
 * the server. Daily and weekly claims change the keeper's view models at once, set a changed mark,
 * and are posted by CheckSyncData when the tab changes or the screen hides; a campaign claim goes
 * to the server straight away. InitQuest builds rows and chests, and RefreshQuestView then updates
 * them in place, finding rows by quest id plus group letter. RefreshView first rebuilds them when
 * a reset brought other quests. The models are fetched from the keeper again rather than stored
 * here, as a reset replaces them.
 */
#include "events/quests/quest_scene.h"
#include "net/endpoints/account/quest_requests.h"
#include "net/endpoints/shop/store_requests.h"
#include "records/events/quest_define.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/local/local_data.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/pass/battle_pass_utils.h"
#include "events/quests/quest_helper.h"
#include "events/quests/quest_views.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/quest_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/links/outside_links.h"
#include "services/locale/localization_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/quests/all_quest_manager.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/popups/info_scene.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;
// The sway of the flying points takes just under half of their flight, there and back twice.
constexpr double kSwayShare = 0.49;
// OnClaimReward adds the step once per chest index to these bases: the third chest, index 2,
// reports 13060 for the daily group and 14060 for the weekly one.
constexpr int kDailyAnalyticsBase = 13020;
constexpr int kWeeklyAnalyticsBase = 14020;
constexpr int kAnalyticsStep = 20;
// The values are positions in the page list that OnAwake hands to the tabs, so both have to keep
// the same order.
enum Tab { kDailyTab = 0, kWeeklyTab = 1, kCampaignTab = 2 };

// The item name is left empty for a chest click and filled with the localized name when a received
// item is reported.
void LogAnalytics(const std::string& name, std::optional<std::string> itemName, int value) {
    EventClaimCurrency event;
    event.virtual_currency_name = name;
    event.item_name = std::move(itemName);
    event.value = value;
    event.feature_name = std::string(Feature::quest);
    AnalyticManager::LogEvent(event);
}

// The reset of a quest group lights its badge until the player has looked at that group.
void MarkResetSeen(ReddotName badge) {
    const User* save = GameData::TrySave();
    if (!save || !save->quest) return;
    // Any badge other than the daily one resolves to the weekly group.
    const auto& group = badge == ReddotName::QuestDailyResetNewDay ? save->quest->dailyQuest
                                                                   : save->quest->weeklyQuest;
    // The reset time itself is what gets stored: the next reset brings another time, which no
    // longer equals the stored one.
    if (group) ModifiedValueChecker().Save(badge, std::to_string(group->resetTime));
}

}  // namespace

// The claim is tested first because a claimed quest still has its full count: 3 of 2 and claimed
// is kClaimed, 2 of 5 is kYet, and an unclaimed 3 of 3 is kClaimable.
std::string_view QuestScene::ClaimStatusOf(const QuestItemModel& quest) {
    if (quest.IsClaimed) return QuestViewItem::kClaimed;
    if (quest.AcquiredNumber < quest.RequireNumber) return QuestViewItem::kYet;
    return QuestViewItem::kClaimable;
}

void QuestScene::OnAwake() {
    Controller::OnAwake();
    btnClose->onClick = Call(&QuestScene::OnKeyBack);
    btnGotoBattlePass->onClick = Call(&QuestScene::OnGoToBattlePass);
    btnInfo->onClick = Call(&QuestScene::OnClickQuestInfo);
    // The page order has to match the Tab values, since OnTabChanged compares the index it
    // receives with them.
    tabsQuest->SetPages({dailyPage.Ptr(), weeklyPage.Ptr(), campaignPage.Ptr()});
    tabsQuest->onTabChanged = Call(&QuestScene::OnTabChanged);
}

// The first activation builds rows and chests and connects to the keeper; later ones only refresh,
// so neither the views nor the connections are doubled.
void QuestScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    QuestManager& keeper = QuestManager::Instance();
    if (!built) {
        built = true;
        onForceRefresh = keeper.ForceRefreshCampaignViewAction.Connect(
            Call(&QuestScene::OnForceRefreshCampaignView));
        // Only the daily reset counts as seen on opening; the weekly one is marked when the player
        // turns to the weekly tab.
        MarkResetSeen(ReddotName::QuestDailyResetNewDay);
        weeklyQuestViewConfig->multipleText->GetNode()->SetActive(false);
        InitQuest(*dailyQuestViewConfig, *keeper.DailyQuestModel(), "D");
        InitQuest(*weeklyQuestViewConfig, *keeper.WeeklyQuestModel(), "W");
        InitCampaignQuestV2();
        // Connected after both InitQuest calls, so a reset finds the rows in place when it runs
        // RefreshView.
        onReset = keeper.OnResetQuest.Connect(Call(&QuestScene::RefreshView));
    }
    RefreshView();
    StartRoutine(Countdown());
    IsAsyncComplete = true;
}

void QuestScene::OnShown() {
    dailyQuestViewConfig->scrollItemsRect->SetVerticalNormalizedPosition(1);
    weeklyQuestViewConfig->scrollItemsRect->SetVerticalNormalizedPosition(1);
    scrollCampaignItemsRect->SetVerticalNormalizedPosition(1);
    PlayUiSound(UiClipId::UI_pop);
}

// The sync is started here without being awaited, so hiding the screen does not wait for the
// server's answer.
void QuestScene::OnHidden() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
    (void)CheckSyncData();
}

// Both connections are let go before the base class does its own clean-up: the keeper belongs to
// the signed-in service and can outlast this screen.
void QuestScene::OnObjectDestroyed() {
    onReset = {};
    onForceRefresh = {};
    Controller::OnObjectDestroyed();
}

// As in the keeper's ModelOf, any text other than "D" means the weekly group, so config and model
// are chosen by the same rule.
QuestViewConfig& QuestScene::ConfigOf(const std::string& groupType) {
    return groupType == QuestManager::DailyGroupType ? *dailyQuestViewConfig
                                                     : *weeklyQuestViewConfig;
}

void QuestScene::ShowChest(Engine::Button& chest, QuestManager::ClaimStatus status) {
    // The chest's three looks: closed, ready to open (glowing) and opened.
    using Status = QuestManager::ClaimStatus;
    // A ready chest keeps the closed icon and differs only by its glow. Child nodes that the
    // layout lacks are passed over.
    if (auto icon = chest.GetNode()->Find("chest"))
        if (auto label = icon->Get<Engine::Label>())
            label->SetText(status == Status::Claimed ? "📭" : "🎁");
    if (auto glow = chest.GetNode()->Find("glow")) glow->SetActive(status == Status::Claimable);
    if (auto tick = chest.GetNode()->Find("tick")) tick->SetActive(status == Status::Claimed);
}

// Expects the group's lists to be empty: it appends chest buttons and rows without looking for
// earlier ones, which is why FixListQuestNewDay clears everything before calling it again.
void QuestScene::InitQuest(QuestViewConfig& config, const QuestModel& model,
                           const std::string& groupType) {
    config.pointText->SetText(std::to_string(model.PointEarned));
    // The last chest's need is the full bar, which relies on the chests being listed by rising
    // need. With a top of 100, 60 points fill 0.6; without chests, top is 0 and the division is
    // skipped.
    const int top = model.RewardList.empty() ? 0 : model.RewardList.back().RequirePoint;
    config.progressBarReward->SetProgress(top > 0 ? static_cast<float>(model.PointEarned) / top
                                                  : 0.0f);
    Engine::Node& chestTemplate = *config.rewardButtonPrefab->GetNode();
    const float barWidth =
        config.progressBarReward->GetNode()->Get<Engine::RectTransform>()->Size().x;
    // Read by chest index below, so it has to hold an entry for every chest in RewardList.
    const auto statuses = QuestManager::GetListRewardReadyClaim(model);
    for (std::size_t i = 0; i < model.RewardList.size(); ++i) {
        auto clone =
            Engine::Instantiate(chestTemplate.Self<Engine::Node>(), chestTemplate.ParentPtr());
        auto button = clone->Get<Engine::Button>()->Self<Engine::Button>();
        auto rect = clone->Get<Engine::RectTransform>();
        // Places the chest along the bar, measured from its middle. On a bar 400 wide with a top
        // of 100, the chest at 20 points has share 0.2 and lands at -120, and the one at 100 lands
        // at +200.
        const float share =
            top > 0 ? static_cast<float>(model.RewardList[i].RequirePoint) / top : 0;
        rect->SetAnchoredPosition({barWidth * (share - 0.5f), rect->AnchoredPosition().y});
        if (auto label = clone->FindDeep("pointLabel"); label && label->Get<Engine::Label>())
            label->Get<Engine::Label>()->SetText(std::to_string(model.RewardList[i].RequirePoint));
        ShowChest(*button, statuses[i]);
        button->onClick = [self = Self<QuestScene>(), groupType, i] {
            self->OnClaimReward(groupType, static_cast<int>(i));
        };
        // Buttons are kept in RewardList order, because RefreshQuestView pairs them with the
        // statuses by index alone.
        config.rewardButtonList.push_back(button);
    }
    Engine::Node& rowTemplate = *config.questItemPrefab->GetNode();
    for (const QuestItemModel& quest : model.QuestList) {
        auto clone = Engine::Instantiate(rowTemplate.Self<Engine::Node>(), rowTemplate.ParentPtr());
        auto row = clone->Get<QuestViewItem>()->Self<QuestViewItem>();
        // The row's callback holds the screen weakly: the screen keeps its rows in a map, and a
        // strong reference back would keep both alive.
        std::weak_ptr<QuestScene> weak = Self<QuestScene>();
        row->SetData(quest.Id, quest.Type, quest.Point, groupType, quest.AcquiredNumber,
                     quest.RequireNumber, [weak](const std::string& id, const std::string& group) {
                         if (auto self = weak.lock()) self->OnClaimQuest(id, group);
                     });
        row->RefreshButtonClaim(ClaimStatusOf(quest));
        // The group letter is part of the key, so D1 of the daily group is stored as "D1D" and an
        // equal id in the weekly group would not collide. FixListQuestNewDay and FlyPoints build
        // the same key.
        dicQuestViewItems.Set(quest.Id + groupType, row);
    }
}

// Updates what InitQuest built and creates nothing, so a model with new quests needs
// FixListQuestNewDay first.
void QuestScene::RefreshQuestView(QuestViewConfig& config, const QuestModel& model,
                                  const std::string& groupType) {
    config.pointText->SetText(std::to_string(model.PointEarned));
    const int top = model.RewardList.empty() ? 0 : model.RewardList.back().RequirePoint;
    config.progressBarReward->SetProgress(top > 0 ? static_cast<float>(model.PointEarned) / top
                                                  : 0.0f);
    const auto statuses = QuestManager::GetListRewardReadyClaim(model);
    // Stops at the shorter of the two lists, as the buttons may stem from an earlier model than
    // the statuses.
    for (std::size_t i = 0; i < config.rewardButtonList.size() && i < statuses.size(); ++i)
        ShowChest(*config.rewardButtonList[i], statuses[i]);
    for (const QuestItemModel& quest : model.QuestList) {
        const auto row = dicQuestViewItems.Get(quest.Id + groupType);
        // A quest without a row is left out here; its row comes with the next rebuild.
        if (!row) continue;
        row->SetProgress(quest.AcquiredNumber, quest.RequireNumber, quest.IsClaimed);
        row->RefreshButtonClaim(ClaimStatusOf(quest));
        // The text is set again because rows survive a reset that brings the same ids, while the
        // type or the need behind an id may have changed.
        row->SetText(quest.Type, quest.RequireNumber);
    }
    // The tab's badge is its group's node, which also lights for the battle pass and for a reset
    // the player has not seen yet.
    const bool daily = groupType == QuestManager::DailyGroupType;
    const ReddotName tab = daily ? ReddotName::QuestDaily : ReddotName::QuestWeekly;
    ReddotManager& badges = ReddotManager::Instance();
    // Recomputes the node before HaveReddot reads it; the other way round the tab would show the
    // state from before a claim.
    badges.CheckReddot(tab);
    (daily ? *redDotDailyTab : *redDotWeeklyTab).SetVisible(badges.HaveReddot(tab));
    ShowPassDot();
    // Every refresh takes the list back to its top, also the one after a single claim.
    config.scrollItemsRect->SetVerticalNormalizedPosition(1);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
}

// Compares keys only, not their order. With six daily and four weekly quests the map has to hold
// exactly those ten keys; one missing or exchanged quest rebuilds both groups, while equal keys
// keep the rows for RefreshQuestView to update.
void QuestScene::FixListQuestNewDay() {
    const QuestManager& keeper = QuestManager::Instance();
    std::vector<std::string> expected;
    for (const auto& quest : keeper.DailyQuestModel()->QuestList)
        expected.push_back(quest.Id + "D");
    for (const auto& quest : keeper.WeeklyQuestModel()->QuestList)
        expected.push_back(quest.Id + "W");
    const bool same = dicQuestViewItems.Size() == expected.size() &&
                      std::all_of(expected.begin(), expected.end(), [this](const std::string& key) {
                          return dicQuestViewItems.Contains(key);
                      });
    if (same) return;
    ClearAllQuestView();
    InitQuest(*dailyQuestViewConfig, *keeper.DailyQuestModel(), "D");
    InitQuest(*weeklyQuestViewConfig, *keeper.WeeklyQuestModel(), "W");
}

// Nodes are destroyed before the map and lists are emptied, because those hold the way to reach
// them. Only the clones are removed; the templates stay for the next InitQuest.
void QuestScene::ClearAllQuestView() {
    for (const auto& entry : dicQuestViewItems) entry.second->GetNode()->Destroy();
    dicQuestViewItems = {};
    for (QuestViewConfig* config :
         {dailyQuestViewConfig.Ptr().get(), weeklyQuestViewConfig.Ptr().get()}) {
        for (const auto& chest : config->rewardButtonList) chest->GetNode()->Destroy();
        config->rewardButtonList.clear();
    }
}

// Runs on activation and on the keeper's reset signal. The rows are matched to the quests first,
// since the two refreshes after it skip quests that have no row.
void QuestScene::RefreshView() {
    FixListQuestNewDay();
    const QuestManager& keeper = QuestManager::Instance();
    RefreshQuestView(*dailyQuestViewConfig, *keeper.DailyQuestModel(), "D");
    RefreshQuestView(*weeklyQuestViewConfig, *keeper.WeeklyQuestModel(), "W");
    InitCampaignQuestV2();
    ShowBattlePass();
    ShowEmptyStates();
}

// Shows the empty text of a page when its group has no quests; a page without such a node is left
// as it is.
void QuestScene::ShowEmptyStates() {
    const QuestManager& keeper = QuestManager::Instance();
    if (auto empty = dailyPage->FindDeep("txtEmpty"))
        empty->SetActive(keeper.DailyQuestModel()->QuestList.empty());
    if (auto empty = weeklyPage->FindDeep("txtEmpty"))
        empty->SetActive(keeper.WeeklyQuestModel()->QuestList.empty());
}

// Redraws the whole campaign list from the save. Without a save or a quest list it goes on with no
// quests, so old rows give way to the empty text.
void QuestScene::InitCampaignQuestV2() {
    std::vector<Engine::Ref<UnitQuest>> quests;
    if (const User* save = GameData::TrySave(); save != nullptr && save->allQuest)
        quests = save->allQuest->GetListQuestByGroupWithoutClaim(QuestGroup::Campaign);
    Utilities::StableSort(quests, [](const auto& a, const auto& b) {
        // A lower rank comes first: 0 for a link or fan page quest with a red dot, 1 for another
        // quest with a dot, 2 for a link or fan page quest without one, 3 for the rest. The dot
        // weighs 2 so that it outranks the type, and the stable sort keeps the saved order among
        // equals.
        auto rank = [](const UnitQuest& q) {
            const bool goType = q.type == QuestDefine::QuestType::LINK_ACOUNT ||
                                q.type == QuestDefine::QuestType::VISIT_FANPAGE;
            return (q.IsHaveRedot() ? 0 : 2) + (goType ? 0 : 1);
        };
        return rank(*a) < rank(*b);
    });
    std::weak_ptr<QuestScene> weak = Self<QuestScene>();
    // Rows come from a pool and may show another quest than before, so each redraw hands them
    // their quest and both callbacks again.
    ContainerUtilities::UpdateContainer<BaseItemQuestView, Engine::Ref<UnitQuest>>(
        campaignPool, campaignQuestview.Ptr(), *campaignQuestview->GetNode()->Parent(), quests,
        [weak](BaseItemQuestView& row, const Engine::Ref<UnitQuest>& quest, int) {
            row.Init(
                quest,
                [weak](BaseItemQuestView& view) {
                    if (auto self = weak.lock()) self->OnClaimClick(view);
                },
                [weak](BaseItemQuestView& view) {
                    if (auto self = weak.lock()) self->OnGoClick(view);
                });
        });
    txtCampaignEmpty->SetActive(quests.empty());
    isProcess = false;
    ReddotManager& badges = ReddotManager::Instance();
    badges.CheckReddot(ReddotName::QuestCampaign);
    redDotCampaignTab->SetVisible(badges.HaveReddot(ReddotName::QuestCampaign));
    scrollCampaignItemsRect->SetVerticalNormalizedPosition(1);
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->CheckRedDotSideBar();
}

// The pass panel is hidden when no pass is running, when there is no next level to reach, or when
// the save holds no pass; past this check the pass record can be read without a further test.
void QuestScene::ShowBattlePass() {
    const User* save = GameData::TrySave();
    if (!BattlePassUtils::CheckActive() || !ServerManager::Instance().GetNextBattleBassLevel() ||
        !save || !save->battlePass) {
        pbMainGameObject->SetActive(false);
        return;
    }
    pbMainGameObject->SetActive(true);
    const int point = save->battlePass->point;
    bpPropressText->SetText(std::to_string(point) + "/" +
                            std::to_string(BattlePassUtils::GetMinScore(point)));
    bpLevelText->SetText(MenuTexts::Tr("STRING_LV") +
                         std::to_string(BattlePassUtils::GetRealLevel()));
    // Redrawn as a chest's pass points land too, before the groups' badges are recomputed.
    ReddotManager::Instance().CheckReddot(ReddotName::BattlePass);
    ShowPassDot();
}

// The pass button's dot as last computed: the day's and the week's nodes recompute the pass's
// with their own, so a claim that brings the pass a level lights the button as well as the tab.
void QuestScene::ShowPassDot() {
    if (auto badge = pbMainGameObject->FindDeep("redotBattlePass"))
        if (auto dot = badge->Get<Engine::Badge>())
            dot->SetVisible(ReddotManager::Instance().HaveReddot(ReddotName::BattlePass));
}

// Has no end of its own and runs until the routine is canceled. Keeper and models are fetched
// again every second, since a reset replaces the model and with it the reset time; a model kept
// across the wait would count down to the old one.
Engine::Task<> QuestScene::Countdown() {
    for (;;) {
        const QuestManager& keeper = QuestManager::Instance();
        TextLabelUtilities::SetResetIn(*dailyQuestViewConfig->refreshText,
                                       keeper.DailyQuestModel()->ResetTime);
        TextLabelUtilities::SetResetIn(*weeklyQuestViewConfig->refreshText,
                                       keeper.WeeklyQuestModel()->ResetTime);
        co_await Engine::DelayRealtime(kOneSecondMs);
    }
}

// The clicked chest matters only when nothing can be claimed. If any chest of the group is ready,
// a click on any of them claims all ready ones, because ClaimReward works on the whole group.
void QuestScene::OnClaimReward(std::string groupType, int index) {
    const auto model = QuestManager::Instance().ModelOf(groupType);
    const auto statuses = QuestManager::GetListRewardReadyClaim(*model);
    if (std::find(statuses.begin(), statuses.end(), QuestManager::ClaimStatus::Claimable) !=
        statuses.end()) {
        const bool daily = groupType == QuestManager::DailyGroupType;
        // The name counts in steps of 20 for both groups, whatever the chest needs: index 2 gives
        // "claim_daily_quest_60" or "claim_weekly_quest_60".
        LogAnalytics((daily ? "claim_daily_quest_" : "claim_weekly_quest_") +
                         std::to_string(kAnalyticsStep * index + kAnalyticsStep),
                     std::nullopt,
                     (daily ? kDailyAnalyticsBase : kWeeklyAnalyticsBase) + kAnalyticsStep * index);
        (void)ClaimRewardAsync(std::move(groupType), index);
        return;
    }
    // The index comes from the button, while the model is read at the click and may hold fewer
    // chests. The negative test comes first, as the cast would turn -1 into a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= model->RewardList.size()) return;
    const QuestReward& chest = model->RewardList[index];
    // Nothing to claim: the chest shows what it holds, as still to come or as already taken.
    // Without a running pass its pass points are left out.
    const bool passActive = BattlePassUtils::CheckActive();
    std::vector<std::string> ids;
    std::vector<float> amounts;
    for (std::size_t i = 0; i < chest.RewardItemIds.size(); ++i) {
        if (!passActive && chest.RewardItemIds[i] == kBattlePassPoint) continue;
        // Ids and amounts are appended together to keep their positions paired after a skipped
        // entry; an id without a quantity gets the amount 0.
        ids.push_back(chest.RewardItemIds[i]);
        amounts.push_back(i < chest.RewardItemQuantities.size()
                              ? static_cast<float>(chest.RewardItemQuantities[i])
                              : 0.0f);
    }
    // A chest without a status counts as still to come.
    const bool available = static_cast<std::size_t>(index) >= statuses.size() ||
                           statuses[index] != QuestManager::ClaimStatus::Claimed;
    if (auto* tooltip = ToolTipController::TryInstance())
        tooltip->ShowTooltipItem(std::move(ids), std::move(amounts), available,
                                 [] { SoundManager::PlayUi(UiClipId::UI_back_cancel_btn); });
}

// Claims all ready chests of the group, sums what they held for the popup and the analytics, and
// then marks the group as changed. The index plays no part in what is claimed.
Engine::Task<> QuestScene::ClaimRewardAsync(std::string groupType, int index) {
    // A second click during the wait or while the reward popup is awaited ends here, so the same
    // chests are not claimed twice.
    if (claimingQuest) co_return;
    claimingQuest = true;
    try {
        QuestManager& keeper = QuestManager::Instance();
        const auto model = keeper.ModelOf(groupType);
        // Taken before the claim, as afterwards the chests count as claimed and could not be told
        // from those opened earlier.
        const auto statuses = QuestManager::GetListRewardReadyClaim(*model);
        const bool claimed = co_await keeper.ClaimReward(model, groupType);
        if (claimed) {
            // Equal items of several chests become one entry: opening the first and fourth sample
            // daily chests together, 20000 and 50 of CUR1, gives one entry of 20050.
            Engine::OrderedMap<std::string, float> items;
            for (std::size_t i = 0; i < statuses.size(); ++i) {
                if (statuses[i] != QuestManager::ClaimStatus::Claimable) continue;
                const QuestReward& chest = model->RewardList[i];
                for (std::size_t k = 0; k < chest.RewardItemIds.size(); ++k)
                    items[chest.RewardItemIds[k]] +=
                        static_cast<float>(chest.RewardItemQuantities[k]);
            }
            // Pass points are added to the pass in the save here and the panel is redrawn, so the
            // new level shows before the reward popup opens.
            if (const float* points = items.Find(std::string(kBattlePassPoint))) {
                if (User* save = GameData::TrySave(); save != nullptr && save->battlePass) {
                    save->battlePass->point += static_cast<int>(*points);
                    ShowBattlePass();
                }
            }
            for (const auto& [id, amount] : items)
                LogAnalytics(id, GetLocalizedString("TOOLTIP_NAME_" + id),
                             static_cast<int>(amount));
            co_await ShowRewards(items);
            RefreshQuestView(*dailyQuestViewConfig, *keeper.DailyQuestModel(), "D");
            RefreshQuestView(*weeklyQuestViewConfig, *keeper.WeeklyQuestModel(), "W");
            // The mark tells CheckSyncData to post this group at the next tab change or when the
            // screen hides; nothing is sent from here.
            if (groupType == QuestManager::DailyGroupType)
                isDailyDataChanged = true;
            else if (groupType == QuestManager::WeeklyGroupType)
                isWeeklyDataChanged = true;
        }
    } catch (const Engine::TaskCanceled&) {
        // A cancellation is caught ahead of the general handler, so it is not logged as a failed
        // claim. The guard is released before the rethrow, as the line after the handlers is not
        // reached then.
        claimingQuest = false;
        throw;
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Events, "chest claim failed: {}", failure.what());
    }
    claimingQuest = false;
}

void QuestScene::OnClaimQuest(std::string id, std::string groupType) {
    (void)ClaimQuestAsync(std::move(id), std::move(groupType));
}

// Both texts are taken by value because a coroutine's reference parameters may dangle after a
// wait, and both are needed again once the claim returns.
Engine::Task<> QuestScene::ClaimQuestAsync(std::string id, std::string groupType) {
    QuestManager& keeper = QuestManager::Instance();
    co_await keeper.ClaimQuest(id, groupType);
    if (groupType == QuestManager::DailyGroupType) {
        RefreshQuestView(*dailyQuestViewConfig, *keeper.DailyQuestModel(), "D");
    } else if (groupType == QuestManager::WeeklyGroupType) {
        RefreshQuestView(*weeklyQuestViewConfig, *keeper.WeeklyQuestModel(), "W");
    }
    // Comes after the refresh, which scrolls the list to its top, so the row's position is read
    // only once that was asked for.
    FlyPoints(ConfigOf(groupType), id + groupType);
    if (groupType == QuestManager::DailyGroupType) isDailyDataChanged = true;
    if (groupType == QuestManager::WeeklyGroupType) isWeeklyDataChanged = true;
}

// Sends a copy of the trail from the claimed row to the counter. If the row is not found, the copy
// starts from where the template stands.
void QuestScene::FlyPoints(QuestViewConfig& config, const std::string& rowKey) {
    Engine::Node& trailTemplate = *config.scoreTrailFxPrefab;
    auto trail = Engine::Instantiate(trailTemplate.Self<Engine::Node>(), trailTemplate.ParentPtr());
    // The points leave from the claimed row's point text and land on the counter.
    const auto* row = dicQuestViewItems.Find(rowKey);
    if (row && *row) trail->SetWorldPosition((*row)->GetScoreTextPosition());
    const glm::vec3 end = config.scoreParticleEnd->WorldPosition();
    std::weak_ptr<Engine::Node> weakTrail = trail;
    std::weak_ptr<Engine::Node> counter = config.scoreParticleEnd.Ptr();
    trail->SetActive(true);
    if (!trail->Children().empty()) {
        Engine::Node& star = *trail->Children().front();
        const glm::vec3 at = star.LocalPosition();
        // The star sways in the trail's local space while the trail itself travels, so the two
        // movements add up. With fxMoveTime 1, each of the two yoyo legs takes 0.49, and the star
        // is back after 0.98, just before the flight ends.
        Engine::MoveLocal(star, {fxHorizontalMove, at.y, at.z}, fxMoveTime * kSwayShare)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(2, Engine::LoopType::Yoyo);
    }
    // The pulse and the removal of the copy hang on the end of this tween. Both nodes are held
    // weakly, since the screen may be gone by then.
    Engine::MoveTo(*trail, end, fxMoveTime)
        .SetEase(Engine::Ease::Linear)
        .OnKill([weakTrail, counter] {
            if (auto node = counter.lock()) {
                // Grows the counter to 1.25 in 0.1 and brings it back in 0.15. The second target
                // is the fixed scale 1.0, not a step relative to the first.
                Engine::Sequence pulse;
                pulse.Append(Engine::ScaleTo(*node, 1.25f, 0.1))
                    .Append(Engine::ScaleTo(*node, 1.0f, 0.15));
            }
            if (auto node = weakTrail.lock()) node->Destroy();
        });
}

// Lets one campaign claim run at a time. The flag is set before the request starts and cleared
// when InitCampaignQuestV2 redraws the list.
void QuestScene::OnClaimClick(BaseItemQuestView& view) {
    if (isProcess) return;
    isProcess = true;
    (void)ClaimCampaignAsync(view.Data());
}

// Takes the quest and not its row, because a pooled row may be showing another quest by the time
// the server answers.
Engine::Task<> QuestScene::ClaimCampaignAsync(Engine::Ref<UnitQuest> quest) {
    try {
        QuestManager& keeper = QuestManager::Instance();
        co_await keeper.SyncCampaignQuestData(quest->id);
        ServerManager& server = ServerManager::Instance();
        const SyncCampaignQuestDataResponse answer =
            co_await QuestRequests::SyncCampaignQuestData({.questId = quest->id});
        if (answer.Failed()) {
            // The quest stays in the list, so the player can try again.
            co_await server.ShowErrorBox(answer);
        } else {
            // Changed only after the server accepted. The redraw at the end asks for quests
            // without a claim, so this mark is what takes the row off the list; the keyed store
            // gets the same mark to stay in step.
            quest->isClaimed = true;
            if (auto* keyed = AllQuestManager::TryInstance())
                keyed->SetClaimed(Engine::EnumName(quest->group), quest->id, true);
            if (answer.campaignQuest) {
                // The next quest of the chain goes into both stores, so its row has a text.
                QuestHelper::AddNewQuest(answer.campaignQuest);
                if (auto* keyed = AllQuestManager::TryInstance())
                    keyed->UpdateQuest(std::vector<Engine::Ref<UnitQuest>>{answer.campaignQuest});
            }
            server.HandleRewardResponse(answer);
            if (User* save = server.SaveData.TryGet()) {
                // Bounty data is replaced only when the answer brings some, so an answer without
                // it keeps the saved record. The VIP level is taken from every accepted answer.
                if (answer.bountyData) save->bounty = answer.bountyData;
                if (save->progress) save->progress->currentLevelVip = answer.currentLevelVip;
            }
            (void)StoreRequests::RefreshBattlePass();
            if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) {
                menu->CheckRedDotSideBar();
                menu->CheckRedDotBottomBar();
            }
            // The popup is awaited before the list is redrawn, so the claimed row stays visible
            // behind it until then.
            if (answer.itemsRemain) co_await ShowRewards(*answer.itemsRemain);
        }
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Events, "campaign claim failed: {}", failure.what());
    }
    // Reached after success, after a refusal and after a logged failure, so the list matches the
    // save again in all three cases.
    InitCampaignQuestV2();
    isProcess = false;
}

void QuestScene::OnGoClick(BaseItemQuestView& view) {
    (void)GoCampaignAsync(view.Data());
}

// Handles the two quest types that lead somewhere; for other types nothing happens. A link quest
// that already shows its dot passes both branches as well, since it is there to be claimed.
Engine::Task<> QuestScene::GoCampaignAsync(Engine::Ref<UnitQuest> quest) {
    if (quest->type == QuestDefine::QuestType::LINK_ACOUNT && !quest->IsHaveRedot()) {
        // The menu under the account link must not start a tutorial when it shows again.
        IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
        // This screen closes before the link popup opens, and the coroutine goes on only when the
        // awaited popup call returns.
        SceneManager::Instance().Close(kScene);
        co_await SceneManager::Instance().Popup("s_popupLinkAccount");
        InitCampaignQuestV2();
        co_return;
    }
    if (quest->type == QuestDefine::QuestType::VISIT_FANPAGE) {
        // The visit is stored before the link opens and before the local quests are updated; the
        // redraw comes last, so it shows their new state.
        LocalSaveSupport::SetIntData(LocalSaveKey::VisitFanpage, 1);
        QuestManager::Instance().ForceRefreshCampaignView();
        OutsideLinks::OpenHyperLink("fanpagefacebook");
        QuestHelper::UpdateQuestLocal();
        InitCampaignQuestV2();
    }
}

Engine::Task<> QuestScene::ShowRewards(Engine::OrderedMap<std::string, float> items) {
    // A claim that brought nothing opens no popup, and the caller goes on at once.
    if (items.Empty()) co_return;
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : items) data->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), data);
}

// All three handlers are called with their own yes or no, and those told no return at once, so a
// switch acts for the opened tab alone. Opening any of the three also posts changed groups.
void QuestScene::OnTabChanged(int index) {
    OnToggleDailyQuestChanged(index == kDailyTab);
    OnToggleWeeklyQuestChanged(index == kWeeklyTab);
    OnToggleCampaignQuestChanged(index == kCampaignTab);
}

void QuestScene::OnToggleDailyQuestChanged(bool isOn) {
    if (!isOn) return;
    // Marked before the refresh, because the refresh recomputes the tab's dot, which also lights
    // for an unseen reset.
    MarkResetSeen(ReddotName::QuestDailyResetNewDay);
    RefreshQuestView(*dailyQuestViewConfig, *QuestManager::Instance().DailyQuestModel(), "D");
    (void)CheckSyncData();
}

void QuestScene::OnToggleWeeklyQuestChanged(bool isOn) {
    if (!isOn) return;
    // The same order as for the daily tab: seen first, then the dot is recomputed.
    MarkResetSeen(ReddotName::QuestWeeklyResetNewWeek);
    RefreshQuestView(*weeklyQuestViewConfig, *QuestManager::Instance().WeeklyQuestModel(), "W");
    (void)CheckSyncData();
}

void QuestScene::OnToggleCampaignQuestChanged(bool isOn) {
    if (!isOn) return;
    (void)CheckSyncData();
    scrollCampaignItemsRect->SetVerticalNormalizedPosition(1);
}

Engine::Task<> QuestScene::CheckSyncData() {
    // Daily before weekly; a group's mark stays while its sync has not gone through. A group
    // the keeper already sent (the game went to the background meanwhile) is not sent again.
    // A refused sync puts the group back as the server holds it, its claims to be made again:
    // the group's rows and its tab's dot are drawn afresh. A sync that went through changes
    // nothing the screen shows, and the list stays where the player has it.
    QuestManager& keeper = QuestManager::Instance();
    if (isDailyDataChanged) {
        if (keeper.HasUnsent(QuestManager::DailyGroupType)) {
            // SyncChanged returns no result, so a refusal is recognised by this count having moved
            // during the wait.
            const std::uint64_t refusals = keeper.Refusals(QuestManager::DailyGroupType);
            co_await keeper.SyncChanged(true, false);
            if (keeper.Refusals(QuestManager::DailyGroupType) != refusals)
                RefreshQuestView(*dailyQuestViewConfig, *keeper.DailyQuestModel(), "D");
        }
        isDailyDataChanged = false;
    }
    if (isWeeklyDataChanged) {
        // Asked only after the daily sync has finished, so counts and claims that reached the
        // weekly group during that wait are included.
        if (keeper.HasUnsent(QuestManager::WeeklyGroupType)) {
            const std::uint64_t refusals = keeper.Refusals(QuestManager::WeeklyGroupType);
            co_await keeper.SyncChanged(false, true);
            if (keeper.Refusals(QuestManager::WeeklyGroupType) != refusals)
                RefreshQuestView(*weeklyQuestViewConfig, *keeper.WeeklyQuestModel(), "W");
        }
        isWeeklyDataChanged = false;
    }
}

void QuestScene::OnClickQuestInfo() {
    (void)SceneManager::Instance().Popup(std::string(QuestInfoScene::kScene),
                                         std::make_shared<PopupQuestInfoData>());
}

// While the feature is locked the player stays on this screen. Otherwise it closes, and the pass
// screen opens only if the save holds a battle pass.
void QuestScene::OnGoToBattlePass() {
    PlayUiSound(UiClipId::UI_tap);
    if (!Utilities::CheckUnlockFeature("event")) {
        const ConfigAll* config = GameData::TryConfig();
        if (const auto* row = config ? config->UnlockConfigRef.Find("mode") : nullptr; row && *row)
            ToastMessageController::Show(MenuTexts::UnlockTextOfStage((*row)->require));
        return;
    }
    SceneManager::Instance().Close(kScene);
    const User* save = GameData::TrySave();
    if (!save || !save->battlePass) return;
    FeatureCheckUnlockLocalData().SaveFeatureCheckedUnlock("battlePass", "reddot");
    (void)SceneManager::Instance().AsyncView(std::string(BattlePassScene::kScene), true, nullptr,
                                             true);
}

}  // namespace Velkar
