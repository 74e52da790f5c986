// The base tab: large buttons to the summons, star upgrade, spirit lodge, totem, hero store,
// wall of honour, guild and the community house.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/tabs/hub_card.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "screens/manager/controller.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {

class BaseScene : public Controller, public ICheckTutorial {
public:
    static constexpr std::string_view kScene = "s_base_menu";
    static BaseScene* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    void UpdateReddot();
    void UpdateAllFeatureStatus();
    bool CheckTutorials() override;
    void ToggleVisible(bool visible);
    const std::vector<HubCard>& Cards() const { return cards; }

    // Out of season the arena only says so; a champion who never chose a name picks one first.
    void OnArenaClicked();
    void OnArcaneMazeClicked();
    void OnGrandAdventuresClicked();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void Go(const std::string& feature);

    VELKAR_BIND(Engine::Node, scrollRect);
    VELKAR_BIND(Button, btnGacha);
    VELKAR_BIND(Button, btnStarUpgrade);
    VELKAR_BIND(Button, btnSpiritLodge);
    VELKAR_BIND(Button, btnTotem);
    VELKAR_BIND(Button, btnShop);
    VELKAR_BIND(Button, btnHallOfFame);
    VELKAR_BIND(Button, btnGuild);
    VELKAR_BIND(Button, btnCommunityHouse);
    VELKAR_BIND(Engine::Node, lockGacha);
    VELKAR_BIND(Engine::Node, lockStarUpgrade);
    VELKAR_BIND(Engine::Node, lockSpiritLodge);
    VELKAR_BIND(Engine::Node, lockTotem);
    VELKAR_BIND(Engine::Node, lockShop);
    VELKAR_BIND(Engine::Node, lockHallOfFame);
    VELKAR_BIND(Engine::Node, lockGuid);
    VELKAR_BIND(Engine::Node, lockCommunityHouse);
    VELKAR_BIND(Badge, gachaRedDot);
    VELKAR_BIND(Badge, starUpgradeRedDot);
    VELKAR_BIND(Badge, totemRedDot);
    VELKAR_BIND(Badge, wallOfHonorRedDot);
    VELKAR_BIND(Badge, guildRedDot);
    VELKAR_BIND(Badge, communityHouseReddot);
    VELKAR_BIND(Badge, blacksmithRedDot);

    std::vector<HubCard> cards;
    Engine::Connection navigated;
};

// The mode tab: towers, bounty board, arena, arcane maze, grand adventures, hero trial, training
// camp and one more to come.
class ModeScene : public Controller, public ICheckTutorial {
public:
    static constexpr std::string_view kScene = "s_mode_menu";
    static ModeScene* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    void UpdateAllFeatureStatus();
    void CheckReddotFeature();
    bool CheckTutorials() override;
    void ToggleVisible(bool visible);
    bool HaveNewHero() const;
    const std::vector<HubCard>& Cards() const { return cards; }

    // Out of season the arena only says so; a champion who never chose a name picks one first.
    void OnArenaClicked();
    void OnArcaneMazeClicked();
    void OnGrandAdventuresClicked();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void OnTapBounty();
    Engine::Task<> ArenaFlow();
    Engine::Task<> ArcaneMazeFlow();
    // Waits a frame, so that the tab has laid out its cards, then shows the step.
    Engine::Task<> DelayShowTuto(std::function<void()> show);

    VELKAR_BIND(Button, btnTower);
    VELKAR_BIND(Button, btnBounty);
    VELKAR_BIND(Button, btnArena);
    VELKAR_BIND(Button, btnArcaneMaze);
    VELKAR_BIND(Button, btnGrandAdventures);
    VELKAR_BIND(Button, btnComingSoon);
    VELKAR_BIND(Engine::Node, towerLock);
    VELKAR_BIND(Engine::Node, bountyLock);
    VELKAR_BIND(Engine::Node, arenaLock);
    VELKAR_BIND(Engine::Node, arcaneMazeLock);
    VELKAR_BIND(Engine::Node, grandAdventuresLock);
    VELKAR_BIND(Engine::Node, comingSoonLock);
    VELKAR_BIND(Badge, towerReddot);
    VELKAR_BIND(Badge, bountyReddot);
    VELKAR_BIND(Badge, arenaReddot);
    VELKAR_BIND(Badge, arcaneMazeReddot);
    VELKAR_BIND(Badge, grandAdventuresReddot);
    VELKAR_BIND(Badge, comingSoonReddot);

    std::vector<HubCard> cards;
    int oldNumberHerro = -1;
};

}  // namespace Velkar
