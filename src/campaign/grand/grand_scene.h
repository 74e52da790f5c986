// The map screen "s_grand": the current map of one level as a grid of tiles with the player's
// figure, the chest and enemy counters, the gate and the map chest, and the three side buttons.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/grand/grand_util.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

class GrandCellView;
class GrandPlayerView;

// Turns taps into the level's requests, resolves the cell the player stands on, hands fights
// to the battle lobby, and plays the level's queued actions. The level copy is the only truth:
// after every action each tile is drawn again from it.
class GrandScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_grand";
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    // Distance between tile centres, in board units.
    static constexpr float kTilePitch = 186;

    // The open-data: the level and the counts the screen shows.
    class ViewData : public Data {
    public:
        explicit ViewData(std::string levelId);
        std::string levelId;
        bool receivedReward = false;
        bool isCanCompleteMap = false;
        bool isFinalMap = false;
        bool nextIsFinalMap = false;
        int chestRewardProgress = 0;
        int chestRewardTotal = 0;
        int enemyProgress = 0;
        int enemyTotal = 0;

        void OnDefeatEnemy();
        void OnSmallReward();
        void OnPickRelic();
        void OnRewardMap();
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    Engine::Task<> DelayCheckCurrentCell();
    Engine::Task<> CheckCurrentCell();
    Engine::Task<> DoActions();
    void LoadMap();
    void RefreshUI();

    // The tile commands.
    void OnClickUnlock(int col, int row);
    void OnClickMove(int col, int row);
    void OnClickUse(int col, int row);
    void OnClickReceiveReward(int col, int row);
    void OnClickCompleteMap(int col, int row);
    // The side buttons.
    void OnTapHealingPotion();
    void OnTapHeroesList();
    void OnTapBag();

    const ViewData& CurrentData() const { return *currentData; }
    GrandCellView* CellAt(int col, int row) const;
    // The gate's animation while it is shown ("Normal" or "Hard"), else empty.
    const std::string& GateAnimation() const { return gateAnimation; }

protected:
    void OnAwake() override;

private:
    void Init();
    void GenarateMap();
    void ForEachCell(void (GrandCellView::*redraw)());
    Engine::Task<> PlayAction(GrandUtil::ActionData action);
    Engine::Task<> Unlock(int col, int row);
    Engine::Task<> Move(int col, int row);
    Engine::Task<> CompleteMap(int col, int row);
    Engine::Task<> HealingPotionFlow();
    Engine::Task<> HeroesListFlow();
    Engine::Task<> BagFlow();
    Engine::Task<> ShowRewards(std::vector<Item> items);
    const std::string& LevelId() const { return currentData->levelId; }

    VELKAR_BIND(Engine::Node, gridLayout);
    VELKAR_BIND(Engine::Node, cellTemplate);
    VELKAR_BIND(GrandPlayerView, playerView);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, contentText);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::UiImage, chestProgressRect);
    VELKAR_BIND(Engine::Label, chestProgressText);
    VELKAR_BIND(Engine::UiImage, enemyProgressRect);
    VELKAR_BIND(Engine::Label, enemyProgressText);
    VELKAR_BIND(Engine::Node, gateGroup);
    VELKAR_BIND(Engine::UiImage, gateImage);
    VELKAR_BIND(Engine::Node, rewardMapGroup);
    VELKAR_BIND(Engine::Button, healingButton);
    VELKAR_BIND(Engine::Label, healingCountText);
    VELKAR_BIND(Engine::Button, heroesButton);
    VELKAR_BIND(Engine::Button, bagButton);

    std::shared_ptr<ViewData> currentData;
    std::vector<std::shared_ptr<GrandCellView>> listCellView;
    std::map<std::string, std::shared_ptr<GrandCellView>> dicCellView;
    std::string gateAnimation;
    bool init = false;
};

}  // namespace Velkar
