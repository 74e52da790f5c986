// One tile of the grand adventure's map and the player's figure on it.
#pragma once

#include <functional>
#include <string>

#include "campaign/grand/grand_define.h"
#include "campaign/grand/grand_util.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

// Shows a tile as the level copy has it (cover, type icon, marks) and routes a tap to the one
// command that fits its state. It keeps nothing but the last state it was drawn from.
class GrandCellView : public Engine::Component {
public:
    VELKAR_CLONE(GrandCellView)

    // What the tile shows, read from the level copy.
    struct ViewData {
        ViewData() = default;
        ViewData(std::string levelId, int col, int row);
        std::string levelId;
        std::string status;
        bool unlocked = false;
        bool isNearPlayer = false;
        bool isCurrentPosition = false;
        std::string type;
        bool receivedReward = false;
        bool receivedMapReward = false;
        bool checkReceivedReward = false;
        bool isCanCompleteMap = false;
        int col = 0;
        int row = 0;
    };
    using Tap = std::function<void(int col, int row)>;

    void Init(Tap onTapUnlock, Tap onTapUse, Tap onTapReceiveReward, Tap onTapMove,
              Tap onTapCompleteMap);
    void SetCell(int column, int rowIndex) {
        col = column;
        row = rowIndex;
    }
    int Col() const { return col; }
    int Row() const { return row; }
    const ViewData& CurrentData() const { return currentData; }
    bool HasData() const { return hasData; }

    // New state from the model: the cover and icon back at full size, the unlock hint shown.
    void ReSetData(ViewData view);
    void UpdateImage();
    void Refresh() { UpdateImage(); }
    void OnPlayerUnlockAnyCell(int col, int row);
    void OnPlayerMoveAnyCell();
    void OnPlayerUseHealingPotionAnyCell();
    void OnPlayerUseSmallRewardAnyCell();
    void OnPlayerUseUseCampsiteAnyCell();
    void OnPlayerPickRelicAnyCell();
    void OnPlayerRewardMap();

    Engine::Task<> Unlock(GrandUtil::ActionData unlockAction);
    Engine::Task<> UseHealingPotion();
    Engine::Task<> UseSmallReward();
    Engine::Task<> UseCampsite();
    Engine::Task<> PickRelic();
    Engine::Task<> RewardMap();
    Engine::Task<> OnNextMap();

    // Where the figure, the gate and the map chest stand on this tile (board units).
    glm::vec2 GetPlayerPosition() const;
    glm::vec2 GetGatePosition() const { return GetPlayerPosition(); }
    glm::vec2 GetRewardMapPosition() const { return GetPlayerPosition(); }

    // For tests and pictures.
    bool CoverShown() const;
    bool HintShown() const;
    bool EventMarkShown() const;

protected:
    void OnAwake() override;

private:
    void OnClicked();
    void Redraw();
    Engine::Task<> ConsumeIcon();

    VELKAR_BIND(Engine::Node, typeGroup);
    VELKAR_BIND(Engine::UiImage, typeImage);
    VELKAR_BIND(Engine::Node, canMoveGroup);
    VELKAR_BIND(Engine::Node, offGroup);
    VELKAR_BIND(Engine::Node, defeatEnemyGroup);
    VELKAR_BIND(Engine::Node, nextEventGroup);
    VELKAR_BIND(Engine::Button, button);

    int col = 0;
    int row = 0;
    bool hasData = false;
    ViewData currentData;
    Tap OnTapUnlock;
    Tap OnTapUse;
    Tap OnTapMove;
    Tap OnTapReceiveReward;
    Tap OnTapCompleteMap;
};

// The player's figure: one picture per facing.
class GrandPlayerView : public Engine::Component {
public:
    VELKAR_CLONE(GrandPlayerView)

    void SetDirection(GrandDefine::PlayerDirection direction);
    // Moves the figure at once, in board units.
    void SetPosition(glm::vec2 position);
    GrandDefine::PlayerDirection Direction() const { return direction; }

private:
    VELKAR_BIND(Engine::UiImage, mainImage);
    GrandDefine::PlayerDirection direction = GrandDefine::PlayerDirection::Down;
};

}  // namespace Velkar
