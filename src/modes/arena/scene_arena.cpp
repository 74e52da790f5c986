/*
 * Runs the arena screen: it fetches the leader board at intervals, draws the rows and the player's
 * own row, counts down the season and opens the arena's other screens. Update leads to
 * RequestArenaData, which copies the answer into the save and the row list, redraws through
 * ShowData and broadcasts the change to an open reward popup. The opponents panel works from
 * ListFindEnemy, a list fetched on demand and then kept. OnTopView brings the screen up to date
 * whenever it is uncovered, and shows a notice instead when the season is not available.
 */
#include "modes/arena/scene_arena.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>
#include <limits>
#include <random>

#include "core/events/events.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/values/chance.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/arena_rules.h"
#include "modes/arena/popup_choose_pvp.h"
#include "modes/arena/popup_defence_formation_pvp.h"
#include "modes/arena/popup_rewards_item_confirm.h"
#include "modes/arena/scene_daily_ranking.h"
#include "modes/arena/scene_history_pvp.h"
#include "modes/arena/scene_reward_arena.h"
#include "modes/common/mode_screen.h"
#include "modes/prizehunt/prizehunt_register.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_save.h"
#include "records/modes/arena_config.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "services/roster/owned_heroes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Set in OnAwake and cleared in OnObjectDestroyed, so it is null while no arena screen exists.
SceneArena* instance = nullptr;

constexpr std::string_view kTutorial = "arena";
constexpr int kTutorialBoardStep = 3;
constexpr int kTutorialFightStep = 4;
constexpr std::string_view kFeature = "f_arena";
constexpr double kCountdownTickMs = 1000;

// Seconds from the loop's real-time clock, or 0 when no loop is running. CheckTimeToRequest uses
// it for intervals, not as a time of day.
double RealSeconds() {
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().RealTimeMs() / 1000.0 : 0;
}

// Looks the section up on every call. Fetch it again after a co_await, since the save may be
// another object by then; null means no save or no arena section.
ArenaData* Arena() {
    User* save = GameData::TrySave();
    return save && save->pvp ? save->pvp.Get() : nullptr;
}

ArenaManager* Manager() {
    return ArenaManager::TryInstance();
}

// Reads the red-dot state and does not work it out. Callers run CheckReddot first, otherwise the
// badge would show the previous result.
void SetBadge(Badge& badge, ReddotName name) {
    badge.SetVisible(ReddotManager::Instance().HaveReddot(name));
}

// The power of the player's saved defence team with every bonus source of the player.
std::int64_t DefencePower() {
    const ArenaData* arena = Arena();
    if (!arena) return 0;
    std::vector<CharacterInfo> team;
    for (const std::string& genId : arena->defenceFormation) {
        // Empty slots and ids without an owned hero are skipped, so the power covers the heroes
        // that are really there. With nobody left the result is 0.
        if (genId.empty()) continue;
        if (const auto owned = OwnedHeroes::Find(genId)) team.emplace_back(*owned);
    }
    if (team.empty()) return 0;
    // The pointers are collected in a second pass, after `team` has its final size. Taken during
    // the first loop, they could dangle when emplace_back moves the elements to a larger buffer.
    std::vector<const CharacterInfo*> heroes;
    for (const CharacterInfo& hero : team) heroes.push_back(&hero);
    const BonusAdderList sources = CalculatorCombatPower::GetAllBonusAdder();
    return CalculatorCombatPower::CalculatorCombatPowerTeam(heroes, &sources);
}

// Builds the lines sent with EventArenaDataChange: daily first, then season, each present even
// when no reward was found. Without arena data the multiplier is 0, which the popup shows as no
// bonus.
std::vector<Ref<RewardsItemData>> RewardLines(int rank) {
    std::vector<Ref<RewardsItemData>> lines;
    ArenaManager* manager = Manager();
    const ArenaData* arena = Arena();
    const int multiple = arena ? arena->multipleReward : 0;
    const std::pair<std::optional<Item>, std::string_view> rewards[] = {
        {manager ? manager->GetCurrentDailyRewards(rank) : std::nullopt,
         "STRING_ARENA_DAILYREWARD"},
        {manager ? manager->GetCurrentSessionRewards(rank) : std::nullopt,
         "STRING_ARENA_SEASONREWARD"}};
    for (const auto& [item, title] : rewards) {
        auto line = Engine::MakeRef<RewardsItemData>();
        // Each line gets its own copy of the item, because `rewards` is gone once the function
        // returns.
        if (item) line->item = Engine::MakeRef<Item>(*item);
        line->txt_tile = ScreenTexts::Tr(title);
        line->multipleAmount = multiple;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// ---- A leader-board row ---------------------------------------------------------------------

void ArenaItem::SetData(const UserPvpData& data) {
    shown = data;
    GetNode()->SetActive(true);
    avatarUi->SetData(data.avatarId, data.currentLevel, std::string(kFrame));
    txtNickName->SetText(data.nickName);
    txtPvpElo->SetText(std::to_string(data.pvpElo));
    txtCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(data.defenceFormationCp)));
    // List views are reused, so all rank badges and the rank text are switched off before one of
    // them is chosen. Otherwise a row could keep the badge of the player it showed before.
    const auto& badges = lstIconRank->Children();
    for (const auto& badge : badges) badge->SetActive(false);
    txtRank->GetNode()->SetActive(false);
    // The look has three outcomes: the "not ranked" text, a badge picked by its index among the
    // children, or the plain rank number. The number of badges is passed in so that the index fits
    // the prefab.
    const ArenaRules::RankLook look =
        ArenaRules::RankLookOf(data.rank, static_cast<int>(badges.size()));
    if (look.notRanked) {
        txtRank->GetNode()->SetActive(true);
        txtRank->SetText(ScreenTexts::Tr("STRING_NOT_RANKED"));
    } else if (look.badge >= 0) {
        badges[static_cast<std::size_t>(look.badge)]->SetActive(true);
    } else {
        txtRank->GetNode()->SetActive(true);
        txtRank->SetText(std::to_string(data.rank));
    }
}

// Builds the player's own row from the save, since only the rank comes from the caller. Missing
// sections leave their fields at the defaults. The power is computed from the saved defence team,
// so that team must be up to date before this call.
void ArenaItem::SetDataSelf(int selfRank) {
    const User* save = GameData::TrySave();
    UserPvpData self;
    self.rank = selfRank;
    if (save) {
        self.currentLevel = save->progress ? save->progress->currentLevel : 0;
        if (save->inventory && save->inventory->mainCharacter)
            self.avatarId = save->inventory->mainCharacter->avatarId;
        self.nickName = save->name;
        self.userId = save->id;
        if (save->pvp) self.pvpElo = save->pvp->arenaElo;
    }
    self.defenceFormationCp = DefencePower();
    SetData(self);
}

// ---- The screen -----------------------------------------------------------------------------

SceneArena* SceneArena::Instance() {
    return instance;
}

void SceneArena::OnAwake() {
    instance = this;
    // The lowest double makes the first interval test pass, so the board is requested on the first
    // Update after activation without waiting.
    lastTimeRequest = std::numeric_limits<double>::lowest();
    ListLeaderBoardPvpData.clear();
    ListFindEnemy.reset();
    arenaItemPrefab->SetActive(false);
    selfArenaItem->GetNode()->SetActive(false);
    btnRewards->onClick = Call(&SceneArena::ListenerBtnReward);
    btnRecord->onClick = Call(&SceneArena::ListenerBtnRecord);
    btnTeam->onClick = Call(&SceneArena::ListenerBtnTeam);
    // The other duel mode of the game, the betting rooms, is entered from the arena.
    btnPrizeHunt->onClick = [] { OpenPrizeHuntLobby(); };
    btnBack->onClick = Call(&SceneArena::ListenerBtnBack);
    btnFight->onClick = Call(&SceneArena::ListenerBtnFight);
    btnSeasonReward->onClick = Call(&SceneArena::ListenerBtnSeasonRewardInfor);
    btnDailyRanking->onClick = Call(&SceneArena::ListenerBtnDailyRanking);
    btnClaimDaily->onClick = Call(&SceneArena::ListenerBtnClaimDailyReward);
    popupChoosePvp->Init(this);
    IsNeedRefreshEnemy = false;
    scroller->delegate = this;
}

void SceneArena::OnObjectDestroyed() {
    // Clears the pointer only if it still refers to this screen. When a new arena has woken up
    // before the old one is destroyed, the new one stays registered.
    if (instance == this) instance = nullptr;
    PopupChoosePvp::ClearInstance(popupChoosePvp.Ptr().get());
    Controller::OnObjectDestroyed();
}

void SceneArena::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Lets Update start asking for the board. Before activation, Update does nothing.
    ready = true;
    IsAsyncComplete = true;
    HideModeBarsFor(kScene);
    fightReddot->SetVisible(false);
    ReddotManager::Instance().CheckReddot(ReddotName::Arena);
    SetBadge(*rewardReddot, ReddotName::ArenaNewReward);
    SetBadge(*recordReddot, ReddotName::ArenaNewHistory);
    emptyBoard->SetActive(ListLeaderBoardPvpData.empty());
    ShowTutorial();
}

// Shows two tutorial steps in a row: the second, on the fight button, starts from the callback of
// the first, on the leader board. The manager is fetched again inside the callback because it may
// be gone by then.
void SceneArena::ShowTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive(kTutorial)) return;
    Engine::Node* fight = btnFight->GetNode();
    tutorial->ShowStageTutorial(
        std::string(kTutorial), kTutorialBoardStep, mainPanelLeaderboard.Ptr().get(), [fight] {
            if (TutorialManager* t = TutorialManager::Instance())
                t->ShowStageTutorial(std::string(kTutorial), kTutorialFightStep, fight, [] {});
        });
}

void SceneArena::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

void SceneArena::Update() {
    if (ready && GetNode()->ActiveInHierarchy()) CheckTimeToRequest();
}

void SceneArena::CheckTimeToRequest() {
    const double now = RealSeconds();
    if (now - lastTimeRequest <= DELAY_TIME_REQUEST) return;
    // Stored before the request starts and not when it ends, so a slow answer does not make each
    // following frame start another one.
    lastTimeRequest = now;
    StartRoutine(RequestArenaData());
}

Engine::Task<> SceneArena::RequestArenaData() {
    // A restart ends the session before it closes the screens: the board that is due then is
    // nobody's to ask for.
    ArenaManager* manager = ArenaManager::TryInstance();
    if (!manager) co_return;
    LoadingSession loading;
    const auto response = co_await manager->GetLeaderBoard();
    // Ended by hand so that the loading cover is gone before the screen closes or redraws.
    loading.End();
    if (!response) {
        // The box is up already; the arena has nothing to show without its board.
        ListenerBtnBack();
        co_return;
    }
    // An empty board changes nothing: the rows, own rank and rewards drawn earlier stay.
    if (response->leaderBoard.empty()) co_return;
    ListLeaderBoardPvpData = response->leaderBoard;
    emptyBoard->SetActive(false);
    // Must come before SetDataSelf, which computes the player's power from the defence team in the
    // save. In the other order the own row would show the power of the previous team.
    if (ArenaData* arena = Arena()) {
        arena->attackFormation = response->attackFormation;
        arena->defenceFormation = response->defenceFormation;
    }
    selfArenaItem->SetDataSelf(response->selfRank);
    ShowData();
    numday = response->seasonDays;
    ReddotManager::Instance().CheckReddot(ReddotName::Arena);
    SetBadge(*rewardReddot, ReddotName::ArenaNewReward);
    // Sent last, when the save and the list already hold the new board, so a listener that reads
    // them sees the same data as the event carries.
    EventArenaDataChange change;
    change.rank = response->selfRank;
    change.rewardsItem = RewardLines(response->selfRank);
    change.endTime = Arena() ? Arena()->timeEndSeason : 0;
    EventObsever::Instance().BroadcastEvent(change);
}

void SceneArena::ShowData() {
    StopCountdown();
    // Passing the current position back keeps the player's place in the list when the board is
    // reloaded.
    scroller->ReloadData(scroller->NormalizedPosition());
    selfArenaItem->GetNode()->SetActive(true);
    StartCountdown();
}

// Redraws the rows and leaves the countdown stopped. ShowData starts it again, which
// ListenerBtnTeam reaches through RequestArenaData.
void SceneArena::UpdateLeaderBoardView() {
    StopCountdown();
    scroller->ReloadData(scroller->NormalizedPosition());
}

void SceneArena::ResetView() {
    StopCountdown();
}

void SceneArena::StartCountdown() {
    if (countdownRunning) return;
    countdownRunning = true;
    StartRoutine(IeRunCountdown());
}

// Raising the run number is what ends a running loop; the flag only permits a new start. If loop 4
// is asleep when this runs, the number becomes 5, a new loop takes 5, and the old one wakes, sees
// that 4 is no longer current and ends. With the flag alone, both would go on.
void SceneArena::StopCountdown() {
    countdownRunning = false;
    ++countdownRun;
}

Engine::Task<> SceneArena::IeRunCountdown() {
    const std::uint64_t run = countdownRun;
    while (countdownRun == run) {
        SetTimeView();
        co_await Engine::DelayRealtime(kCountdownTickMs);
    }
}

// Days and hours are padded to two digits, so 3 days and 4 hours read "03d:04h". Without arena
// data the season-over text is shown instead.
void SceneArena::SetTimeView() {
    const ArenaData* arena = Arena();
    if (!arena) {
        txtSeasonEnd->SetText(ScreenTexts::Tr("STRING_ARENA_TIME_END"));
        return;
    }
    const ArenaRules::DaysHours left =
        ArenaRules::SeasonLeft(arena->timeEndSeason - GameData::ServerUnixMsNow());
    const std::string value =
        Engine::FormatText("<color=#77C342>{0:D2}d:{1:D2}h</color>", left.days, left.hours);
    txtSeasonEnd->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_ARENA_COUNTDOWN"), value));
}

Engine::Task<bool> SceneArena::ListenerBtnFight() {
    auto list = ListFindEnemy;
    // The panel is made active before the wait, so it is already open while the opponents load.
    popupChoosePvp->GetNode()->SetActive(true);
    {
        LoadingSession loading;
        if (!list) list = co_await GetListPvpFight();
    }
    popupChoosePvp->ResetData();
    // No list means GetListPvpFight has shown the error and called ListenerBtnBack, so nothing is
    // left to draw.
    if (list) popupChoosePvp->Show(*list);
    co_return true;
}

// A fetched list is kept and handed out again without a request until ListFindEnemy is reset. A
// failed request stores nothing, shows the error and leaves the arena; the caller gets nullopt.
Engine::Task<std::optional<std::vector<Ref<UserPvpData>>>> SceneArena::GetListPvpFight() {
    if (ListFindEnemy) co_return ListFindEnemy;
    const GetArenaFindMatchResponse answer = co_await ModeRequests::GetArenaFindMatch({});
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        ListenerBtnBack();
        co_return std::nullopt;
    }
    // The ticket count comes with the match answer and is stored before the panel draws.
    if (ArenaData* arena = Arena()) arena->freeTicket = answer.freeTicket;
    ListFindEnemy = answer.resultFindMatch;
    co_return ListFindEnemy;
}

void SceneArena::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    if (!Utilities::SeasonPvPAvailable()) {
        // The arena is on top again when that very notice closes; telling it once is enough,
        // else the notice would come back at every close and hold the player.
        if (seasonEndNoticeOpen) {
            seasonEndNoticeOpen = false;
            return;
        }
        Engine::RunDetached(ShowSeasonEnd(), "the season-end notice");
        return;
    }
    seasonEndNoticeOpen = false;
    // Asks for the panel to be opened anew: the old one is closed, the flag is cleared so that
    // this happens once, and the opening runs as a routine because OnTopView cannot wait. Without
    // the flag, a panel that is already open just refreshes.
    if (IsNeedRefreshEnemy) {
        popupChoosePvp->ListenerBtnBack();
        IsNeedRefreshEnemy = false;
        StartRoutine(OpenOpponents());
    } else if (popupChoosePvp->GetNode()->ActiveSelf()) {
        popupChoosePvp->RefreshData();
    }
    ShowBadges();
}

// Drops the bool of ListenerBtnFight, so that StartRoutine gets a plain task.
Engine::Task<> SceneArena::OpenOpponents() {
    co_await ListenerBtnFight();
}

void SceneArena::ShowBadges() {
    ReddotManager::Instance().CheckReddot(ReddotName::Arena);
    SetBadge(*rewardReddot, ReddotName::ArenaNewReward);
    SetBadge(*recordReddot, ReddotName::ArenaNewHistory);
    // The fight badge waits for a daily-reward test of its own; until then it stays hidden, as
    // the activation left it.
    fightReddot->SetVisible(false);
}

Engine::Task<> SceneArena::ShowSeasonEnd() {
    // Set before the wait: OnTopView runs again when the notice closes and has to find the flag
    // already up.
    seasonEndNoticeOpen = true;
    // The full qualification picks the namespace function. The bare name would find this member
    // first and call itself without end.
    co_await ::Velkar::ShowSeasonEnd();
}

void SceneArena::ListenerBtnReward() {
    ArenaManager* manager = Manager();
    // Without a cached board there is no rank to show rewards for, so the tap does nothing.
    if (!manager || !manager->TempData()) return;
    manager->RefreshRewards();
    rewardReddot->SetVisible(false);
    Engine::RunDetached(
        SceneManager::Instance().Popup(std::string(PopupRewardsItemConfirm::kScene),
                                       PopupRewardsItemConfirmData::CreateFromSave()),
        "the arena rewards");
}

void SceneArena::ListenerBtnRecord() {
    if (!Utilities::SeasonPvPAvailable()) {
        Engine::RunDetached(ShowSeasonEnd(), "the season-end notice");
        return;
    }
    if (ArenaManager* manager = Manager()) manager->RefreshHistory();
    recordReddot->SetVisible(false);
    Engine::RunDetached(
        SceneManager::Instance().AsyncView(std::string(SceneHistoryPvp::kScene), false),
        "the arena record");
}

void SceneArena::ListenerBtnDailyRanking() {
    if (!Utilities::SeasonPvPAvailable()) {
        Engine::RunDetached(ShowSeasonEnd(), "the season-end notice");
        return;
    }
    auto data = std::make_shared<DataSceneRanking>();
    // The season day comes from the last board that had rows, so it is as fresh as the leader
    // board on screen.
    data->numdayRanking = numday;
    Engine::RunDetached(
        SceneManager::Instance().AsyncView(std::string(SceneDailyRanking::kScene), false, data),
        "the daily ranking");
}

// Waits for the team popup to close, then redraws in two steps: at once from the save, where a
// confirmed team is already stored, and again when the server sends the board.
Engine::Task<> SceneArena::ListenerBtnTeam() {
    ArenaManager* manager = Manager();
    if (!manager || !manager->TempData()) co_return;
    auto data = std::make_shared<DefenceForMationData>();
    data->area = EditEquipmentType::ARENA;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupDefenceFormationPvp::kScene),
                                                    data);
    UpdateLeaderBoardView();
    if (const auto board = manager->TempData()) selfArenaItem->SetDataSelf(board->selfRank);
    co_await RequestArenaData();
}

Engine::Task<> SceneArena::ListenerBtnClaimDailyReward() {
    ArenaManager* manager = Manager();
    const auto board = manager ? manager->TempData() : nullptr;
    if (!board) co_return;
    ClaimDailyRewardPvpRequest request;
    request.selfRank = board->selfRank;
    const ClaimDailyRewardPvpResponse answer = co_await ModeRequests::ClaimDailyRewardPvp(request);
    if (answer.Failed()) co_return;
    const ConfigAll* config = GameData::TryConfig();
    ArenaData* arena = Arena();
    // The answer brings only the claim time; the items are worked out here from the reward config,
    // the rank that was sent and the multiplier. Without a config the list is empty and nothing is
    // added.
    const std::vector<Item> items =
        config ? ArenaRules::DailyClaimItems(config->PvpRewardConfig, board->selfRank,
                                             arena ? arena->multipleReward : 0)
               : std::vector<Item>{};
    // Adds up entries with the same item id, for the reward popup and analytics: 50 and 30 of one
    // item become 80. The inventory is given the separate entries.
    DicItem shown;
    for (const Item& item : items)
        shown.Set(item.itemId,
                  (shown.Find(item.itemId) ? *shown.Find(item.itemId) : 0.f) + item.number);
    if (!items.empty()) ServerManager::Instance().SyncAddItem(items);
    // The claim time is stored before ShowBadges, so that the red-dot check there runs with it in
    // place.
    if (arena) arena->timeReceiveDailyReward = answer.timeReceiveDailyReward;
    ShowBadges();
    AnalyticEarnCurrency(shown);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = shown;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
}

void SceneArena::ListenerBtnSeasonRewardInfor() {
    OpenScene(std::string(SceneRewardArena::kScene));
}

void SceneArena::OpenScene(std::string sceneName) {
    Engine::RunDetached(SceneManager::Instance().AsyncView(std::move(sceneName), true),
                        "an arena screen");
}

// Serves the back button and also the failed board and opponent requests. The opponents panel is
// closed first, then the screen itself.
void SceneArena::ListenerBtnBack() {
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::ENV_Mission);
    popupChoosePvp->ListenerBtnBack();
    SceneManager::Instance().Close(kScene);
}

void SceneArena::AnalyticEarnCurrency(const DicItem& reward) const {
    AnalyticManager::AnalyticEarnCurrency(reward, std::string(kFeature));
}

// Picks the opponents to offer from the fetched list, by the player's Elo and the first row of the
// Elo config. The ids of the previous pick are passed in and then replaced by the new ones. If the
// save section, config or list is missing, the result is empty and the previous ids are kept.
std::vector<Ref<UserPvpData>> SceneArena::GetRandomEnemy() {
    const ArenaData* arena = Arena();
    const ConfigAll* config = GameData::TryConfig();
    if (!arena || !config || config->FindEloConfig.empty() || !ListFindEnemy) return {};
    const FindEloConfig& range = *config->FindEloConfig.front();
    std::mt19937& random = Engine::SharedRandom();
    const std::vector<Ref<UserPvpData>> picked = ArenaRules::PickOpponents(
        *ListFindEnemy, lastGetEnemy, arena->arenaElo, range, kUpPicked, kOpponentsPicked, random);
    lastGetEnemy.clear();
    for (const auto& enemy : picked) lastGetEnemy.push_back(enemy->userId);
    return picked;
}

// ---- The list -------------------------------------------------------------------------------

int SceneArena::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(ListLeaderBoardPvpData.size());
}

float SceneArena::CellSize(RecyclingListView&, int) {
    return kCellSize;
}

// The index must be below NumberOfCells; it is not tested here. GetCellView may hand back a used
// view, which SetData then fills anew.
std::shared_ptr<Engine::Node> SceneArena::CellView(RecyclingListView& list, int dataIndex) {
    auto view = list.GetCellView(arenaItemPrefab.Ptr());
    const auto& row = ListLeaderBoardPvpData[static_cast<std::size_t>(dataIndex)];
    if (row) {
        // A power of 0 stands for not computed yet. The result is written into the shared row
        // record, so scrolling the same row back into view does not compute it again.
        if (row->defenceFormationCp == 0 && row->teamData)
            row->defenceFormationCp =
                CalculatorCombatPower::CalculatorCombatPowerTeam(row->teamData.TryGet());
        view->Get<ArenaItem>()->SetData(*row);
    }
    return view;
}

PopupChoosePvp& SceneArena::ChoosePanel() const {
    return *popupChoosePvp;
}

bool SceneArena::FightBadgeShown() const {
    return fightReddot->IsVisible();
}

bool SceneArena::RewardBadgeShown() const {
    return rewardReddot->IsVisible();
}

bool SceneArena::RecordBadgeShown() const {
    return recordReddot->IsVisible();
}

}  // namespace Velkar
