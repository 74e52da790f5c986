// The popular heroes boards: six server rankings of hero kinds (campaign, the four mystic
// towers, arena) fetched once per log-in, and the screen that lists them by race and reach.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_enums.h"
#include "records/heroes/progression_wire.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace PopularDefine::PopularType {
inline constexpr std::string_view POPULAR_CAMPAIGN = "PopularCampaign";
inline constexpr std::string_view ALL_TOWER = "AllTower";
inline constexpr std::string_view BEAST_TOWER = "BeastTower";
inline constexpr std::string_view MACHINE_TOWER = "MachineTower";
inline constexpr std::string_view HUMAN_TOWER = "HumanTower";
inline constexpr std::string_view POPULAR_ARENA = "PopularArena";
}  // namespace PopularDefine::PopularType

// The boards of this log-in, each fetched at most once.
class PopularHeroesManager : public Engine::Object,
                             public SingletonIngameHandler<PopularHeroesManager> {
public:
    struct PopularHeroesResponseData {
        std::string followerId;
        int rank = 0;
        int point = 0;
    };
    struct PopularResponseData {
        std::string popularType;
        std::int64_t refreshTime = 0;
        std::vector<PopularHeroesResponseData> leaderBoard;
    };

    // True when the board is cached or was fetched; a refusal shows the error box.
    Engine::Task<bool> GetProgressData(std::string type);
    // The six boards one after another; the first refusal ends the run.
    Engine::Task<bool> GetAllProcess();
    std::shared_ptr<const PopularResponseData> GetDataRefType(const std::string& type) const;
    std::int64_t GetTimeRefresh() const { return dayRefreshTime; }

private:
    Temporary temporary;
    std::int64_t dayRefreshTime = 0;
};

namespace PopularHeroesUtil {
// The cached board's rows; an uncached board reads as empty.
std::vector<PopularHeroesManager::PopularHeroesResponseData> GetLeaderBoard(
    const std::string& type);
std::int64_t GetTimeRefresh();
// The rows a tab shows: board order, known heroes only, of the races and the exact reach
// (0 = any reach).
std::vector<PopularHeroesManager::PopularHeroesResponseData> Filter(
    const std::vector<PopularHeroesManager::PopularHeroesResponseData>& board,
    const std::vector<RaceCharacterType>& races, float range);
// "{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s" of an elapsed time.
std::string ElapsedText(std::int64_t elapsedMs);
}  // namespace PopularHeroesUtil

// One board tab: a race and reach filter over the rows, each with rank, hero, name and points.
class PopularBoardPanel : public Engine::Component {
public:
    VELKAR_CLONE(PopularBoardPanel)
    void Init(std::string type);
    void RefreshView(std::string type);
    const std::vector<PopularHeroesManager::PopularHeroesResponseData>& Rows() const {
        return rows;
    }
    const std::string& CurrentType() const { return currentType; }
    void OnFilterChanged();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Tabs, filterRace);
    VELKAR_BIND(Engine::Tabs, filterRange);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(Engine::Node, popularHeroesItemTemplate);
    VELKAR_BIND(Engine::Label, txtEmpty);

    std::string currentType;
    std::vector<PopularHeroesManager::PopularHeroesResponseData> rows;
    std::vector<std::shared_ptr<Engine::Node>> cells;
};

// The roster's popularity tab: one banner opens the popular heroes' boards, the other the
// popular formations, which are not open yet.
class PopularityPanel : public Engine::Component {
public:
    VELKAR_CLONE(PopularityPanel)
    Engine::Task<> IsTapPopularHeroes();
    void IsTapPopularFormations();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnPopularHeroes);
    VELKAR_BIND(Engine::Button, btnPopularFormations);
};

class ScenePopularHeroes : public Controller {
public:
    static constexpr std::string_view kScene = "s_popularHeroes";
    // The mystic tower selector: names and boards by index.
    static constexpr std::string_view kTowerNames[] = {"TITLE_TOWER_MACHINE", "TITLE_TOWER_ALL",
                                                       "TITLE_TOWER_HUMAN", "TITLE_TOWER_BEAST"};
    static constexpr std::string_view kTowerBoards[] = {
        PopularDefine::PopularType::MACHINE_TOWER, PopularDefine::PopularType::ALL_TOWER,
        PopularDefine::PopularType::HUMAN_TOWER, PopularDefine::PopularType::BEAST_TOWER};
    static constexpr int kAllTowers = 1;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnTabChanged(int index);
    void SelectTower(int index);
    void NextTower(int step);
    int TabIndex() const { return toggleList->Selected(); }
    int TowerIndex() const { return indexCurrentBtn; }
    const std::string& RefreshText() const { return txtTimeRefresh->Text(); }

    // Opens the boards from the roster: every board first, a notice when one failed.
    static Engine::Task<> OpenFromRoster();

protected:
    void OnAwake() override;

private:
    Engine::Task<> RefreshTimeRoutine();
    PopularBoardPanel& Panel(int tab);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, toggleList);
    VELKAR_BIND(Engine::Label, txtTimeRefresh);
    VELKAR_BIND(PopularBoardPanel, panelCampaign);
    VELKAR_BIND(PopularBoardPanel, panelMysticTower);
    VELKAR_BIND(PopularBoardPanel, panelArena);
    VELKAR_BIND(Engine::Node, towerSelector);
    VELKAR_BIND(Engine::Button, preButton);
    VELKAR_BIND(Engine::Button, nextButton);

    bool isInit[3] = {false, false, false};
    int indexCurrentBtn = kAllTowers;
    bool isFirstOpen = true;
    int refreshSession = 0;
};

}  // namespace Velkar
