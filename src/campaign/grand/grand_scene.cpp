/*
 * Builds the tile grid once, draws it for the level held in currentData, and runs the flows that
 * taps start. When a tile request to GrandManager succeeds, its flow puts an action into the
 * level's queue in GrandUtil; DoActions then empties that queue and PlayAction animates the tile,
 * redraws the grid and refreshes the counters. CheckCurrentCell deals with the tile under the
 * player and is reached on opening, after an unlock, after a victory and from the use taps. The
 * flows read the level through currentData, so OnActive has to store it before they start.
 */
#include "campaign/grand/grand_scene.h"

#include <exception>

#include <fmt/format.h>

#include "campaign/grand/grand_cell_view.h"
#include "campaign/grand/grand_level_selection.h"
#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_popups.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "maze/relics/relic_screens.h"
#include "records/campaign/grand_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "services/battle_model/lobby_data.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/menu/overlay_visibility.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace CellStatus = GrandDefine::CellStatus;
namespace CellType = GrandDefine::CellType;
using ActionType = GrandUtil::ActionType;
using GrandDefine::PlayerDirection;

namespace {

constexpr std::string_view kTutorial = "grandAdventures";
constexpr int kTutorialMapStep = 5;
constexpr int kTutorialDonePart = 999;

// For code that needs the instance to exist. ViewData goes through TryInstance instead, and keeps
// its default values when there is none.
GrandUtil& Util() {
    return GrandUtil::Instance();
}

// The cast comes before the division: 3 of 4 gives 0.75, where whole numbers would give 0. A total
// of zero draws an empty bar instead of dividing by zero.
void SetFill(Engine::UiImage& bar, int progress, int total) {
    bar.SetFillAmount(total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 0.0f);
}

}  // namespace

// ---- Open-data ----------------------------------------------------------------------------

GrandScene::ViewData::ViewData(std::string level) : levelId(std::move(level)) {
    // The first values come from the same four calls that PlayAction uses later, so a new ViewData
    // and a refreshed one are computed the same way.
    OnDefeatEnemy();
    OnSmallReward();
    OnPickRelic();
    OnRewardMap();
    // The two final-map flags have no refresh method of their own. They are read once per
    // ViewData, which is enough because playing NextMap builds a new one.
    if (GrandUtil* util = GrandUtil::TryInstance()) {
        isFinalMap = util->IsFinalMap(levelId);
        nextIsFinalMap = util->NextIsFinalMap(levelId);
    }
}

void GrandScene::ViewData::OnDefeatEnemy() {
    if (GrandUtil* util = GrandUtil::TryInstance())
        util->CalculateEnemyProgress(levelId, enemyProgress, enemyTotal);
}

void GrandScene::ViewData::OnSmallReward() {
    if (GrandUtil* util = GrandUtil::TryInstance())
        util->CalculateChestRewardProgress(levelId, chestRewardProgress, chestRewardTotal);
}

// During playback this runs after the relic is picked, not at the victory. On an open screen the
// chest therefore does not take the figure's place while the relic choice is still pending.
void GrandScene::ViewData::OnPickRelic() {
    if (GrandUtil* util = GrandUtil::TryInstance())
        isCanCompleteMap = util->DontHaveAnyEnemies(levelId);
}

// Once this turns receivedReward true, the next RefreshUI swaps the map chest for the gate, and
// CompleteMap moves on to its later steps.
void GrandScene::ViewData::OnRewardMap() {
    if (GrandUtil* util = GrandUtil::TryInstance())
        receivedReward = util->GetCurrentMapReceivedReward(levelId);
}

// ---- Opening and drawing ------------------------------------------------------------------

void GrandScene::OnAwake() {
    backButton->onClick = Call(&GrandScene::OnKeyBack);
    healingButton->onClick = Call(&GrandScene::OnTapHealingPotion);
    heroesButton->onClick = Call(&GrandScene::OnTapHeroesList);
    bagButton->onClick = Call(&GrandScene::OnTapBag);
    // A kept potion flies into the potion button.
    healingButton->GetNode()->Add<ItemAnimationReward>()->SetItems(
        {std::string(PopupHeroesBlessing::kPotion)});
}

void GrandScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    ShowOverlayMenu(false);
    // Has to come before LoadMap, which walks the tile views created here.
    Init();
    auto view = std::dynamic_pointer_cast<ViewData>(data);
    // The cast gives null both for missing data and for data of another type; either way the
    // screen stops before currentData is changed.
    if (!view) throw std::invalid_argument("the map screen needs a level");
    currentData = std::move(view);
    LoadMap();
    // Releases the wait in DelayCheckCurrentCell, so it is set only after the map has been drawn.
    IsAsyncComplete = true;
    Engine::RunDetached(DelayCheckCurrentCell(), "a grand adventure flow");
}

// Plays the actions that were queued while another screen lay on top, for example during a battle.
// Before OnActive has stored a level there is no queue to look up.
void GrandScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    if (!currentData) return;
    Engine::RunDetached(DoActions(), "a grand adventure flow");
}

void GrandScene::OnHidden() {
    Controller::OnHidden();
    // The list under the map brings the bars back when the player leaves the mode.
    if (!SceneManager::Instance().Find(GrandLevelSelectionScene::kScene))
        ShowMenuBarsWhenClosed(kScene);
}

void GrandScene::Init() {
    // The screen can be activated again, but its 5 x 7 = 35 tiles are built once and reused; a
    // second pass would add another set on top of them.
    if (init) return;
    init = true;
    // The first view is the top-left tile; row numbers grow upwards.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int col = 0; col < kColumns; ++col) {
            auto node = Engine::Instantiate(cellTemplate.Ptr(), gridLayout.Ptr());
            node->SetName(Grand::GenCellKey(col, row));
            node->SetActive(true);
            // Centres the grid on the parent's origin. Column 0 lies at (0 - 2) * 186 = -372 and
            // column 4 at 372; row 0 lies at -558 and row 6 at 558, so the tile at column 2, row 3
            // sits at the origin.
            if (auto rect = node->Get<Engine::RectTransform>())
                rect->SetAnchoredPosition({(col - (kColumns - 1) / 2.0f) * kTilePitch,
                                           (row - (kRows - 1) / 2.0f) * kTilePitch});
            auto view = node->Get<GrandCellView>();
            // The view must know its place before the loop below, which builds the lookup key from
            // Col and Row.
            view->SetCell(col, row);
            listCellView.push_back(view);
        }
    }
    // The figure, the gate and the chest stand above the tiles.
    gateGroup->SetAsLastSibling();
    rewardMapGroup->SetAsLastSibling();
    // Each call moves its node to the end of the drawing order, so the order of the three calls
    // matters: the figure covers the chest, and the chest covers the gate. They also have to
    // follow the creation of the tiles.
    playerView->GetNode()->SetAsLastSibling();
    for (const auto& view : listCellView) {
        dicCellView[Grand::GenCellKey(view->Col(), view->Row())] = view;
        // A tile sends no requests from here; its taps come back through these callbacks with its
        // column and row.
        view->Init(Call(&GrandScene::OnClickUnlock), Call(&GrandScene::OnClickUse),
                   Call(&GrandScene::OnClickReceiveReward), Call(&GrandScene::OnClickMove),
                   Call(&GrandScene::OnClickCompleteMap));
    }
}

// Returns null for a position that has no tile, so callers test the result. The pointer is
// borrowed: the screen's two containers share ownership of the view.
GrandCellView* GrandScene::CellAt(int col, int row) const {
    const auto found = dicCellView.find(Grand::GenCellKey(col, row));
    return found == dicCellView.end() ? nullptr : found->second.get();
}

// Used both when the screen opens and when playback reaches the next map. currentData must already
// describe the map to be drawn.
void GrandScene::LoadMap() {
    GenarateMap();
    RefreshUI();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->IsFeatureTutorialActive(kTutorial)) {
        // The callback captures nothing and looks the manager up again, because it runs later and
        // should not rely on the pointer held here.
        tutorial->ShowStageTutorial(std::string(kTutorial), kTutorialMapStep, nullptr, [] {
            if (TutorialManager* manager = TutorialManager::Instance())
                manager->SaveCompletedFeaturePart(std::string(kTutorial), kTutorialDonePart);
        });
    }
}

// Hands each tile fresh data for the current level, then puts the figure on the player's tile,
// facing down. If the position has no tile, the figure stays where it was.
void GrandScene::GenarateMap() {
    for (const auto& view : listCellView) {
        view->ReSetData(GrandCellView::ViewData(LevelId(), view->Col(), view->Row()));
        view->UpdateImage();
    }
    playerView->SetDirection(PlayerDirection::Down);
    const CellPosition at = Util().GetCurrentPosition(LevelId());
    if (GrandCellView* cell = CellAt(at.x, at.y))
        playerView->SetPosition(cell->GetPlayerPosition());
}

// Draws the counts and flags as they stand in currentData without recomputing them. After a
// change, call the matching ViewData method first, or the old numbers are shown again.
void GrandScene::RefreshUI() {
    const ViewData& data = *currentData;
    titleText->SetText(GrandUtil::GetGrandLevelNameString(data.levelId));
    contentText->SetText(GrandUtil::GetGrandDesString());
    chestProgressText->SetText(
        fmt::format("{0}/{1}", data.chestRewardProgress, data.chestRewardTotal));
    enemyProgressText->SetText(fmt::format("{0}/{1}", data.enemyProgress, data.enemyTotal));
    SetFill(*chestProgressRect, data.chestRewardProgress, data.chestRewardTotal);
    SetFill(*enemyProgressRect, data.enemyProgress, data.enemyTotal);
    // The potion count is not kept in ViewData but read at each refresh, which is why the healing
    // flow needs nothing more than a RefreshUI.
    healingCountText->SetText(fmt::format("{0}", Util().GetHealingPotion(data.levelId)));

    const CellPosition at = Util().GetCurrentPosition(data.levelId);
    GrandCellView* here = CellAt(at.x, at.y);
    const glm::vec2 spot = here ? here->GetPlayerPosition() : glm::vec2(0);
    // On the player's tile the gate, the chest and the figure exclude each other. With
    // isCanCompleteMap set, receivedReward picks the gate (true) or the chest (false); without it,
    // the figure may show.
    const bool gate = data.isCanCompleteMap && data.receivedReward;
    // The hard look is used on the final map and also on the map before it, whose gate leads
    // there.
    const std::string animation = std::string(data.nextIsFinalMap || data.isFinalMap
                                                  ? GrandDefine::GateAnimationState::HARD
                                                  : GrandDefine::GateAnimationState::NORMAL);
    gateGroup->SetActive(gate);
    // RefreshUI runs after each action, so the pulse is restarted only when the gate appears or
    // changes its look. Otherwise it would jump back to the start on each refresh.
    if (gate && animation != gateAnimation) {
        // The running pulse loops forever and has to be stopped before a new one starts. It may
        // stop at an in-between size such as 1.07, so the scale is put back to 1 as well.
        Engine::KillTweensOf(*gateGroup);
        gateGroup->SetLocalScale(glm::vec3(1));
        gateImage->SetSprite(animation == GrandDefine::GateAnimationState::HARD ? "grand_gate_hard"
                                                                                : "grand_gate");
        // The time for one way of the pulse, out or back, so the hard gate beats twice as fast.
        const double period = animation == GrandDefine::GateAnimationState::HARD ? 0.45 : 0.9;
        Engine::ScaleTo(*gateGroup, 1.12f, period)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
    }
    // Cleared while the gate is hidden, so that the next time it appears the pulse starts anew
    // even with the same look.
    gateAnimation = gate ? animation : std::string();
    if (gate)
        if (auto rect = gateGroup->Get<Engine::RectTransform>()) rect->SetAnchoredPosition(spot);

    const bool chest = data.isCanCompleteMap && !data.receivedReward;
    rewardMapGroup->SetActive(chest);
    if (chest)
        if (auto rect = rewardMapGroup->Get<Engine::RectTransform>())
            rect->SetAnchoredPosition(spot);

    // The figure also stays hidden while the tile it stands on is unresolved, such as an enemy not
    // yet beaten.
    playerView->GetNode()->SetActive(!data.isCanCompleteMap &&
                                     Util().IsPlayerCompleteCurrentCell(data.levelId));
}

// Takes redraw methods without arguments or results. Calls that need a position or return a task
// loop over the views themselves.
void GrandScene::ForEachCell(void (GrandCellView::*redraw)()) {
    for (const auto& view : listCellView) ((*view).*redraw)();
}

// ---- The player's cell --------------------------------------------------------------------

Engine::Task<> GrandScene::DelayCheckCurrentCell() {
    co_await Engine::WaitUntil([this] { return IsAsyncComplete; });
    // Keeps the first popup out of the frame in which OnActive built the map.
    co_await Engine::NextFrame();
    co_await CheckCurrentCell();
}

// Each kind of tile has its own branch, and apart from an unfought enemy they share one pattern:
// ask the player if there is a choice, send the request, queue an action, play the queue. A failed
// request leaves before anything is queued, so the tile stays open and a tap on it can start the
// flow again.
Engine::Task<> GrandScene::CheckCurrentCell() {
    if (!currentData) co_return;
    const std::string levelId = LevelId();
    GrandManager* manager = GrandManager::TryInstance();
    if (!manager) co_return;
    const Grand::CellData* cell = manager->GetCurrentCell(levelId);
    const AdventureCell* config = manager->GetCurrentCellConfig(levelId);
    // A beaten enemy whose relic is not yet picked has the status DEFEAT_ENEMY, not COMPLETED, and
    // so passes this test.
    if (!cell || !config || !cell->Unlocked || cell->Status == CellStatus::COMPLETED ||
        config->type.empty())
        co_return;
    // Copies: the level copy and the configuration may be replaced while popups are open.
    const std::string type = config->type;
    const std::string status = cell->Status;
    const int col = config->column;
    const int row = config->row;
    std::vector<std::string> relics = cell->Relics;
    SceneManager& screens = SceneManager::Instance();

    if (type == CellType::HEALING_POTION) {
        bool useNow = false;
        {
            // The block limits the guard to the wait for the answer. The other branches do the
            // same, so input is given back before DoActions takes its own lock.
            const CanvasEventsOff off(this);
            auto message = std::make_shared<PopupMessage::MessageData>();
            message->Title = "STRING_HEALING_POTION";
            message->Message = "STRING_HEALING_POTION_DESC";
            message->No = "STRING_USE_LATER";
            message->Yes = "STRING_USE_NOW";
            const auto answer =
                co_await screens.PopupWithReturnedData(std::string(PopupMessage::kScene), message);
            // Anything but a clear YES, even no answer at all, means the potion is kept. Unlike
            // the campsite and enemy branches, this one goes on to the request either way.
            useNow = answer && answer->Result == PopupMessage::YES;
        }
        std::optional<UseHealingPotionTileResponseUI> result;
        {
            const CanvasEventsOff off(this);
            result =
                co_await GrandManager::Instance().UseHealingPotionTile(levelId, col, row, useNow);
        }
        if (!result) co_return;
        if (!useNow) {
            auto reward = std::make_shared<PopupReward::PopupRewardData>();
            reward->DictRewardItems.Set(std::string(PopupHeroesBlessing::kPotion), 1);
            co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene),
                                                            reward);
        }
        GrandUtil::ActionData action(ActionType::UseHealingPosition, {col, row});
        // Set when the potion is kept, despite the name. Using it now leaves this false, and
        // PlayAction then shows the toast.
        action.isSpend = !useNow;
        Util().AddAction(levelId, action);
        co_await DoActions();
    } else if (type == CellType::SMALL_REWARD) {
        std::optional<UseSmallRewardTileResponseUI> result;
        {
            const CanvasEventsOff off(this);
            result = co_await GrandManager::Instance().UseSmallRewardTile(levelId, col, row);
        }
        if (!result) co_return;
        GrandUtil::ActionData action(ActionType::UseSmallReward, {col, row});
        // The rewards travel inside the action, since the popup that shows them is opened by
        // PlayAction and not here.
        action.items = result->rewards;
        Util().AddAction(levelId, action);
        co_await DoActions();
    } else if (type == CellType::CAMPSITE) {
        std::shared_ptr<ReturnedData> answer;
        {
            const CanvasEventsOff off(this);
            auto open = std::make_shared<PopupCampsite::ViewData>();
            open->levelId = levelId;
            open->col = col;
            open->row = row;
            answer =
                co_await screens.PopupWithReturnedData(std::string(PopupCampsite::kScene), open);
        }
        // Tests for a missing answer before the cast below reads the hero's index. Closing the
        // popup without YES sends no request.
        if (!answer || answer->Result != ReturnedData::YES) co_return;
        const int heroIndex = AnswerAs<PopupCampsite::ReturnData>(answer)->heroIndex;
        std::optional<UseCampsiteTileResponseUI> result;
        {
            const CanvasEventsOff off(this);
            result =
                co_await GrandManager::Instance().UseCampsiteTile(levelId, col, row, heroIndex);
        }
        if (!result) co_return;
        GrandUtil::ActionData action(ActionType::UseCampsite, {col, row});
        action.NewHeroes = result->NewHeroes;
        Util().AddAction(levelId, action);
        co_await DoActions();
    } else if (GrandDefine::IsEnemyType(type) && status == CellStatus::DEFEAT_ENEMY) {
        // This case must be tested before the general enemy branch, which would offer the beaten
        // enemy for another fight.
        std::shared_ptr<ReturnedData> answer;
        {
            const CanvasEventsOff off(this);
            if (relics.empty()) {
                // A victory's relics come with the level's next load.
                if (!co_await GrandManager::Instance().GetLevelDetail(levelId)) co_return;
                // The cell is looked up again because loading the level may have replaced the data
                // the earlier pointer refers to.
                if (const Grand::CellData* now = GrandManager::Instance().GetCurrentCell(levelId))
                    relics = now->Relics;
            }
            auto open = std::make_shared<PopupChooseRelic::ViewData>();
            open->relics = relics;
            answer = co_await screens.AsyncViewWithReturnData(std::string(PopupChooseRelic::kScene),
                                                              false, open);
        }
        if (!answer || answer->Result != ReturnedData::YES) co_return;
        const int relicIndex = AnswerAs<PopupChooseRelic::ReturnData>(answer)->result;
        std::optional<PickRelicTileResponseUI> result;
        {
            const UserInterfaceLock lock(*this);
            result = co_await GrandManager::Instance().UseRelic(levelId, col, row, relicIndex);
        }
        if (!result) co_return;
        Util().AddAction(levelId, GrandUtil::ActionData(ActionType::AfterPickRelic, {col, row}));
        co_await DoActions();
    } else if (GrandDefine::IsEnemyType(type)) {
        // Nothing is queued here, as the fight is decided elsewhere. When this screen is on top
        // again, OnTopView plays whatever actions are waiting for the level.
        std::shared_ptr<ReturnedData> answer;
        {
            const CanvasEventsOff off(this);
            auto open = std::make_shared<PopupEnemyInfo::ViewData>();
            open->levelId = levelId;
            answer =
                co_await screens.PopupWithReturnedData(std::string(PopupEnemyInfo::kScene), open);
        }
        if (!answer || answer->Result != ReturnedData::YES) co_return;
        const CanvasEventsOff off(this);
        auto lobby = std::make_shared<LobbyViewData>(BattleState::GrandAdventure);
        lobby->IdStage = levelId;
        co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, lobby);
    }
}

// ---- Playback of queued actions -----------------------------------------------------------

Engine::Task<> GrandScene::DoActions() {
    if (!currentData) co_return;
    const std::string levelId = LevelId();
    // Works on a copy of the queue. Actions added during playback are not in it and wait for the
    // next call.
    std::vector<GrandUtil::ActionData> actions = Util().CurrentActions(levelId);
    std::vector<std::string> ids;
    for (const auto& action : actions) ids.push_back(action.genID);
    // The entries leave the queue before the first one plays. Playback opens popups, and a second
    // DoActions started when one closes would otherwise find the same actions and play them twice.
    Util().RemoveAllAction(levelId, ids);
    for (GrandUtil::ActionData& action : actions) {
        // Taken anew for each action, so the lock is released between two of them and also when
        // one throws.
        const UserInterfaceLock lock(*this);
        try {
            co_await PlayAction(std::move(action));
        } catch (const Engine::TaskCanceled&) {
            // A cancelled flow has to stop as a whole, so this handler stands before the general
            // one. Other failures cost only the one action: it is logged, not retried, and the
            // next one plays.
            throw;
        } catch (const std::exception& error) {
            Engine::LogError(Engine::LogChannel::General, "grand action failed: {}", error.what());
        }
    }
}

Engine::Task<> GrandScene::ShowRewards(std::vector<Item> items) {
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    // Adds up entries with the same id, because Set would overwrite them: 3 and then 5 of one item
    // show as 8.
    for (const Item& item : items)
        reward->DictRewardItems.Set(item.itemId,
                                    reward->DictRewardItems.Get(item.itemId, 0) + item.number);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), reward);
}

// Takes the action by value, so it stays alive across the waits. If the position has no tile, the
// tile's own animation is skipped, but the redraw and the counters still follow. Counts are
// updated before RefreshUI, which only displays them.
Engine::Task<> GrandScene::PlayAction(GrandUtil::ActionData action) {
    GrandCellView* cell = CellAt(action.position.x, action.position.y);
    switch (action.actionType) {
        case ActionType::Unlock:
            if (cell) co_await cell->Unlock(action);
            // The other tiles need the unlocked position, so this loop cannot go through
            // ForEachCell.
            for (const auto& view : listCellView)
                view->OnPlayerUnlockAnyCell(action.position.x, action.position.y);
            playerView->SetDirection(GrandUtil::GetDirection(action.oldPosition, action.position));
            if (cell) playerView->SetPosition(cell->GetPlayerPosition());
            RefreshUI();
            break;
        case ActionType::Move:
            ForEachCell(&GrandCellView::OnPlayerMoveAnyCell);
            playerView->SetDirection(GrandUtil::GetDirection(action.oldPosition, action.position));
            if (cell) playerView->SetPosition(cell->GetPlayerPosition());
            RefreshUI();
            break;
        case ActionType::UseHealingPosition:
            if (cell) co_await cell->UseHealingPotion();
            ForEachCell(&GrandCellView::OnPlayerUseHealingPotionAnyCell);
            if (!action.isSpend)
                ToastMessageController::Show(ScreenTexts::Tr("STRING_HEALING_POTION_USING"));
            RefreshUI();
            break;
        case ActionType::UseSmallReward:
            // The popup is awaited first, so the tile changes its look only after the player has
            // seen the rewards.
            co_await ShowRewards(action.items);
            if (cell) co_await cell->UseSmallReward();
            ForEachCell(&GrandCellView::OnPlayerUseSmallRewardAnyCell);
            currentData->OnSmallReward();
            RefreshUI();
            break;
        case ActionType::UseCampsite: {
            // Heroes go into a list of their own in the popup's data, so ShowRewards, which merges
            // items, does not fit here.
            auto reward = std::make_shared<PopupReward::PopupRewardData>();
            for (const auto& hero : action.NewHeroes) reward->ListRewardHeroes.push_back(hero);
            co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene),
                                                            reward);
            if (cell) co_await cell->UseCampsite();
            ForEachCell(&GrandCellView::OnPlayerUseUseCampsiteAnyCell);
            RefreshUI();
            break;
        }
        case ActionType::DefeatEnemy:
            // The counts first, so that the bar counts the victory while the relics are offered.
            currentData->OnDefeatEnemy();
            RefreshUI();
            // The relic choice opens while the rest of the queue plays on.
            Engine::RunDetached(CheckCurrentCell(), "a grand adventure flow");
            break;
        case ActionType::AfterPickRelic:
            if (cell) co_await cell->PickRelic();
            ForEachCell(&GrandCellView::OnPlayerPickRelicAnyCell);
            currentData->OnPickRelic();
            RefreshUI();
            break;
        case ActionType::RewardMap:
            co_await ShowRewards(action.items);
            if (cell) co_await cell->RewardMap();
            ForEachCell(&GrandCellView::OnPlayerRewardMap);
            currentData->OnRewardMap();
            RefreshUI();
            break;
        case ActionType::NextMap: {
            playerView->GetNode()->SetActive(false);
            gateGroup->SetActive(false);
            // Gathers one closing task per tile and awaits them together, so the new map is not
            // drawn until the last tile has finished.
            std::vector<Engine::Task<>> closing;
            for (const auto& view : listCellView) closing.push_back(view->OnNextMap());
            co_await Engine::WhenAll(std::move(closing));
            playerView->GetNode()->SetActive(true);
            // The level id stays the same, but a new ViewData is needed to reset receivedReward,
            // the counts and the final-map flags for the new map.
            currentData = std::make_shared<ViewData>(LevelId());
            LoadMap();
            break;
        }
    }
}

// ---- Tile commands ------------------------------------------------------------------------

void GrandScene::OnClickUnlock(int col, int row) {
    Engine::RunDetached(Unlock(col, row), "a grand adventure flow");
}

void GrandScene::OnClickMove(int col, int row) {
    Engine::RunDetached(Move(col, row), "a grand adventure flow");
}

// The tapped position is ignored, since CheckCurrentCell finds the player's tile by itself.
void GrandScene::OnClickUse(int, int) {
    Engine::RunDetached(CheckCurrentCell(), "a grand adventure flow");
}

void GrandScene::OnClickReceiveReward(int, int) {
    Engine::RunDetached(CheckCurrentCell(), "a grand adventure flow");
}

void GrandScene::OnClickCompleteMap(int col, int row) {
    Engine::RunDetached(CompleteMap(col, row), "a grand adventure flow");
}

Engine::Task<> GrandScene::Unlock(int col, int row) {
    const std::string levelId = LevelId();
    // The player may not go on while the current tile is unresolved; Move applies the same rule.
    if (!Util().IsPlayerCompleteCurrentCell(levelId)) co_return;
    std::optional<UnlockTileResponseUI> result;
    {
        const CanvasEventsOff off(this);
        result = co_await GrandManager::Instance().UnlockTile(levelId, col, row);
    }
    if (!result) co_return;
    // The action uses the position from the response, not the tapped one, so the figure goes where
    // the request's result puts it.
    GrandUtil::ActionData action(ActionType::Unlock, result->NewPosition);
    action.oldPosition = result->OldPosition;
    action.newStatus = result->NewStatus;
    Util().AddAction(levelId, action);
    co_await DoActions();
    // Once the unlock has played, the new tile's own event starts at once, for example the enemy's
    // popup. Move has no such step.
    co_await CheckCurrentCell();
}

Engine::Task<> GrandScene::Move(int col, int row) {
    const std::string levelId = LevelId();
    // A tap on the player's own tile is dropped before a request is sent.
    if (Util().IsCurrentPosition(levelId, col, row) || !Util().IsPlayerCompleteCurrentCell(levelId))
        co_return;
    std::optional<MoveTileResponseUI> result;
    {
        const CanvasEventsOff off(this);
        result = co_await GrandManager::Instance().MoveTile(levelId, col, row);
    }
    if (!result) co_return;
    GrandUtil::ActionData action(ActionType::Move, result->NewPosition);
    action.oldPosition = result->OldPosition;
    Util().AddAction(levelId, action);
    co_await DoActions();
}

Engine::Task<> GrandScene::CompleteMap(int col, int row) {
    // A copy, because LevelId returns a reference into currentData, and playing NextMap replaces
    // that object.
    const std::string levelId = LevelId();
    // Finishing a map takes two taps. The first collects the reward, and its playback sets
    // receivedReward; the second leaves through the gate, to the next map or, on the final one,
    // out of the screen.
    if (!currentData->receivedReward) {
        std::optional<RewardMapResponseUI> result;
        {
            const UserInterfaceLock lock(*this);
            result = co_await GrandManager::Instance().RewardMap(levelId);
        }
        if (!result) co_return;
        GrandUtil::ActionData action(ActionType::RewardMap, {col, row});
        action.items = result->rewards;
        Util().AddAction(levelId, action);
        co_await DoActions();
    } else if (Util().IsFinalMap(levelId)) {
        // The final map sends no request: the closing popup is awaited, then the screen closes
        // itself.
        co_await SceneManager::Instance().PopupAndClose(
            std::string(PopupCompleteArcaneMap::kScene));
        SceneManager::Instance().Close(kScene);
    } else {
        std::optional<NextMapResponseUI> result;
        {
            const UserInterfaceLock lock(*this);
            result = co_await GrandManager::Instance().NextMap(levelId);
        }
        if (!result) co_return;
        Util().AddAction(levelId, GrandUtil::ActionData(ActionType::NextMap, {col, row}));
        co_await DoActions();
    }
}

// ---- Side buttons -------------------------------------------------------------------------

void GrandScene::OnTapHealingPotion() {
    Engine::RunDetached(HealingPotionFlow(), "a grand adventure flow");
}

void GrandScene::OnTapHeroesList() {
    Engine::RunDetached(HeroesListFlow(), "a grand adventure flow");
}

void GrandScene::OnTapBag() {
    Engine::RunDetached(BagFlow(), "a grand adventure flow");
}

// Uses a potion kept earlier, independent of the tile the player stands on. No action is queued,
// so the toast and the refresh happen right here.
Engine::Task<> GrandScene::HealingPotionFlow() {
    const std::string levelId = LevelId();
    auto open = std::make_shared<PopupHeroesBlessing::ViewData>();
    open->IdStage = levelId;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupHeroesBlessing::kScene), open);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    bool healed = false;
    {
        // The loading overlay ends with this block, so it no longer covers the screen when the
        // toast appears.
        const LoadingSession loading;
        healed = co_await GrandManager::Instance().Healing(levelId);
    }
    if (!healed) co_return;
    ToastMessageController::Show(ScreenTexts::Tr("STRING_HEALING_POTION_USING"));
    RefreshUI();
}

Engine::Task<> GrandScene::HeroesListFlow() {
    auto open = std::make_shared<PopupHeroesStatus::PopupHeroStatusData>();
    open->listCharacter = Util().GetAllHeroes(LevelId());
    // Lives until the end of the flow, so the map takes no taps while the list is open.
    const CanvasEventsOff off(this);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupHeroesStatus::kScene), open);
}

Engine::Task<> GrandScene::BagFlow() {
    auto open = std::make_shared<RelicInfoScene::ViewData>();
    open->bagView = true;
    open->viewType = RelicInfoScene::ViewType::Grand;
    // The relic screen is shared, so it is told both the grand view type and the level whose bag
    // to show.
    open->stageId = LevelId();
    const CanvasEventsOff off(this);
    co_await SceneManager::Instance().AsyncView(std::string(RelicInfoScene::kScene), false, open);
}

}  // namespace Velkar
