/*
 * Fetches the popular-hero boards, keeps them by type and shows them in three tabs with race and
 * reach filters. Opening from the roster loads all boards first, since the panels read only the
 * manager's stored copies and ask for nothing themselves. A tab change shows one panel, which
 * filters its board into rows. A once-a-second loop writes the time since the last refresh until
 * the screen is left or opened again.
 */
#include "heroes/popular/popular_heroes.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/popular/popular_heroes_views.h"
#include "heroes/roster/hero_panels.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/navigator/feature_navigator.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

using Row = PopularHeroesManager::PopularHeroesResponseData;

// One second, the smallest unit ElapsedText shows.
constexpr double kRefreshTickMs = 1000;

// The one listener left by leaving the boards: it lasts, and leaving again replaces it, so that
// listeners never pile up.
Engine::Connection& FormationMusicListener() {
    static Engine::Connection connection;
    return connection;
}

}  // namespace

Engine::Task<bool> PopularHeroesManager::GetProgressData(std::string type) {
    std::shared_ptr<PopularResponseData> cached;
    // A board that is still current answers without a request.
    if (temporary.TryGetTempDataIfNoChange(type, cached) && cached) co_return true;
    PopularRequest request;
    request.popularType = type;
    const auto answer = co_await HeroRequests::GetPopularLeaderBoard(std::move(request));
    if (answer.Failed()) {
        // A failed request stores nothing and leaves dayRefreshTime as it was, so boards fetched
        // earlier remain usable.
        ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    // One time serves all boards: each fresh answer overwrites it, while a stored board returned
    // early leaves it alone.
    dayRefreshTime = answer.refreshTime;
    auto board = std::make_shared<PopularResponseData>();
    board->popularType = answer.popularType;
    board->refreshTime = answer.refreshTime;
    for (const auto& row : answer.leaderBoard) {
        // Empty entries in the answer are skipped, so the rows that follow can be copied without a
        // check.
        if (row) board->leaderBoard.push_back({row->followerId, row->rank, row->point});
    }
    temporary.SetData(type, board);
    co_return true;
}

Engine::Task<bool> PopularHeroesManager::GetAllProcess() {
    using namespace PopularDefine::PopularType;
    for (std::string_view type :
         {POPULAR_CAMPAIGN, ALL_TOWER, POPULAR_ARENA, HUMAN_TOWER, MACHINE_TOWER, BEAST_TOWER}) {
        // Boards are asked for one after another, and the first failure ends the run. Those
        // fetched before it stay stored, so a second try can pass over them while they are
        // current.
        if (!co_await GetProgressData(std::string(type))) co_return false;
    }
    co_return true;
}

std::shared_ptr<const PopularHeroesManager::PopularResponseData>
PopularHeroesManager::GetDataRefType(const std::string& type) const {
    return temporary.GetTempData<std::shared_ptr<PopularResponseData>>(type).value_or(nullptr);
}

std::vector<Row> PopularHeroesUtil::GetLeaderBoard(const std::string& type) {
    auto* manager = PopularHeroesManager::TryInstance();
    const auto board = manager ? manager->GetDataRefType(type) : nullptr;
    // A missing manager and a board never fetched both give an empty list, which the panels show
    // as no rows.
    return board ? board->leaderBoard : std::vector<Row>{};
}

std::int64_t PopularHeroesUtil::GetTimeRefresh() {
    auto* manager = PopularHeroesManager::TryInstance();
    return manager ? manager->GetTimeRefresh() : 0;
}

// Keeps the board's order and each row's own rank, so filtering leaves gaps: if the second of
// ranks 1, 2 and 3 drops out, 1 and 3 remain. A range of 0 lets every reach through, and a hero
// without a config row is left out.
std::vector<Row> PopularHeroesUtil::Filter(const std::vector<Row>& board,
                                           const std::vector<RaceCharacterType>& races,
                                           float range) {
    std::vector<Row> shown;
    for (const Row& row : board) {
        const FollowerCharacter* hero = HeroUi::RowOf(row.followerId);
        if (!hero || std::find(races.begin(), races.end(), hero->race) == races.end()) continue;
        if (range != 0 && hero->distanceAttack != range) continue;
        shown.push_back(row);
    }
    return shown;
}

std::string PopularHeroesUtil::ElapsedText(std::int64_t elapsedMs) {
    // Times below zero count as 0, which covers a clock that reads earlier than the refresh. For
    // example, 93784000 ms is 93784 s: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4
    // seconds, shown as 01d:02h:03m:04s.
    const std::int64_t seconds = std::max<std::int64_t>(0, elapsedMs / 1000);
    return Engine::FormatText("{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s", static_cast<int>(seconds / 86400),
                              static_cast<int>(seconds / 3600 % 24),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

// ---- A board tab ----------------------------------------------------------------------------

void PopularBoardPanel::OnAwake() {
    popularHeroesItemTemplate->GetNode()->SetActive(false);
    currentCharacterRace.clear();
    filterRace->onTabChanged = [this](int) { OnFilterChanged(); };
    filterRange->onTabChanged = [this](int) { OnFilterChanged(); };
}

void PopularBoardPanel::Init() {
    // The filter bar starts on every race and reach, and says so.
    filterRace->SelectWithoutNotify(0);
    // Both filters are set silently and applied together by the single OnFilterChanged below, so
    // the rows are not built twice.
    filterRange->SelectWithoutNotify(0);
    OnFilterChanged();
}

void PopularBoardPanel::OnFilterChanged() {
    currentCharacterRace = RacesOfHeroTable(filterRace->Selected());
    currentRange = RangeOfFilter(filterRange->Selected());
    Refresh();
}

std::vector<PopularHeroesItem*> PopularBoardPanel::Items() const {
    std::vector<PopularHeroesItem*> shown;
    // Cells are matched to rows by index, and any cell beyond the last row is left out.
    for (std::size_t i = 0; i < rows.size() && i < cells.size(); ++i)
        shown.push_back(cells[i].get());
    return shown;
}

void PopularBoardPanel::ShowRows(bool toTop) {
    rows = PopularHeroesUtil::Filter(currentData, currentCharacterRace, currentRange);
    // Read before the rows change, because a different number of rows changes the content that the
    // position is relative to.
    const float kept = scroller->VerticalNormalizedPosition();
    ContainerUtilities::UpdateContainer<PopularHeroesItem, Row>(
        cells, popularHeroesItemTemplate.Ptr(), *scroller->GetNode()->Require("content"), rows,
        [](PopularHeroesItem& cell, const Row& row) {
            cell.SetData({.rank = row.rank, .followId = row.followerId, .point = row.point});
        });
    txtEmpty->GetNode()->SetActive(rows.empty());
    // 1 is the top of the list; otherwise the earlier relative position is put back.
    scroller->SetVerticalNormalizedPosition(toTop ? 1 : kept);
}

void CampaignPanel::OnAwake() {
    PopularBoardPanel::OnAwake();
    // Taken from the stored boards, so the fetch must be done before this panel wakes; otherwise
    // the list is empty.
    currentData = PopularHeroesUtil::GetLeaderBoard(
        std::string(PopularDefine::PopularType::POPULAR_CAMPAIGN));
}

void ArenaPanel::OnAwake() {
    PopularBoardPanel::OnAwake();
    currentData =
        PopularHeroesUtil::GetLeaderBoard(std::string(PopularDefine::PopularType::POPULAR_ARENA));
}

void MysticTowerPanel::RefreshView(std::string type) {
    // The type is remembered along with its board, and the list jumps to the top because another
    // tower's rows replace the old ones.
    currentType = std::move(type);
    currentData = PopularHeroesUtil::GetLeaderBoard(currentType);
    ShowRows(true);
}

void MysticTowerPanel::OnEnable() {
    // The selector belongs to the screen and is held weakly here, so it may already be gone when
    // the panel switches on or off.
    if (const auto selector = mysticTowerScroller.lock()) selector->SetActive(true);
}

void MysticTowerPanel::OnDisable() {
    if (const auto selector = mysticTowerScroller.lock()) selector->SetActive(false);
}

// ---- The screen -----------------------------------------------------------------------------

void ScenePopularHeroes::OnAwake() {
    btnBack->onClick = Call(&ScenePopularHeroes::OnKeyBack);
    toggleList->onTabChanged = Call(&ScenePopularHeroes::OnTabChanged);
    // The selector and the tower panel are tied to each other here. The selector starts hidden and
    // then follows the panel's OnEnable and OnDisable.
    mysticTowerScroller->mysticTowerPanel = panelMysticTower.Ptr();
    panelMysticTower->mysticTowerScroller = mysticTowerScroller->GetNode()->Self<Engine::Node>();
    mysticTowerScroller->GetNode()->SetActive(false);
}

void ScenePopularHeroes::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    ShowOverlayMenu(false);
    const std::string tab = data ? data->URLTapIndex : std::string();
    // Only "1" and "2" are matched; any other value, or no data, opens the campaign board.
    const int index = tab == "1" ? 1 : tab == "2" ? 2 : 0;
    toggleList->SelectWithoutNotify(index);
    OnTabChanged(index);
    // Started without waiting, so opening the screen does not hang on a loop that runs as long as
    // the screen shows.
    RefreshTimeRoutine();
}

PopularBoardPanel& ScenePopularHeroes::Panel(int tab) const {
    if (tab == 0) return *panelCampaign;
    if (tab == 1) return *panelMysticTower;
    // Every tab other than 0 and 1 falls through to the arena, so callers keep the index within 0
    // to 2.
    return *panelArena;
}

void ScenePopularHeroes::OnTabChanged(int index) {
    static constexpr const char* kContent[] = {
        "f_popular_hero_campaign", "f_popular_hero_mystic_tower", "f_popular_hero_arena"};
    if (index < 0 || index > 2) return;
    HeroAnalytics::SelectContent(kContent[index], kContent[index]);
    if (toggleList->Selected() != index) toggleList->SelectWithoutNotify(index);
    // Shown, the tower board brings up its selector, which starts on all towers.
    for (int tab = 0; tab < 3; ++tab) Panel(tab).GetNode()->SetActive(tab == index);
    // A reference to the tab's own flag, so that setting it below marks just this tab. The first
    // showing runs Init, which also resets the filters; later ones only refresh and keep the
    // filters as the player left them.
    bool& isInit = index == 0 ? isInitCampaign : index == 1 ? isInitMysticTower : isInitArena;
    if (!isInit) {
        Panel(index).Init();
        isInit = true;
    } else if (index == 0) {
        panelCampaign->RefreshView();
    } else if (index == 1) {
        // Coming back to the towers returns to the board of all towers, whichever one was chosen
        // before.
        panelMysticTower->RefreshView(std::string(PopularDefine::PopularType::ALL_TOWER));
    } else {
        panelArena->RefreshView();
    }
}

Engine::Task<> ScenePopularHeroes::RefreshTimeRoutine() {
    // Each start takes a new number, and a loop goes on only while its number is the latest.
    // Opening again while loop 1 sleeps raises the count to 2, and loop 1 ends at its next check,
    // so two loops never keep writing the label.
    const int session = ++refreshSession;
    while (session == refreshSession && GetNode()->ActiveInHierarchy()) {
        // Without a time manager the clock reads 0, and ElapsedText then shows zeros instead of a
        // negative time.
        const std::int64_t now =
            TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcNow(false) : 0;
        timeRefresh = PopularHeroesUtil::GetTimeRefresh();
        txtTimeRefresh->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_REFRESH_AGO"),
                               PopularHeroesUtil::ElapsedText(now - timeRefresh)));
        txtTimeRefresh->GetNode()->SetActive(true);
        co_await Engine::DelayRealtime(kRefreshTickMs);
    }
}

void ScenePopularHeroes::OnKeyBack() {
    // Retires the running time loop, which stops at its next check even if the node is still
    // active then.
    ++refreshSession;
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    // Whenever the roster is opened later on, its music plays again.
    FormationMusicListener() =
        FeatureNavigator::Instance().onGotoFeature.Connect([](const std::string& feature) {
            // Other screens are ignored without disconnecting, so the listener still works after
            // any number of them. It captures nothing from this screen and can outlive it.
            if (feature != "s_formation") return;
            if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::Roster);
        });
    ShowOverlayMenu(true);
    Controller::OnKeyBack();
}

void PopularityPanel::OnAwake() {
    btnPopularHeroes->onClick = [this] { IsTapPopularHeroes(); };
    btnPopularFormations->onClick = [this] { IsTapPopularFormations(); };
}

Engine::Task<> PopularityPanel::IsTapPopularHeroes() {
    co_await ScenePopularHeroes::OpenFromRoster();
}

void PopularityPanel::IsTapPopularFormations() {
    ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
}

Engine::Task<> ScenePopularHeroes::OpenFromRoster() {
    // Held until the coroutine ends, so loading covers both the requests and the opening of the
    // screen.
    const LoadingSession loading;
    const bool all = co_await PopularHeroesManager::Instance().GetAllProcess();
    // A failed fetch does not stop the screen from opening; boards that could not be loaded show
    // as empty.
    if (!all) ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
    co_await SceneManager::Instance().AsyncView(std::string(kScene), true);
}

}  // namespace Velkar
