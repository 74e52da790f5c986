#include "heroes/popular/popular_heroes.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/detail/overlay_visibility.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/roster/hero_panels.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/sound/sound_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

using HeroUi::Translate;
using Row = PopularHeroesManager::PopularHeroesResponseData;

constexpr int kShownStar = 4;
constexpr double kRefreshTickMs = 1000;

}  // namespace

Engine::Task<bool> PopularHeroesManager::GetProgressData(std::string type) {
    std::shared_ptr<PopularResponseData> cached;
    if (temporary.TryGetTempDataIfNoChange(type, cached) && cached) co_return true;
    PopularRequest request;
    request.popularType = type;
    const auto answer = co_await HeroRequests::GetPopularLeaderBoard(std::move(request));
    if (answer.Failed()) {
        ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    dayRefreshTime = answer.refreshTime;
    auto board = std::make_shared<PopularResponseData>();
    board->popularType = answer.popularType;
    board->refreshTime = answer.refreshTime;
    for (const auto& row : answer.leaderBoard) {
        if (row) board->leaderBoard.push_back({row->followerId, row->rank, row->point});
    }
    temporary.SetData(type, board);
    co_return true;
}

Engine::Task<bool> PopularHeroesManager::GetAllProcess() {
    using namespace PopularDefine::PopularType;
    for (std::string_view type :
         {POPULAR_CAMPAIGN, ALL_TOWER, POPULAR_ARENA, HUMAN_TOWER, MACHINE_TOWER, BEAST_TOWER}) {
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
    return board ? board->leaderBoard : std::vector<Row>{};
}

std::int64_t PopularHeroesUtil::GetTimeRefresh() {
    auto* manager = PopularHeroesManager::TryInstance();
    return manager ? manager->GetTimeRefresh() : 0;
}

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
    const std::int64_t seconds = std::max<std::int64_t>(0, elapsedMs / 1000);
    return Engine::FormatText("{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s", static_cast<int>(seconds / 86400),
                              static_cast<int>(seconds / 3600 % 24),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

// ---- A board tab ----------------------------------------------------------------------------

void PopularBoardPanel::OnAwake() {
    popularHeroesItemTemplate->SetActive(false);
    filterRace->onTabChanged = [this](int) { OnFilterChanged(); };
    filterRange->onTabChanged = [this](int) { OnFilterChanged(); };
}

void PopularBoardPanel::Init(std::string type) {
    filterRace->SelectWithoutNotify(0);
    filterRange->SelectWithoutNotify(0);
    RefreshView(std::move(type));
}

void PopularBoardPanel::RefreshView(std::string type) {
    currentType = std::move(type);
    OnFilterChanged();
    scroller->SetVerticalNormalizedPosition(1);
}

void PopularBoardPanel::OnFilterChanged() {
    rows = PopularHeroesUtil::Filter(PopularHeroesUtil::GetLeaderBoard(currentType),
                                     RacesOfFilter(filterRace->Selected()),
                                     RangeOfFilter(filterRange->Selected()));
    ContainerUtilities::UpdateContainer<Engine::Node, Row>(
        cells, popularHeroesItemTemplate.Ptr(), *scroller->GetNode()->Require("content"), rows,
        [](Engine::Node& cell, const Row& row) {
            HeroUi::CardIn(*cell.FindDeep("cardBox")).SetItemData(row.followerId, kShownStar);
            cell.FindDeep("txtHeroName")
                ->Get<Engine::Label>()
                ->SetText(Translate("CHARACTER_" + row.followerId));
            cell.FindDeep("txtHeroTitle")
                ->Get<Engine::Label>()
                ->SetText(Translate("TITLE_" + row.followerId));
            cell.FindDeep("pointPopularity")
                ->Get<Engine::Label>()
                ->SetText(Engine::FormatText("{0:N0}", row.point));
            const auto& icons = cell.FindDeep("lstIconRank")->Children();
            for (const auto& icon : icons) icon->SetActive(false);
            auto rank = cell.FindDeep("txtRank")->Get<Engine::Label>();
            rank->GetNode()->SetActive(false);
            if (row.rank == 0) {
                rank->GetNode()->SetActive(true);
                rank->SetText(Translate("STRING_NOT_RANKED"));
            } else if (row.rank <= static_cast<int>(icons.size())) {
                icons[row.rank - 1]->SetActive(true);
            } else {
                rank->GetNode()->SetActive(true);
                rank->SetText(Engine::FormatText("{0}", row.rank));
            }
        });
    txtEmpty->GetNode()->SetActive(rows.empty());
}

// ---- The screen -----------------------------------------------------------------------------

void ScenePopularHeroes::OnAwake() {
    btnBack->onClick = Call(&ScenePopularHeroes::OnKeyBack);
    toggleList->onTabChanged = Call(&ScenePopularHeroes::OnTabChanged);
    preButton->onClick = [this] { NextTower(-1); };
    nextButton->onClick = [this] { NextTower(1); };
    const auto& buttons = towerSelector->Children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (auto button = buttons[i]->Get<Engine::Button>()) {
            button->onClick = [this, i] { SelectTower(static_cast<int>(i)); };
            button->SetText(Translate(kTowerNames[i]));
        }
    }
}

void ScenePopularHeroes::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    ShowOverlayMenu(false);
    const std::string tab = data ? data->URLTapIndex : std::string();
    const int index = tab == "1" ? 1 : tab == "2" ? 2 : 0;
    toggleList->SelectWithoutNotify(index);
    OnTabChanged(index);
    RefreshTimeRoutine();
}

PopularBoardPanel& ScenePopularHeroes::Panel(int tab) {
    return tab == 0 ? *panelCampaign : tab == 1 ? *panelMysticTower : *panelArena;
}

void ScenePopularHeroes::OnTabChanged(int index) {
    static constexpr const char* kContent[] = {
        "f_popular_hero_campaign", "f_popular_hero_mystic_tower", "f_popular_hero_arena"};
    if (index < 0 || index > 2) return;
    HeroAnalytics::SelectContent(kContent[index], kContent[index]);
    if (toggleList->Selected() != index) toggleList->SelectWithoutNotify(index);
    for (int tab = 0; tab < 3; ++tab) Panel(tab).GetNode()->SetActive(tab == index);
    towerSelector->Parent()->SetActive(index == 1);
    using namespace PopularDefine::PopularType;
    if (index == 1) {
        // The mystic tower tab always starts on all towers.
        indexCurrentBtn = kAllTowers;
        SelectTower(kAllTowers);
        isInit[1] = true;
        return;
    }
    const std::string type(index == 0 ? POPULAR_CAMPAIGN : POPULAR_ARENA);
    if (!isInit[index]) {
        Panel(index).Init(type);
        isInit[index] = true;
    } else {
        Panel(index).RefreshView(type);
    }
}

void ScenePopularHeroes::SelectTower(int index) {
    if (index < 0 || index > 3) return;
    // The selector's first choice, made as the screen opens, is silent; every later one clicks.
    if (!isFirstOpen) PlayUiSound(UiClipId::UI_switchtab);
    isFirstOpen = false;
    indexCurrentBtn = index;
    const auto& buttons = towerSelector->Children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (auto button = buttons[i]->Get<Engine::Button>())
            button->SetStyle(static_cast<int>(i) == index ? "primary" : "secondary");
    }
    panelMysticTower->RefreshView(std::string(kTowerBoards[index]));
}

void ScenePopularHeroes::NextTower(int step) {
    SelectTower((indexCurrentBtn + step + 4) % 4);
}

Engine::Task<> ScenePopularHeroes::RefreshTimeRoutine() {
    const int session = ++refreshSession;
    while (session == refreshSession && GetNode()->ActiveInHierarchy()) {
        const std::int64_t now =
            TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcNow(false) : 0;
        const std::int64_t since = PopularHeroesUtil::GetTimeRefresh();
        txtTimeRefresh->SetText(Engine::FormatText(Translate("STRING_REFRESH_AGO"),
                                                   PopularHeroesUtil::ElapsedText(now - since)));
        txtTimeRefresh->GetNode()->SetActive(true);
        co_await Engine::DelayRealtime(kRefreshTickMs);
    }
}

void ScenePopularHeroes::OnKeyBack() {
    ++refreshSession;
    // Back goes to the roster, whose music plays again.
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopBgmNonLoop();
        sound->SetBgm(BgmId::Roster);
    }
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
    HeroUi::Toast(Translate("STRING_COMING_SOON"));
}

Engine::Task<> ScenePopularHeroes::OpenFromRoster() {
    const LoadingSession loading;
    const bool all = co_await PopularHeroesManager::Instance().GetAllProcess();
    if (!all) HeroUi::Toast(Translate("STRING_COMING_SOON"));
    co_await SceneManager::Instance().AsyncView(std::string(kScene), true);
}

}  // namespace Velkar
