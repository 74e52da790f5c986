// The guild boss group of the battle screen in a solo or team boss fight: a copy of the battle
// timer, the ore and gems the boss has dropped, the chest counter, the fury badge, the
// chest of the current milestone, and the reward chests the boss throws out as it is hit. A
// thrown chest is tapped to collect it; the ones left are collected when the fight ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/tween/tween.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "records/core/items.h"

namespace Velkar {

namespace Engine {
class LayoutLoader;
struct Sprite;
}  // namespace Engine

enum class BossStatus;

// One thrown chest: it lands on its spot, then waits for a tap; collected, it flies to the
// counter and goes back to the pool.
class DropRewardItem : public Engine::Component {
public:
    VELKAR_CLONE(DropRewardItem)
    static constexpr float kAppearScale = 0.5F;
    static constexpr double kGrowSeconds = 0.5;
    static constexpr double kLandSeconds = 1.0;
    static constexpr double kFlySeconds = 1.25;
    static constexpr double kFadeAtSeconds = 1.0;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr float kFadedAlpha = 0.2F;

    bool IsCollected = false;

    void Init(const Engine::Sprite* sprite, glm::vec2 appearPos, glm::vec2 targetPos,
              std::function<void(DropRewardItem&)> onDropRewardItemClicked);
    void FlyToIcon(glm::vec2 iconPos, std::function<void()> updateChestTextCallback);
    // Tappable once it has landed.
    bool Tappable() const;

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    void SetTappable(bool value);
    Engine::Sequence motion;

    VELKAR_BIND(Engine::UiImage, chestIcon);
    VELKAR_BIND(Engine::Button, button);
};

// The fury badge: hidden below fury 1, then the level; a tap toggles its explanation, which
// hides itself after a while.
class GuildBossBar_Fury : public Engine::Component {
public:
    VELKAR_CLONE(GuildBossBar_Fury)
    static constexpr double kAutoHideMs = 3000;

    void GuildBossHealthHandler_OnFuryLevelChanged(int fury);
    void OnButtonClicked();
    bool PopupShown() const;
    bool BadgeShown() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> CRAutoHidePopup(Engine::CancellationToken token);
    void StopAutoHide();

    // Shared so that the component copies member-wise; each copy connects its own when enabled.
    std::shared_ptr<Engine::Connection> furyConnection;
    std::shared_ptr<Engine::CancellationSource> autoHide;

    VELKAR_BIND(Engine::Node, furyBadge);
    VELKAR_BIND(Engine::Label, furyText);
    VELKAR_BIND(Engine::Button, furyButton);
    VELKAR_BIND(Engine::Node, furyPopup);
};

// The chest of the current milestone.
class GuildBossBar_Chest : public Engine::Component {
public:
    VELKAR_CLONE(GuildBossBar_Chest)
    void GuildBossHealthHandler_OnCurHealthMilestoneChanged(int milstone);
    void SetEnableChest(BossStatus bossStatus);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Connection> milestoneConnection;
    std::shared_ptr<Engine::Connection> enableConnection;

    VELKAR_BIND(Engine::UiImage, chestImage);
    VELKAR_BIND(Engine::Node, chestObject);
};

class BattleBoss_GuildBossGroup : public Engine::Component {
public:
    VELKAR_CLONE(BattleBoss_GuildBossGroup)
    static constexpr int kPooledChests = 5;
    static constexpr int kMinCollectDelayMs = 50;
    static constexpr int kMaxCollectDelayMs = 149;
    static constexpr double kAfterCollectMs = 2000;
    static constexpr float kBossRaise = 3;

    // The group made last; none once it is gone.
    static std::shared_ptr<BattleBoss_GuildBossGroup> Instance();

    void GuildBossBattleHandler_OnDoActionDropReward(const DicItem& rewards,
                                                     const Engine::Sprite* sprite,
                                                     const BossOnScreen& bossOnScreen);
    void DropReward(const Engine::Sprite* sprite, const BossOnScreen& bossOnScreen);
    glm::vec2 GetRandomDropPos();
    void OnDropRewardItemClicked(DropRewardItem& dropRewardItem);
    // Flies every chest not yet collected to the counter, one by one.
    Engine::Task<> CollectAllDropRewardItems();

    int ChestCount() const { return chestCount; }
    const std::vector<std::shared_ptr<DropRewardItem>>& DropRewardItems() const {
        return dropRewardItems;
    }
    std::size_t RemainingSpots() const { return randomPosList.size(); }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void CountChest();
    glm::vec2 ChestIconPos() const;
    glm::vec2 InZone(glm::vec2 canvasPoint) const;

    std::shared_ptr<Engine::Connection> dropConnection;
    std::vector<std::shared_ptr<DropRewardItem>> dropRewardItems;
    std::vector<std::shared_ptr<Engine::Node>> randomPosList;
    std::vector<std::shared_ptr<Engine::Node>> allDropRewardTargetPos;
    int chestCount = 0;

    VELKAR_BIND(Engine::Label, timerText);
    VELKAR_BIND(Engine::Label, cur2Text);
    VELKAR_BIND(Engine::Label, hgText);
    VELKAR_BIND(Engine::Label, chestText);
    VELKAR_BIND(Engine::Node, chestIconRectTf);
    VELKAR_BIND(Engine::Node, dropRewardZone);
    VELKAR_BIND(Engine::Node, dropRewardItemPf);
    VELKAR_BIND(Engine::Node, bossScreenPos);
    VELKAR_BIND(Engine::Node, targetPositions);
    // The battle screen's own timer, which the group mirrors; found on the screen when awake.
    std::weak_ptr<Engine::Label> sourceTimerText;
};

// The group's parts, for the layout of the battle screen that holds them.
void RegisterGuildBossGroup(Engine::LayoutLoader& layouts);

}  // namespace Velkar
