/*
 * Runs the arena's list of opponents: it shows the offered players, starts a challenge and limits
 * how often a new offer can be requested. The arena screen calls `Init` once and hands over offers
 * through `Show`; the panel then feeds the recycling list as its delegate, and each row draws from
 * its own copy of an opponent. The refresh deadline lives in the device preferences and is
 * mirrored in `timeReset`, which `Update` compares with the current time. Ticket counts are read
 * from the save again at each redraw.
 */
#include "modes/arena/popup_choose_pvp.h"

#include <algorithm>
#include <charconv>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/time/time_utils.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/arena/arena_rules.h"
#include "modes/arena/popup_buy_arena_ticket.h"
#include "modes/arena/scene_arena.h"
#include "modes/common/mode_screen.h"
#include "net/time/time_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/battle_model/lobby_data.h"
#include "services/power/combat_power.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

namespace {

// A plain pointer without ownership: `Init` sets it and `ClearInstance` has to reset it before the
// panel goes away.
PopupChoosePvp* instance = nullptr;

std::int64_t TicksNow() {
    // Without a time manager the time is 0, so a stored deadline counts as still ahead and the
    // refresh button stays locked.
    return TimeManager::HasInstance() ? TimeManager::Instance().GetTickUtcNow() : 0;
}

bool FreeTicketLeft() {
    const User* save = GameData::TrySave();
    return save && save->pvp && save->pvp->freeTicket > 0;
}

}  // namespace

// ---- An opponent ----------------------------------------------------------------------------

void UserPvpItem::OnAwake() {
    btnChallenge->onClick = Call(&UserPvpItem::ListenerBtnChallenge);
}

void UserPvpItem::SetData(const UserPvpData& data, std::function<void()>) {
    // `Init` switches the row prefab off, so a row made from it has to be switched on here.
    GetNode()->SetActive(true);
    userPvpData = data;
    Draw();
}

void UserPvpItem::RefreshCellView() {
    // The opponent's data is unchanged; redrawing matters because the free or ticket mark depends
    // on the save at this moment.
    Draw();
}

void UserPvpItem::Draw() {
    avatarUi->SetData(userPvpData.avatarId, userPvpData.currentLevel,
                      std::string(ArenaItem::kFrame));
    txtNickName->SetText(userPvpData.nickName);
    txtPvpElo->SetText(std::to_string(userPvpData.pvpElo));
    txtCp->SetText(
        NumberFormatUtil::FormatMoney(static_cast<double>(userPvpData.defenceFormationCp)));
    const bool free = FreeTicketLeft();
    freeContent->SetActive(free);
    costContent->SetActive(!free);
}

// The checks run in order: a closed season ends the attempt before tickets matter, then enough
// tickets open the battle lobby, and otherwise the ticket purchase opens. A missing save also
// leads to the purchase.
Engine::Task<> UserPvpItem::ListenerBtnChallenge() {
    if (!Utilities::SeasonPvPAvailable()) {
        if (SceneArena* arena = SceneArena::Instance()) {
            co_await arena->ShowSeasonEnd();
        } else {
            co_await ShowSeasonEnd();
        }
        co_return;
    }
    const User* save = GameData::TrySave();
    if (save && UserSaveUtilities::HaveEnoughTicketPvp(*save)) {
        auto data = std::make_shared<LobbyViewData>(BattleState::Pvp);
        data->IsNeedLoadMap = true;
        data->enemyPvpData = userPvpData;
        co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, data);
        co_return;
    }
    co_await SceneManager::Instance().Popup(std::string(PopupBuyArenaTicket::kScene),
                                            std::make_shared<PopupBuyItemData>());
}

// ---- The panel ------------------------------------------------------------------------------

PopupChoosePvp* PopupChoosePvp::Instance() {
    return instance;
}

void PopupChoosePvp::ClearInstance(PopupChoosePvp* panel) {
    // Clears the pointer only if it still refers to this panel, so an old panel torn down late
    // can't remove a newer one that has already run `Init`.
    if (instance == panel) instance = nullptr;
}

void PopupChoosePvp::OnAwake() {
    ReadTimeReset();
    // Makes the panel the list's data source; the list asks it for `NumberOfCells`, `CellSize` and
    // `CellView`.
    scrollerOpponents->delegate = this;
}

void PopupChoosePvp::Init(SceneArena* owner) {
    arena = owner;
    instance = this;
    userPvpItemPrefab->SetActive(false);
    btnRefresh->onClick = Call(&PopupChoosePvp::ListenerBtnRefresh);
    btnBackPanel->onClick = Call(&PopupChoosePvp::ListenerBtnBack);
    btnBackground->onClick = Call(&PopupChoosePvp::ListenerBtnBack);
    btnBuyTicket->onClick = Call(&PopupChoosePvp::ListenerBtnBuyTicket);
    circleLoading->SetActive(false);
    RefreshTicket();
    // The panel starts hidden, after its buttons and ticket text are ready.
    GetNode()->SetActive(false);
}

void PopupChoosePvp::OnEnable() {
    Engine::Component::OnEnable();
    // Reads the deadline again whenever the panel is shown, so the cool-down survives closing the
    // panel or restarting the game.
    ReadTimeReset();
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->IsFeatureTutorialActive("arena"))
        tutorial->ShowStageTutorial("arena", kTutorialStep);
}

void PopupChoosePvp::ReadTimeReset() {
    // Cleared first, so a missing key, missing preferences or malformed text all mean no
    // cool-down. `timeReset` may keep an old value then and counts only while `hasTimeReset` is
    // true.
    hasTimeReset = false;
    const auto* preferences = GameData::TryPreferences();
    if (!preferences || !preferences->HasKey(kPreferenceKey)) return;
    const std::string text = preferences->GetString(kPreferenceKey);
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number; digits followed by anything else are rejected.
    if (error != std::errc() || end != text.data() + text.size()) return;
    timeReset = ticks;
    hasTimeReset = true;
}

bool PopupChoosePvp::RefreshUsable() const {
    return btnRefresh->Interactable();
}

void PopupChoosePvp::Update() {
    const std::int64_t now = TicksNow();
    // The comparison is strict, so the button is usable again at the exact tick of the deadline.
    // The refresh label and the countdown take turns.
    const bool cooling = hasTimeReset && now < timeReset;
    btnRefresh->SetInteractable(!cooling);
    txt_Refresh->GetNode()->SetActive(!cooling);
    txt_remainTimeRefresh->GetNode()->SetActive(cooling);
    if (cooling) txt_remainTimeRefresh->SetText(ArenaRules::CooldownText(timeReset - now));
}

void PopupChoosePvp::Show(const std::vector<Ref<UserPvpData>>& list) {
    listEnemyPvpData.clear();
    for (const auto& enemy : list) {
        // Null entries are dropped here, which lets `CellView` dereference each stored opponent
        // without a check.
        if (!enemy) continue;
        // The power is computed on the device from the opponent's team, 0 without one. It must be
        // set before the list reloads, because rows copy the record and print this value.
        enemy->defenceFormationCp =
            enemy->teamData
                ? CalculatorCombatPower::CalculatorCombatPowerTeam(enemy->teamData.TryGet())
                : 0;
        listEnemyPvpData.push_back(enemy);
    }
    FitWindow();
    // Passing the current position keeps the scroll place when an offer is shown again.
    scrollerOpponents->ReloadData(scrollerOpponents->NormalizedPosition());
    RefreshTicket();
}

// With 195 per row and 360 around the list, five rows need 1335. Fewer than three rows still get
// 945, and six would need 1530, so the window stops at 1460 and the list scrolls.
float PopupChoosePvp::WindowHeight(int rows) {
    return RowsFit{.rowHeight = kCellSize,
                   .chrome = kWindowChrome,
                   .fewest = kFewestRows,
                   .tallest = kTallestWindow}
        .Height(rows);
}

void PopupChoosePvp::FitWindow() {
    FittedHeight::SetRectHeight(*windowPanel,
                                WindowHeight(static_cast<int>(listEnemyPvpData.size())));
}

void PopupChoosePvp::ResetData() {
    listEnemyPvpData.clear();
    FitWindow();
    scrollerOpponents->ReloadData();
}

void PopupChoosePvp::RefreshData() {
    scrollerOpponents->RefreshActiveCellViews();
    // `Row` gives null for opponents without a live view. Those need no redraw, since `CellView`
    // fills them when they scroll in.
    for (int i = 0; i < static_cast<int>(listEnemyPvpData.size()); ++i)
        if (UserPvpItem* row = Row(i)) row->RefreshCellView();
    RefreshTicket();
}

void PopupChoosePvp::RefreshTicket() {
    const User* save = GameData::TrySave();
    const float tickets =
        save ? UserSaveUtilities::GetItemAmount(*save, ArenaRules::TicketItem) : 0.f;
    // Amounts are stored as floats; the cast drops any fraction so that the label shows a whole
    // number. Without a save it shows 0.
    txtTicket->SetText(std::to_string(static_cast<std::int64_t>(tickets)));
}

void PopupChoosePvp::ListenerBtnBack() {
    GetNode()->SetActive(false);
}

Engine::Task<> PopupChoosePvp::ListenerBtnRefresh() {
    // Locks the button at once instead of waiting for the next `Update`, so a second tap can't
    // start another request.
    btnRefresh->SetInteractable(false);
    // The deadline is stored before the request, so the three minutes also run when no list comes
    // back. `ReadTimeReset` then loads it from the preferences, keeping a single path into
    // `timeReset`.
    const std::int64_t reset = TicksNow() + ArenaRules::TicksPer3Minutes;
    if (auto* preferences = GameData::TryPreferences())
        preferences->SetString(kPreferenceKey, std::to_string(reset));
    ReadTimeReset();
    // Lives until the coroutine ends and so spans the awaited request.
    LoadingSession loading;
    ResetData();
    if (!arena) co_return;
    arena->ResetListEnemyData(std::nullopt);
    const auto list = co_await arena->GetListPvpFight();
    // Without a result the panel stays empty, as `ResetData` left it.
    if (list) Show(*list);
}

Engine::Task<> PopupChoosePvp::ListenerBtnBuyTicket() {
    co_await SceneManager::Instance().Popup(std::string(PopupBuyArenaTicket::kScene),
                                            std::make_shared<PopupBuyItemData>());
    // Runs once the awaited popup call has finished, so that tickets bought there show up in the
    // count.
    RefreshTicket();
}

int PopupChoosePvp::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(listEnemyPvpData.size());
}

float PopupChoosePvp::CellSize(RecyclingListView&, int) {
    return kCellSize;
}

std::shared_ptr<Engine::Node> PopupChoosePvp::CellView(RecyclingListView& list, int dataIndex) {
    auto view = list.GetCellView(userPvpItemPrefab.Ptr());
    // `dataIndex` stays in range because `NumberOfCells` reports the size of this same list; any
    // change to the list therefore needs a `ReloadData`.
    view->Get<UserPvpItem>()->SetData(*listEnemyPvpData[static_cast<std::size_t>(dataIndex)],
                                      [this] { RefreshTicket(); });
    return view;
}

UserPvpItem* PopupChoosePvp::Row(int index) const {
    // The list recycles its views, so an opponent scrolled out of sight may have none; callers
    // must expect null.
    Engine::Node* view = scrollerOpponents->GetCellViewAtDataIndex(index);
    return view ? view->Get<UserPvpItem>().get() : nullptr;
}

}  // namespace Velkar
