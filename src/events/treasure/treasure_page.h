// The page of one mystical-treasure tab: a picture under a grid of quest pieces, a chest at the
// end of every row and column, the special chest of the whole tab, and the locked panel of a tab
// that is not open yet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/layout/layout_group.h"
#include "records/events/treasure_wire.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// Shakes a chest while its reward waits ("ChestShake"), or holds it still ("ChestDefault").
class ChestShaker {
public:
    void Play(Engine::Node& chest, bool shake);
    bool Shaking() const { return shaking; }

private:
    Engine::Tween tween;
    bool shaking = false;
};

// One grid piece: its picture while the quest runs, a glowing cover once it can be claimed, and
// nothing (the picture below shows) once claimed.
class MysticalTreasureShapeItem : public Engine::Component {
public:
    VELKAR_CLONE(MysticalTreasureShapeItem)
    using PieceAction = std::function<void(MysticalTreasureShapeItem&)>;

    void InitData(int treasureIndex, Engine::Ref<MysticalTreasureTabQuestResponseDto> quest,
                  PieceAction actionAdventure, PieceAction actionAnimationClaim);
    void refreshView();
    void onClickShapeItem();
    void onClickFadeItem();
    void onClickShapeComplete();
    void onClickAdventure();
    Engine::Task<> onClickClaimQuest();

    const Engine::Ref<MysticalTreasureTabQuestResponseDto>& Quest() const {
        return mysticalTreasureTabQuestResponseDto;
    }
    bool CoverShown() const;
    bool PictureShown() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> OpenQuest(bool withAdventure, bool withClaim);

    VELKAR_BIND(Engine::Button, btnFade);
    VELKAR_BIND(Engine::UiImage, imgFade);
    VELKAR_BIND(Engine::Button, btnShape);
    VELKAR_BIND(Engine::Button, btnShapeComplete);
    VELKAR_BIND(Engine::CanvasGroup, canvasGroupFade);
    VELKAR_BIND(Engine::Label, txtNumber);

    QuestTypeV2 questType = QuestTypeV2::Unknown;
    Engine::Ref<MysticalTreasureTabQuestResponseDto> mysticalTreasureTabQuestResponseDto;
    PieceAction actionAdventure;
    PieceAction actionAnimationClaim;
    int treasureIndex = 0;
};

// A row or column chest: won once every quest it lists is claimed.
class MysticalTreasureChestItem : public Engine::Component {
public:
    VELKAR_CLONE(MysticalTreasureChestItem)

    void InitData(Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> chest, int treasure);
    void UpdateChest();
    void UpdateMask();
    void UpdateChestAnim();
    Engine::Task<> OnChestButtonClicked();

    const Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>& Chest() const {
        return chestData;
    }
    bool HasWon() const { return hasWon; }
    bool Shaking() const { return shaker.Shaking(); }

    int chestSpriteIndex = 0;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, imgMask);
    VELKAR_BIND(Engine::Button, btnMask);
    VELKAR_BIND(Engine::UiImage, chestImage);
    VELKAR_BIND(Engine::Button, chestButton);
    VELKAR_BIND(Engine::Node, goReddot);
    VELKAR_BIND(Engine::Node, goParticle);

    std::string idChest;
    Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> chestData;
    int treasureIndex = 0;
    bool hasWon = false;
    bool claiming = false;
    Engine::Tween maskTween;
    ChestShaker shaker;
};

// The panel of a tab that is not open yet: its rewards and the time until it opens.
class MysticalLockPageReward : public Engine::Component {
public:
    VELKAR_CLONE(MysticalLockPageReward)

    void InitItem(Engine::Ref<MysticalTreasureTabResponse> tab, std::function<void()> onClickTab);
    void SetTimeView(const MysticalTreasureTabResponse& tab);
    Engine::Task<> onEndEvent();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::Label, txtDescription);
    VELKAR_BIND(Engine::Label, txtTimeOpen);

    std::vector<std::shared_ptr<AllItemView>> poolItems;
    std::function<void()> onClickTab;
    bool counting = false;
};

class MysticalTreasureUI : public Engine::Component {
public:
    VELKAR_CLONE(MysticalTreasureUI)
    static constexpr double kEffectSeconds = 2.5;
    static constexpr double kCompleteDelaySeconds = 2;
    static constexpr double kLayerFadeSeconds = 0.5;

    void Init(Engine::Ref<MysticalTreasureTabResponse> tab, std::function<void()> onClickTab,
              std::function<void()> refresh);
    void InitData();
    void InitDataSpecialChest();
    void UpdateChest();
    void UpdateChestAnim();
    Engine::Task<> onClickSpecialChest();
    void actionAnimationClaimQuest(MysticalTreasureShapeItem& piece);
    void OnGoClick(MysticalTreasureShapeItem& piece);
    void OnButtonInprogressClick(MysticalTreasureShapeItem& piece) { OnGoClick(piece); }
    static void OnSuccess();
    Engine::Task<> CheckCompleteQuest();

    // The row and column of piece `index` (from 1) in a grid `width` pieces wide, from 0; a
    // grid without columns puts every piece in row 0.
    static std::pair<int, int> GridPosition(int index, int width);

    const std::vector<std::shared_ptr<MysticalTreasureShapeItem>>& Pieces() const {
        return poolshapeItemPrefab;
    }
    const std::vector<std::shared_ptr<MysticalTreasureChestItem>>& RowChests() const {
        return poolTreasureChestRow;
    }
    const std::vector<std::shared_ptr<MysticalTreasureChestItem>>& ColumnChests() const {
        return poolTreasureChestColumn;
    }
    bool Locked() const;
    bool PiecesShown() const;
    bool HasWon() const { return hasWon; }
    int CountQuestClaimed() const { return countQuestClaimed; }

protected:
    void OnAwake() override;

private:
    void FillChests(
        std::vector<std::shared_ptr<MysticalTreasureChestItem>>& pool, Engine::Node& parent,
        const std::vector<Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>>& list);

    VELKAR_BIND(MysticalLockPageReward, lockPageReward);
    VELKAR_BIND(Engine::Node, goMainObject);
    VELKAR_BIND(MysticalTreasureShapeItem, shapeItemPrefab);
    VELKAR_BIND(Engine::GridLayout, shapeGrid);
    VELKAR_BIND(MysticalTreasureChestItem, treasureChestPrefab);
    VELKAR_BIND(Engine::Node, columnChestParent);
    VELKAR_BIND(Engine::Node, rowChestParent);
    VELKAR_BIND(Engine::Node, fxColumn);
    VELKAR_BIND(Engine::Node, fxRow);
    VELKAR_BIND(Engine::Node, chestColumn);
    VELKAR_BIND(Engine::Node, chestRow);
    VELKAR_BIND(Engine::CanvasGroup, RowAndChestCanvas);
    VELKAR_BIND(Engine::UiImage, imgMainPicture);
    VELKAR_BIND(Engine::Node, goShape);
    VELKAR_BIND(Engine::UiImage, chestSpecialImage);
    VELKAR_BIND(Engine::Button, chestSpecialButton);
    VELKAR_BIND(Engine::Label, txtProgressChestSpecial);
    VELKAR_BIND(Engine::Node, goParticle);
    VELKAR_BIND(Engine::Node, goGem);

    std::vector<std::shared_ptr<MysticalTreasureShapeItem>> poolshapeItemPrefab;
    std::vector<std::shared_ptr<MysticalTreasureChestItem>> poolTreasureChestColumn;
    std::vector<std::shared_ptr<MysticalTreasureChestItem>> poolTreasureChestRow;
    bool hasWon = false;
    Engine::Ref<MysticalTreasureTabResponse> mysticalTreasureTabResponse;
    std::function<void()> OnClick;
    std::function<void()> refresh;
    int countQuestClaimed = 0;
    int chestSpecialSpriteIndex = 2;
    ChestShaker specialShaker;
    Engine::Tween layerFade;
};

// The shared chest art by sprite index: closed, glowing (won, not claimed) and open.
std::string ChestCloseSprite(int index);
std::string ChestGlowSprite(int index);
std::string ChestOpenSprite(int index);

}  // namespace Velkar
