/*
 * Runs the bounty board screen: it builds a row for each quest that has a configuration row, keeps
 * the rows in dicQuestView, and sends the claim and refresh requests. OnActive rebuilds the rows
 * and starts a countdown that redraws them every second. A tap on a row's button leads to a claim
 * or to the dispatch panel. After a claim the answer goes into the save first, then the rows are
 * removed and the reward popup is shown, and Refresh brings the screen back in step with the
 * board. countdownRun numbers the countdowns so that just the newest keeps running.
 */
#include "campaign/bounty/bounty_scene.h"
#include "net/endpoints/campaign/bounty_requests.h"
#include "services/menu/overlay_visibility.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "campaign/bounty/bounty_row_view.h"
#include "campaign/worldmap/world_analytics.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/hud_rules.h"
#include "services/roster/sorter.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "shop/purchase/shop_notices.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {
namespace {

// The index of the chosen tab in filterCharacterBar picks the entry, so this order has to match
// the order of the tabs.
constexpr std::array<std::string_view, 6> kFilters{"All",     "Human",    "Beast",
                                                   "Machine", "Immortal", "Transcended"};
constexpr double kSecondMs = 1000;
constexpr int kTutorialRow = 3;
constexpr int kTutorialCell = 4;
constexpr int kTutorialDispatch = 5;
// Sizes the rates array in ShowBountyLevelInfo, which lists one rate field per grade; the two have
// to change together.
constexpr int kGrades = 5;

const ConfigAll& Config() {
    return GameData::Config();
}

const BountyConfig* RowOf(int questId) {
    return BountyRules::QuestRow(Config(), questId);
}

std::int64_t Now() {
    return GameData::ServerUnixMsNow();
}

float Held(const std::string& itemId) {
    // A missing save, inventory or item reads as 0, so an item owned for the first time counts as
    // a gain in full when everything is claimed at once.
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return 0;
    const auto* item = save->inventory->items.Find(itemId);
    return item ? *item : 0;
}

}  // namespace

// ---- Board ------------------------------------------------------------------------------------

BountyData* BountyScene::Board() const {
    // The pointer is borrowed from the save. Claiming all and refreshing replace save->bounty, so
    // fetch it again after a co_await instead of keeping it across one.
    User* save = GameData::TrySave();
    return save && save->bounty ? save->bounty.TryGet() : nullptr;
}

void BountyScene::OnAwake() {
    tabs->onTabChanged = [this](int index) { OnToggleChange(index, true); };
    btnClose->onClick = [this] { OnKeyBack(); };
    // The dispatch panel covers the board's close button; its own one backs out of it the same way.
    btnCloseDispatch->onClick = [this] { OnKeyBack(); };
    btnClaimAll->onClick = Call(&BountyScene::OnClickClaimAll);
    btnDispatchAll->onClick = [this] { DispatchAll(); };
    btnAutoFill->onClick = [this] { AutoFillQuest(); };
    btnRefresh->onClick = Call(&BountyScene::OnRefreshBountyClicked);
    btnLevel->onClick = [this] { OnBountyLevelClicked(); };
    btnCloseLevel->onClick = [this] { levelPanel->SetActive(false); };
    btnDispatch->onClick = [this] { OnDispatchButtonClicked(); };
    // The templates stay hidden in the scene and serve as sources for copies, which therefore have
    // to be made visible when they are created.
    rowTemplate->GetNode()->SetActive(false);
    heroCardTemplate->SetActive(false);
    starRowTemplate->SetActive(false);
    dispatchPanel->SetActive(false);
    levelPanel->SetActive(false);
    // No tab has this index, so the first OnToggleChange(0, true) is not dropped as a repeat.
    tabIndex = -1;
    // The price of a fresh board: "CUR2-20".
    if (const auto& constants = Config().FeatureConstant) {
        // "CUR2-20" gives the item CUR2 and the count 20. Without a dash the whole text becomes
        // the item id and the count is 0.
        const std::string cost = constants->bountyRefreshCost;
        const auto dash = cost.find('-');
        costItemId = cost.substr(0, dash);
        costItemCount = dash == std::string::npos ? 0 : std::atoi(cost.c_str() + dash + 1);
    }
    // The price shows the cost item's own icon and amount.
    refreshPrice->Init(costItemId, static_cast<float>(costItemCount));
    InitDispatchPanel();
    filterCharacterBar->onTabChanged = [this](int index) {
        Filter(std::string(kFilters[static_cast<std::size_t>(index)]));
    };
    if (const BountyData* board = Board()) {
        // The reset moment, kept for the device; nothing reads it back.
        if (auto* preferences = GameData::TryPreferences()) {
            // resetTime is in milliseconds and gmtime wants seconds. The stored text is therefore
            // in UTC, not in the device's time zone.
            const std::time_t seconds = static_cast<std::time_t>(board->resetTime / 1000);
            char text[32] = {};
            std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", std::gmtime(&seconds));
            preferences->SetString("timeResetBounty", text);
        }
    }
}

void BountyScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowOverlayMenu(false);
    UpdateLocks();
    ReInitView();
    tabs->SelectWithoutNotify(0);
    // On the first opening this goes on to RebuildOrRecount. When the screen is opened again with
    // tab 0 still recorded, it returns at once, and the ReInitView call above has already brought
    // the rows up to date.
    OnToggleChange(0, true);
    IsAsyncComplete = true;
}

void BountyScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
}

void BountyScene::OnHidden() {
    Controller::OnHidden();
    // Makes the running countdown outdated, so its loop ends the next time it wakes. ReInitView
    // starts a new one when the screen becomes active again.
    ++countdownRun;
    if (IsClosePopup) ShowOverlayMenu(true);
}

void BountyScene::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    // Back closes one layer at a time: the dispatch panel first, then the level panel, and the
    // screen itself only when neither is open. The music changes just in that last case.
    if (dispatchPanel->ActiveSelf()) {
        HideDispatchPanel();
        return;
    }
    if (levelPanel->ActiveSelf()) {
        levelPanel->SetActive(false);
        return;
    }
    if (auto* sound = SoundManager::TryInstance()) {
        sound->SetBgm(BgmId::ENV_Mission);
        sound->StopBgmNonLoop();
    }
    Controller::OnKeyBack();
}

void BountyScene::ReInitView() {
    ++countdownRun;
    // The nodes are destroyed before the map is cleared, because the map holds the handles through
    // which they are reached.
    for (const auto& [id, row] : dicQuestView) row->GetNode()->Destroy();
    dicQuestView.Clear();
    Init();
    UpdateQuestView();
}

// Expects dicQuestView to be empty, as ReInitView leaves it. Called on its own it would add new
// rows beside the old nodes, which it does not destroy.
void BountyScene::Init() {
    const BountyData* board = Board();
    const int level = board ? board->level : 1;
    txtBoardLevel->SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"), level));
    RestartCountdown();
    NoBounty();
    if (board) {
        const auto parent = rowTemplate->GetNode()->ParentPtr();
        for (const auto& [id, quest] : board->quests) {
            const BountyConfig* row = quest ? RowOf(quest->id) : nullptr;
            // A quest without a configuration row gets no row on the screen, since its grade,
            // reward and duration come from there.
            if (!row) continue;
            auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
            node->SetName("bountyRow");
            node->SetActive(true);
            auto view = node->Get<BountyRowView>();
            view->SetData(*quest, *row);
            view->onAction = [this](int questId, int grade) {
                OnBountyQuestClicked(questId, grade);
            };
            // Stored under the board's own key, so UpdateQuestView can look up the quest of each
            // row by the same id.
            dicQuestView.Set(id, view);
        }
    }
    // Draws the running and finished rows now and puts them in their places; SetData alone does
    // not show a claim button or a time left.
    UpdateQuestView();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->IsFeatureTutorialActive("bounty") && !dicQuestView.Empty()) {
        // The steps are chained through callbacks: the first row's button, then the first hero
        // card, then the dispatch button, after which the tutorial is saved as done. Each callback
        // fetches the tutorial manager again, because it runs later and the manager may be gone by
        // then.
        tutorial->ShowStageTutorial(
            "bounty", kTutorialRow, dicQuestView.ValueAt(0)->Action().GetNode(), [this] {
                heroListPanel->SetActive(true);
                TutorialManager* t = TutorialManager::Instance();
                if (!t) return;
                // With no visible hero card there is nothing for the next step to point at, so the
                // tutorial is saved as done here.
                if (gridCells.empty() || !gridCells.front()->ActiveSelf()) {
                    t->SaveCompletedFeaturePart("bounty", kTutorialDone);
                    return;
                }
                t->ShowStageTutorial("bounty", kTutorialCell, gridCells.front().get(), [this] {
                    TutorialManager* next = TutorialManager::Instance();
                    if (!next) return;
                    next->ShowStageTutorial(
                        "bounty", kTutorialDispatch, btnDispatch->GetNode(), [] {
                            if (auto* last = TutorialManager::Instance())
                                last->SaveCompletedFeaturePart("bounty", kTutorialDone);
                        });
                });
            });
    }
}

void BountyScene::NoBounty() {
    const BountyData* board = Board();
    const bool empty = !board || board->quests.Empty();
    noBountyPanel->SetActive(empty);
    // This is only the coarse lock for an empty board. UpdateQuestView and Refresh set it again
    // afterwards by whether a quest can be claimed.
    lockClaimAll->SetActive(empty);
}

void BountyScene::RestartCountdown() {
    // Raising the number retires the older loop: if run 3 is active, the new one gets 4, and the
    // old one finds 3 != 4 and stops. Without this, two loops would redraw the same rows.
    StartRoutine(Countdown(++countdownRun));
}

Engine::Task<> BountyScene::Countdown(int run) {
    while (run == countdownRun) {
        const BountyData* board = Board();
        // Clamped at 0, so after the reset moment, or without a board, the text stays at
        // 00h:00m:00s instead of going negative.
        const std::int64_t left = board ? std::max<std::int64_t>(board->resetTime - Now(), 0) : 0;
        const std::int64_t seconds = left / 1000;
        txtRefreshTime->SetText(Engine::FormatText("<color=#00FAFF>{0:D2}h:{1:D2}m:{2:D2}s</color>",
                                                   seconds / 3600, seconds / 60 % 60,
                                                   seconds % 60));
        // Redrawing on each tick is what turns a running row into a claimable one, and updates the
        // locks, without any tap.
        UpdateQuestView();
        co_await Engine::Delay(kSecondMs);
    }
}

void BountyScene::UpdateLocks() {
    const User* save = GameData::TrySave();
    const bool open = save && BountyRules::MassActionsOpen(*save);
    // Runs the whole dispatch-all choice just to see whether it comes out empty, using the rarity
    // sort. As UpdateQuestView calls this method, it happens on each countdown tick.
    const bool nothing =
        !save || BountyRules::GetListCanDispatch(Config(), *save, [](const auto& list) {
                     return Sorter::SortInventoryCharacterCard(list, SortStyle::Rarity);
                 }).empty();
    // Dispatch-all needs both the unlocked feature and a quest that can be filled; auto-fill
    // depends on the unlocked feature alone.
    lockDispatchAll->SetActive(!open || nothing);
    lockAutoFill->SetActive(!open);
}

void BountyScene::UpdateQuestView() {
    UpdateLocks();
    lockClaimAll->SetActive(GetListBountyIdCanClaim().empty());
    const BountyData* board = Board();
    if (!board) return;
    const std::int64_t now = Now();
    for (const auto& [id, view] : dicQuestView) {
        const auto* quest = board->quests.Find(id);
        const BountyConfig* row = quest && *quest ? RowOf((*quest)->id) : nullptr;
        // Rows not sent keep the look SetData gave them and are not moved. With the moves below,
        // finished rows end up on top, waiting ones in the middle and running ones at the bottom.
        if (!row || (*quest)->startTime < 1) continue;
        switch (view->UpdateState(**quest, *row, now)) {
            case BountyRowView::State::Finished:
                // Each finished row is put in front of the ones placed before it: if 7 and then 9
                // are finished, 9 stands above 7. The loop runs over dicQuestView, so moving nodes
                // does not disturb it.
                view->GetNode()->SetSiblingIndex(1);  // below the hidden row template
                break;
            case BountyRowView::State::Running:
                // Running rows are appended one after another, so among themselves they keep the
                // order of dicQuestView.
                view->GetNode()->SetAsLastSibling();
                break;
            case BountyRowView::State::NotSent:
                break;
        }
    }
}

std::vector<int> BountyScene::GetListBountyIdCanClaim() const {
    const BountyData* board = Board();
    return board ? BountyRules::ClaimableIds(Config(), *board, Now()) : std::vector<int>{};
}

void BountyScene::RebuildOrRecount() {
    const BountyData* board = Board();
    std::vector<int> shown;
    for (const auto& [id, view] : dicQuestView) shown.push_back(id);
    // Another board (other quest ids, not only more of them) is built afresh.
    if (board && BountyRules::NeedsRebuild(*board, shown)) {
        ReInitView();
    } else {
        RestartCountdown();
    }
}

void BountyScene::Refresh() {
    NoBounty();
    RebuildOrRecount();
    // Has to come after NoBounty, which unlocks the button as soon as the board holds a quest,
    // even one that cannot be claimed yet.
    lockClaimAll->SetActive(GetListBountyIdCanClaim().empty());
}

void BountyScene::OnToggleChange(int index, bool isOn) {
    if (!isOn || index == tabIndex) return;
    // Recorded before the branch below, so choosing the team tab a second time counts as a repeat
    // and shows no second message.
    tabIndex = index;
    if (index == 1) {
        // The team board is not open yet: the tab says so and stays chosen.
        ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
        return;
    }
    if (index != 0) return;
    RebuildOrRecount();
}

void BountyScene::OnBountyQuestClicked(int id, int level) {
    const BountyData* board = Board();
    const auto* quest = board ? board->quests.Find(id) : nullptr;
    if (!quest || !*quest) return;
    // A running row hides its button, so a tap on a sent quest comes from a row that shows the
    // claim button.
    if ((*quest)->startTime != 0) {
        ClaimQuestAsync(id);
    } else {
        ShowDispatchPanel(id);
    }
}

void BountyScene::LogFinish(int boardLevel) const {
    WorldAnalytics::Log("level_end",
                        {{"level_name", "end_bounty_quest_lv_" + std::to_string(boardLevel)},
                         {"success", std::int64_t{1}}});
}

void BountyScene::EarnCurrency(const DicItem& rewards) const {
    WorldAnalytics::EarnCurrency(rewards, std::string(kFeature));
}

// Claims one quest and applies the answer step by step: inventory, board, row, then the popup. A
// failed answer shows the error box and leaves the save and the rows untouched.
Engine::Task<> BountyScene::ClaimQuestAsync(int id) {
    CanvasEventsOff inputOff(this);
    ClaimBountyQuestRequest request;
    request.bountyQuestId = id;
    const ClaimBountyQuestResponse answer = co_await BountyRequests::ClaimBountyQuest(request);
    // Input is given back before the error box or the reward popup appears, since the player has
    // to be able to answer them.
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    auto& server = ServerManager::Instance();
    const int answerLevel = answer.bounty ? answer.bounty->level : 0;
    LogFinish(answerLevel);
    server.UpdateInventoryItem(answer.rewardId, answer.itemCount);
    // The board is fetched again because the save may have changed during the request. Only the
    // level, the count and the claimed quest are updated; the other quests keep their local state.
    if (BountyData* board = Board()) {
        if (answer.bounty) board->level = answer.bounty->level;
        board->quests.Erase(answer.questId);
        if (answer.bounty) board->countToNextLevel = answer.bounty->countToNextLevel;
    }
    txtBoardLevel->SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"),
                                              Board() ? Board()->level : answerLevel));
    server.HandleRewardResponse(answer);
    // The row is taken out of the map together with its node. If it stayed, the ids would no
    // longer agree with the board and the next RebuildOrRecount would rebuild the whole list.
    if (const auto* view = dicQuestView.Find(answer.questId)) {
        (*view)->GetNode()->Destroy();
        dicQuestView.Erase(answer.questId);
    }
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    if (const BountyConfig* row = RowOf(id)) {
        // The popup shows the configured reward, doubled when the answer reports the bonus: 50
        // becomes 100. The inventory above takes its amount from the answer instead.
        popup->DictRewardItems.Set(row->reward.itemId,
                                   row->reward.number * (answer.bonusActive ? 2.f : 1.f));
    }
    // Copied before the popup data is handed over, so the amounts logged after the popup closes
    // are the ones computed here.
    const DicItem shown = popup->DictRewardItems;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    EarnCurrency(shown);
    Refresh();
}

Engine::Task<> BountyScene::OnClickClaimAll() {
    // The request names the quests that are finished by the clock at this moment; with none there
    // is a message and no request.
    const std::vector<int> ids = GetListBountyIdCanClaim();
    if (ids.empty()) {
        ToastMessageController::Show(ScreenTexts::Tr("PROGRESSION_NO_MORE_REWARD"));
        co_return;
    }
    CanvasEventsOff inputOff(this);
    ClaimAllBountyQuestRequest request;
    request.bountyQuestIds = ids;
    const ClaimAllBountyQuestResponse answer =
        co_await BountyRequests::ClaimAllBountyQuest(request);
    inputOff.Release();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    auto& server = ServerManager::Instance();
    LogFinish(answer.bounty ? answer.bounty->level : 0);
    // Replaces the whole board, unlike the single claim, so pointers taken from Board() earlier
    // must not be used from here on.
    if (User* save = GameData::TrySave(); save && answer.bounty) save->bounty = answer.bounty;
    txtBoardLevel->SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"),
                                              answer.bounty ? answer.bounty->level : 0));
    // Rows are removed by the ids in the answer, not by those requested, so a quest that the
    // answer does not name keeps its row.
    for (const int questId : answer.questIds) {
        if (const auto* view = dicQuestView.Find(questId)) {
            (*view)->GetNode()->Destroy();
            dicQuestView.Erase(questId);
        }
    }
    DicItem gains;
    for (const auto& [itemId, amount] : answer.updatedItems) {
        // The answer carries new totals, so the gain is the difference from what is held: 120 held
        // and 170 answered give 50. It has to be read before the update on the next line, or the
        // difference would vanish.
        gains.Set(itemId, amount - Held(itemId));
        server.UpdateInventoryItem(itemId, amount);
    }
    server.HandleRewardResponse(answer);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = gains;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    EarnCurrency(gains);
    Refresh();
}

Engine::Task<> BountyScene::OnRefreshBountyClicked() {
    auto confirm = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    confirm->itemId = costItemId;
    confirm->itemCount = static_cast<float>(costItemCount);
    confirm->messageKey = "POPUP_CONFIRM_REFRESH_BOUNTY";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmPurchase::kScene), confirm);
    // A popup closed without an answer counts as a no.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const BountyData* board = Board();
    // A refresh needs at least one quest not sent. The board is read after the confirmation, so a
    // change made while the popup was open is taken into account.
    const bool anyWaiting =
        board && std::any_of(board->quests.begin(), board->quests.end(), [](const auto& entry) {
            return entry.second && entry.second->startTime == 0;
        });
    if (!anyWaiting) {
        auto notice = PopupMessage::Notice("STRING_REFRESH_BOUNTY_UNAVAILABLE");
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                                notice);
        co_return;
    }
    CanvasEventsOff inputOff(this);
    const RefreshBountyResponse refreshed =
        co_await BountyRequests::RefreshBounty(RefreshBountyRequest{});
    inputOff.Release();
    if (refreshed.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(refreshed);
        co_return;
    }
    // The new board goes into the save first, because ReInitView builds the rows from there.
    if (User* save = GameData::TrySave(); save && refreshed.bounty) save->bounty = refreshed.bounty;
    ServerManager::Instance().UpdateInventoryItem(refreshed.itemUsed, refreshed.itemRemain);
    ReInitView();
}

void BountyScene::OnBountyLevelClicked() {
    PlayUiSound(UiClipId::UI_tap);
    ShowBountyLevel();
}

void BountyScene::ShowBountyLevel() {
    const BountyData* board = Board();
    const int level = board ? board->level : 1;
    const int count = board ? board->countToNextLevel : 0;
    const ConfigAll& config = Config();
    // The number of level rows serves as the highest level: with 8 rows, level 7 still shows a
    // next column and level 8 does not.
    const int rows = static_cast<int>(config.BountyBoardLevel.size());
    txtLevelTitle->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_BOUNTY_LEVEL_TITLE"), level));
    // The star columns depend on the level alone, so they are rebuilt just when it differs from
    // the one shown last. The requirement text and the bar below are set on each opening, since
    // the count changes within a level.
    if (level != currentBountyLevel) {
        ShowBountyLevelInfo(level, *txtCurrentLevel, *currentRates);
        const bool more = level < rows;
        nextColumn->SetActive(more);
        requireGroup->SetActive(more);
        maxLevelGroup->SetActive(!more);
        if (more) ShowBountyLevelInfo(level + 1, *txtNextLevel, *nextRates);
        currentBountyLevel = level;
    }
    if (level < rows) {
        const auto* row = config.BountyBoardLevelRef.Find(level);
        const int needed = row && *row ? (*row)->requireNumberOfDailyQuest : 0;
        const int grade = row && *row ? (*row)->requireLevelDailyQuest : 0;
        // Shows what is still to do: 10 needed and 4 done give 6.
        txtRequire->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_LV_UP_REQUIRE_QUEST"), needed - count));
        levelBar->SetValues(static_cast<float>(count), static_cast<float>(needed));
        int index = 1;
        // The index starts at 1, so a required grade of 3 lights the first three stars and turns
        // the rest off.
        for (const auto& star : requireStars->Children()) star->SetActive(index++ <= grade);
    } else {
        // At the highest level there is no further requirement to read, so the bar gets the count
        // for both of its values and the stars are all lit.
        levelBar->SetValues(static_cast<float>(count), static_cast<float>(count));
        for (const auto& star : requireStars->Children()) star->SetActive(true);
    }
    levelPanel->SetActive(true);
}

void BountyScene::ShowBountyLevelInfo(int level, Engine::Label& text, Engine::Node& container) {
    text.SetText(Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"), level));
    const auto* row = Config().BountyBoardLevelRef.Find(level);
    // A level without a row changes the label but leaves the star rows of the previous level
    // standing.
    if (!row || !*row) {
        Engine::LogDebug(Engine::LogChannel::General, "Config not found for bounty level {}",
                         level);
        return;
    }
    // Loops over a copy of the child list, because destroying a child may change the list being
    // walked.
    for (const auto& child : std::vector(container.Children())) child->Destroy();
    const std::array<float, kGrades> rates{(*row)->rateQuestLv1, (*row)->rateQuestLv2,
                                           (*row)->rateQuestLv3, (*row)->rateQuestLv4,
                                           (*row)->rateQuestLv5};
    // The template is switched on while it is copied so that the copies come out visible, and
    // hidden again after the loop.
    starRowTemplate->SetActive(true);
    for (int grade = 1; grade <= kGrades; ++grade) {
        // A grade that cannot appear at this level gets no star row: rates of 60, 40, 0, 0, 0 give
        // two rows, with one and two stars.
        if (rates[static_cast<std::size_t>(grade - 1)] <= 0) continue;
        auto copy = Engine::Instantiate(starRowTemplate.Ptr(), container.Self<Engine::Node>());
        ShowStar(grade, *copy);
    }
    starRowTemplate->SetActive(false);
}

std::vector<int> BountyScene::ShownQuestIds() const {
    std::vector<std::pair<int, int>> order;
    // dicQuestView keeps the order in which rows were built, while UpdateQuestView moves their
    // nodes. Sorting by sibling index therefore gives the order on the screen.
    for (const auto& [id, view] : dicQuestView)
        order.emplace_back(view->GetNode()->SiblingIndex(), id);
    std::sort(order.begin(), order.end());
    std::vector<int> ids;
    for (const auto& [index, id] : order) ids.push_back(id);
    return ids;
}

bool BountyScene::DispatchShown() const {
    return dispatchPanel->ActiveSelf();
}

std::vector<std::string> BountyScene::GridHeroes() const {
    std::vector<std::string> ids;
    for (const auto& cell : gridCells) {
        // Hidden cells are passed over, so the list holds just the heroes currently shown, in grid
        // order.
        if (cell->ActiveSelf())
            ids.push_back(
                cell->GetInChildren<CharacterCardViewItem>(true)->GetCharacterGenerateID());
    }
    return ids;
}

}  // namespace Velkar
