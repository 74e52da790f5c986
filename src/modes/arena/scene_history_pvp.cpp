/*
 * Shows the player's past arena fights, where a row can start a revenge fight or open its combat
 * report. The scene sizes its window from the saved history, loads the record from the server,
 * stores it back into the save and reloads the list, which then asks the scene for its row views.
 * CellView joins the report, its revenge mark and the opponent's profile and hands them to the
 * row. The row keeps the report and the opponent because its buttons read them later. The same row
 * type also draws prize-hunt reports, with a stake in place of the rating change and no revenge.
 */
#include "modes/arena/scene_history_pvp.h"
#include "net/endpoints/modes/mode_requests.h"

#include <glm/vec4.hpp>

#include "battle/report/combat_report_rules.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/arena/arena_rules.h"
#include "modes/arena/popup_buy_arena_ticket.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/arena_config.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/lobby_data.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

namespace {

constexpr glm::vec4 kGain{0.3F, 0.95F, 1, 1};
constexpr glm::vec4 kLoss{1, 0.35F, 0.35F, 1};
constexpr glm::vec4 kStakeLoss{1, 0.55F, 0, 1};
// A prize-hunt row has no revenge: its report stands at the row's end and the texts reach it.
constexpr float kRowEndMargin = 20;
constexpr float kTextsBeforeReport = 150;
// The window around the list: the title above it, the tickets below, and the list's own inset.
constexpr float kWindowChrome = 190 + 140;
constexpr float kListPadding = 2 * 10;
// An empty record keeps the room of two rows for its scroll and its hint.
constexpr int kEmptyRoomRows = 2;
constexpr float kTallestWindow = 1560;

const User* Save() {
    return GameData::TrySave();
}

// Empty without a save; the comparisons with attackerUserId then treat the player as the defender
// of any report that names an attacker.
std::string PlayerId() {
    const User* save = Save();
    return save ? save->id : std::string();
}

// The amount is a float and is cut to a whole number, so 2.9 tickets read "2"; without a save the
// text is "0".
std::string TicketCount() {
    const User* save = Save();
    const float tickets =
        save ? UserSaveUtilities::GetItemAmount(*save, ArenaRules::TicketItem) : 0.f;
    return std::to_string(static_cast<std::int64_t>(tickets));
}

}  // namespace

// ---- A fight of the record ------------------------------------------------------------------

void HistoryPvpItem::OnAwake() {
    btnChallenge->onClick = Call(&HistoryPvpItem::ListenerBtnChallenge);
    btnCombatReport->onClick = Call(&HistoryPvpItem::ListenerBtnCombatReport);
}

// Looks up what the next ticket costs by how many were already bought. When the config, the save
// or the price is absent it returns early and the cost fields keep their former values.
void HistoryPvpItem::GetCostTicket() {
    const ConfigAll* config = GameData::TryConfig();
    const User* save = Save();
    if (!config || config->PvpTicketPriceConfig.empty() || !save || !save->pvp) return;
    const auto& rows = config->PvpTicketPriceConfig;
    // Purchases beyond the table stay at its last price: with 4 rows and 7 tickets bought, the
    // index is min(7, 3) = 3. A negative count is read as 0.
    const auto index =
        std::min(static_cast<std::size_t>(std::max(0, save->pvp->buyTicketTimes)), rows.size() - 1);
    const auto& row = rows[index];
    if (!row || row->price.empty()) return;
    costTicketId = row->price.front().itemId;
    costTicketValue = static_cast<int>(row->price.front().number);
}

bool HistoryPvpItem::RevengeShown() const {
    return btnChallenge->GetNode()->ActiveSelf();
}

// Exactly one of the two marks is on: the free one from 1 free ticket up, the cost one at 0 or
// without pvp data in the save.
void HistoryPvpItem::ShowTicketMarks() {
    const User* save = Save();
    const int free = save && save->pvp ? save->pvp->freeTicket : 0;
    freeContent->SetActive(free > 0);
    costContent->SetActive(free < 1);
}

void HistoryPvpItem::ShowAge(std::int64_t startAt) {
    // Both times are Unix milliseconds, and the server's clock is used so that a wrong device
    // clock does not shift the age. The rule gives a text key and the amount to put into it.
    const ArenaRules::Age age = ArenaRules::AgeOf(GameData::ServerUnixMsNow() - startAt);
    txtTime->SetText(Engine::FormatText(ScreenTexts::Tr(age.key), age.amount));
}

// Fills the row for an arena fight. A view may have shown another fight before, so the buttons,
// marks and texts are set again here. A null report still gives a row, with a change of 0 and the
// lost mark, while the age text is left as it was.
void HistoryPvpItem::SetData(Ref<PvpReport> report, const UserPvpData& enemy,
                             bool showButtonChallene) {
    btnChallenge->GetNode()->SetActive(showButtonChallene);
    GetNode()->SetActive(true);
    pvpReport = report;
    enemyUserData = enemy;
    isPrizeHunt = false;
    avatarUi->SetData(enemy.avatarId, enemy.currentLevel, std::string(kFrame));
    txtNickName->SetText(enemy.nickName);
    txtElo->GetNode()->SetActive(true);
    velkReward->SetActive(false);
    const int change = report ? report->eloChange : 0;
    // A gain needs its plus added, as 12 becomes "+12"; a loss brings its own minus. A change of 0
    // takes the loss colour with no sign.
    if (change >= 1) {
        txtElo->SetText(Engine::FormatText("+{0}", change));
        txtElo->SetTextColour(kGain);
    } else {
        txtElo->SetText(std::to_string(change));
        txtElo->SetTextColour(kLoss);
    }
    const std::string self = PlayerId();
    // The player won if their side matches the outcome: as the attacker when attackerWin is true,
    // as the defender when it is false. A defender facing a failed attack gives false == false,
    // which is a win.
    const bool won = report && (report->attackerUserId == self) == report->attackerWin;
    resultWin->SetActive(won);
    resultLose->SetActive(!won);
    ShowTicketMarks();
    if (report) ShowAge(report->startAt);
}

// Fills the row for a prize-hunt fight. The report is held twice: pz for the enemy's name, avatar
// and stake, pvpReport for the report button that both kinds of row share. With a null report the
// row is switched on but the rest is left untouched.
void HistoryPvpItem::SetDataPrizeHunt(Ref<PrizeReport> report) {
    pz = report;
    pvpReport = report;
    isPrizeHunt = true;
    GetNode()->SetActive(true);
    if (!report) return;
    avatarUi->SetData(report->enemyAvatar, report->enemyLevel, std::string(kFrame));
    txtNickName->SetText(report->enemyName);
    ShowTicketMarks();
    ShowAge(report->startAt);
    txtElo->GetNode()->SetActive(false);
    btnChallenge->GetNode()->SetActive(false);
    velkReward->SetActive(true);
    // With the revenge button off, the report button takes the end of the row; its height in the
    // row does not change.
    if (auto rect = btnCombatReport->GetNode()->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition({-kRowEndMargin, rect->AnchoredPosition().y});
    // The right edge of both texts moves to 150 before the row's end, which keeps them clear of
    // the report button, while the left edge and the vertical offsets stay. The reward text is
    // stretched through its parent, which may be null.
    for (Engine::Node* text : {txtNickName->GetNode(), velkReward->Parent()}) {
        if (auto rect = text ? text->Get<Engine::RectTransform>() : nullptr)
            rect->SetOffsets(rect->OffsetMin(), {-kTextsBeforeReport, rect->OffsetMax().y});
    }
    txtAddVelk->SetText(Engine::FormatText("{0}", report->changeItem));
    txtAddVelk->SetTextColour(report->changeItem > 0 ? kGain : kStakeLoss);
    const bool won = (report->attackerUserId == PlayerId()) == report->attackerWin;
    resultWin->SetActive(won);
    resultLose->SetActive(!won);
}

// Starts a fight against the row's opponent. The season is checked before the tickets, so after
// its end the player gets the season notice and not an offer to buy a ticket.
Engine::Task<> HistoryPvpItem::ListenerBtnChallenge() {
    if (!Utilities::SeasonPvPAvailable()) {
        co_await ShowSeasonEnd();
        co_return;
    }
    const User* save = Save();
    if (save && UserSaveUtilities::HaveEnoughTicketPvp(*save)) {
        // This screen closes before the lobby battle view opens; the lobby data carries a copy or
        // reference of the opponent as taken from the row, marked as a retry.
        SceneManager::Instance().Close();
        auto data = std::make_shared<LobbyViewData>(BattleState::Pvp);
        data->IsNeedLoadMap = true;
        data->IsRetry = true;
        data->enemyPvpData = enemyUserData;
        co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, data);
        co_return;
    }
    co_await SceneManager::Instance().Popup(std::string(PopupBuyArenaTicket::kScene),
                                            std::make_shared<PopupBuyItemData>());
}

// Opens the combat report with both sides named. The enemy comes from the prize-hunt report or
// from the arena profile, depending on which method filled the row last; a row without a report
// does nothing.
Engine::Task<> HistoryPvpItem::ListenerBtnCombatReport() {
    if (!pvpReport) co_return;
    const User* save = Save();
    const std::string name = save ? save->name : std::string();
    const std::string avatar = save && save->inventory && save->inventory->mainCharacter
                                   ? save->inventory->mainCharacter->avatarId
                                   : std::string();
    const std::string enemyName = isPrizeHunt && pz ? pz->enemyName : enemyUserData.nickName;
    const std::string enemyAvatar = isPrizeHunt && pz ? pz->enemyAvatar : enemyUserData.avatarId;
    auto data = std::make_shared<PopupCombatReportPvpData>();
    data->Report = pvpReport.Shared();
    // The popup wants attacker and defender, while the row knows the player and the enemy. If the
    // player attacked, their name goes to the attacker's side; if they were attacked, the two
    // names and avatars swap places.
    const bool attacked = pvpReport->attackerUserId == (save ? save->id : std::string());
    data->NicknameAttacker = attacked ? name : enemyName;
    data->AvatarAttacker = attacked ? avatar : enemyAvatar;
    data->NicknameDefender = attacked ? enemyName : name;
    data->AvatarDefender = attacked ? enemyAvatar : avatar;
    data->battleState = isPrizeHunt ? BattleState::PrizeHunt : BattleState::Pvp;
    data->KeyTitle = isPrizeHunt ? "STRING_TITLE_PRIZEHUNT" : "STRING_ARENA";
    co_await SceneManager::Instance().Popup(std::string(kCombatReportScene), data);
}

// ---- The record -----------------------------------------------------------------------------

void SceneHistoryPvp::OnAwake() {
    // The prefab is the pattern the list takes its cells from, so it must not show as a row
    // itself.
    historyPvpItemPrefab->SetActive(false);
    btnBack->onClick = Call(&SceneHistoryPvp::OnKeyBack);
    btnBuyTicket->onClick = Call(&SceneHistoryPvp::ListenerBtnBuyTicket);
    // Set before the first ReloadData, since the list gets its row count, sizes and views from
    // this delegate.
    scroller->delegate = this;
}

void SceneHistoryPvp::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    HideModeBarsFor(kScene);
    // While the record loads, the window holds the fights the save last had, so that it keeps
    // its height when they come back.
    const User* save = Save();
    FitWindow(save && save->pvp ? static_cast<int>(save->pvp->history.size()) : 0);
    StartRoutine(InitData());
}

// Tickets can change while another screen lies above this one, so the count is read again here.
void SceneHistoryPvp::OnTopView() {
    Controller::OnTopView();
    RefreshTicket();
}

void SceneHistoryPvp::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

void SceneHistoryPvp::RefreshTicket() {
    txtTicket->SetText(TicketCount());
}

// Height of the window for a number of fights. The fixed part is 190 + 140 + 20 = 350, and the
// rows come on top, with the row limit and the tallest window given to the fit. A count of 0 or
// less is measured as 2 rows.
float SceneHistoryPvp::WindowHeight(int rows) {
    const RowsFit fit{.rowHeight = kCellSize,
                      .chrome = kWindowChrome + kListPadding,
                      .most = ArenaRules::MaxHistoryShown,
                      .tallest = kTallestWindow};
    return fit.Height(rows >= 1 ? rows : kEmptyRoomRows);
}

void SceneHistoryPvp::FitWindow(int rows) {
    FittedHeight::SetRectHeight(*windowPanel, WindowHeight(rows));
}

float SceneHistoryPvp::ShownWindowHeight() const {
    const auto rect = windowPanel->Get<Engine::RectTransform>();
    return rect ? rect->Size().y : 0;
}

// A null list means nothing is known yet and leaves the hint as it is.
void SceneHistoryPvp::Nohistorydata(const std::vector<Ref<PvpReport>>* list) {
    if (list) empty_board->SetActive(list->empty());
}

// Loads the record and fills the list. The order matters: the profiles and both row lists must be
// in place before ReloadData, because the list then calls back into NumberOfCells and CellView.
Engine::Task<> SceneHistoryPvp::InitData() {
    circleLoading->SetActive(true);
    empty_board->SetActive(false);
    RefreshTicket();
    const GetHistoryPvpResponse answer = co_await ModeRequests::GetHistoryPvp({});
    if (answer.Failed()) {
        circleLoading->SetActive(false);
        co_await ServerManager::Instance().ShowErrorBox(answer);
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    // Keeping the answer in the save lets the next opening size its window before its own load
    // ends.
    if (User* save = GameData::TrySave(); save && save->pvp) save->pvp->history = answer.history;
    dictUserPvpData.clear();
    for (const auto& [id, player] : answer.dictUserPvpData)
        if (player) dictUserPvpData[id] = *player;
    Nohistorydata(&answer.history);
    FitWindow(static_cast<int>(answer.history.size()));
    IsAsyncComplete = true;
    if (answer.history.empty()) {
        // Rows from an earlier load are dropped first, so the reload finds a count of 0.
        listHistory.clear();
        challenge.clear();
        scroller->ReloadData();
        circleLoading->SetActive(false);
        co_return;
    }
    // The marks are worked out over the whole history and only then cut to the rows shown. Both
    // lists are cut at the same length, so index i in challenge belongs to fight i in listHistory;
    // this needs a mark for each fight in the answer.
    const std::vector<bool> marks = ArenaRules::RevengeMarks(answer.history, PlayerId());
    const std::size_t shown =
        std::min(answer.history.size(), static_cast<std::size_t>(ArenaRules::MaxHistoryShown));
    listHistory.assign(answer.history.begin(),
                       answer.history.begin() + static_cast<std::ptrdiff_t>(shown));
    challenge.assign(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(shown));
    circleLoading->SetActive(false);
    // Passing the current position back keeps the player's place in the list across the reload.
    scroller->ReloadData(scroller->NormalizedPosition());
}

Engine::Task<> SceneHistoryPvp::ListenerBtnBuyTicket() {
    SceneManager::Instance().Close(kScene);
    co_await SceneManager::Instance().Popup(std::string(PopupBuyArenaTicket::kScene),
                                            std::make_shared<PopupBuyItemData>());
    RefreshTicket();
}

int SceneHistoryPvp::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(listHistory.size());
}

// The same constant goes into WindowHeight; if they differed, the window would no longer fit its
// rows.
float SceneHistoryPvp::CellSize(RecyclingListView&, int) {
    return kCellSize;
}

std::shared_ptr<Engine::Node> SceneHistoryPvp::CellView(RecyclingListView& list, int dataIndex) {
    auto view = list.GetCellView(historyPvpItemPrefab.Ptr());
    const auto index = static_cast<std::size_t>(dataIndex);
    const Ref<PvpReport>& report = listHistory[index];
    UserPvpData enemy;
    if (report) {
        const std::string opponent = ArenaRules::OpponentOf(*report, PlayerId());
        // An opponent without a profile in the answer still gets their id, so the row keeps hold
        // of whom the fight was against, though the name stays at its default.
        if (const auto found = dictUserPvpData.find(opponent); found != dictUserPvpData.end())
            enemy = found->second;
        else
            enemy.userId = opponent;
    }
    view->Get<HistoryPvpItem>()->SetData(report, enemy,
                                         index < challenge.size() && challenge[index]);
    return view;
}

// Null when the list has no view for that index at the moment, as for a row scrolled out of sight.
HistoryPvpItem* SceneHistoryPvp::Row(int index) const {
    Engine::Node* view = scroller->GetCellViewAtDataIndex(index);
    return view ? view->Get<HistoryPvpItem>().get() : nullptr;
}

}  // namespace Velkar
