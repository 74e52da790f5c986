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
#include "heroes/popular/popular_heroes_views.h"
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

// The cached boards of the popular heroes, filtered and timed for the screen.
class PopularHeroesUtil : public SingletonIngameHandler<PopularHeroesUtil> {
public:
    // The cached board's rows; an uncached board reads as empty.
    static std::vector<PopularHeroesManager::PopularHeroesResponseData> GetLeaderBoard(
        const std::string& type);
    static std::int64_t GetTimeRefresh();
    // The rows a tab shows: board order, known heroes only, of the races and the exact reach
    // (0 = any reach).
    static std::vector<PopularHeroesManager::PopularHeroesResponseData> Filter(
        const std::vector<PopularHeroesManager::PopularHeroesResponseData>& board,
        const std::vector<RaceCharacterType>& races, float range);
    // "{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s" of an elapsed time.
    static std::string ElapsedText(std::int64_t elapsedMs);
};

// One board tab: a race and reach filter over the rows, each with rank, hero, name and points.
class PopularBoardPanel : public Engine::Component {
public:
    using Row = PopularHeroesManager::PopularHeroesResponseData;
    static constexpr float kCellSize = 150;

    // Listens to the filter bar, which starts on every race and reach.
    void Init();
    const std::vector<Row>& Rows() const { return rows; }
    // The rows' views as shown, in order.
    std::vector<PopularHeroesItem*> Items() const;
    void OnFilterChanged();
    const std::vector<RaceCharacterType>& CurrentCharacterRace() const {
        return currentCharacterRace;
    }
    float CurrentRange() const { return currentRange; }

protected:
    void OnAwake() override;
    // Rebuilds the rows from the panel's board.
    virtual void Refresh() = 0;
    void ShowRows(bool toTop);

    std::vector<Row> currentData;

private:
    VELKAR_BIND(Engine::Tabs, filterRace);
    VELKAR_BIND(Engine::Tabs, filterRange);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(PopularHeroesItem, popularHeroesItemTemplate);
    VELKAR_BIND(Engine::Label, txtEmpty);

    std::vector<RaceCharacterType> currentCharacterRace;
    float currentRange = 0;
    std::vector<Row> rows;
    std::vector<std::shared_ptr<PopularHeroesItem>> cells;
};

// The campaign and arena boards: the board as it was when the screen was made; a refresh keeps
// the list where the player scrolled it.
class CampaignPanel : public PopularBoardPanel {
public:
    VELKAR_CLONE(CampaignPanel)
    void RefreshView() { Refresh(); }

protected:
    void OnAwake() override;
    void Refresh() override { ShowRows(false); }
};

class ArenaPanel : public PopularBoardPanel {
public:
    VELKAR_CLONE(ArenaPanel)
    void RefreshView() { Refresh(); }

protected:
    void OnAwake() override;
    void Refresh() override { ShowRows(false); }
};

// The board of the tower the selector shows, read afresh and listed from the top.
class MysticTowerPanel : public PopularBoardPanel {
public:
    VELKAR_CLONE(MysticTowerPanel)
    void RefreshView(std::string type);
    const std::string& CurrentType() const { return currentType; }
    // The tower selector, shown while this panel is.
    std::weak_ptr<Engine::Node> mysticTowerScroller;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override { RefreshView(currentType); }

private:
    std::string currentType;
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

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnTabChanged(int index);
    int TabIndex() const { return toggleList->Selected(); }
    ControllerButtonMysticTower& TowerSelector() const { return *mysticTowerScroller; }
    PopularBoardPanel& Panel(int tab) const;
    const std::string& RefreshText() const { return txtTimeRefresh->Text(); }

    // Opens the boards from the roster: every board first, a notice when one failed.
    static Engine::Task<> OpenFromRoster();

protected:
    void OnAwake() override;

private:
    Engine::Task<> RefreshTimeRoutine();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, toggleList);
    VELKAR_BIND(Engine::Label, txtTimeRefresh);
    VELKAR_BIND(CampaignPanel, panelCampaign);
    VELKAR_BIND(MysticTowerPanel, panelMysticTower);
    VELKAR_BIND(ArenaPanel, panelArena);
    VELKAR_BIND(ControllerButtonMysticTower, mysticTowerScroller);

    bool isInitCampaign = false;
    bool isInitMysticTower = false;
    bool isInitArena = false;
    std::int64_t timeRefresh = 0;
    int refreshSession = 0;
};

}  // namespace Velkar
