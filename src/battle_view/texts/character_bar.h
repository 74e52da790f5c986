// Over the heads of the battle: a health bar with status icons per character (and the one boss
// bar), and the level badge with the race icon.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "engine/values/ordered_map.h"
#include "records/battle/battle_enums.h"

namespace Velkar {

namespace Engine {
class Label;
class Node;
class UiImage;
}  // namespace Engine

class CharacterView;
struct ActionTakeDamage;
struct ActionHealHP;

// Places UI rectangles over world points through the battle camera.
struct WorldToUi {
    // The interface point over `world`; false when there is no battle camera or the point is
    // behind it.
    static bool Project(const glm::vec3& world, Engine::Node& uiNode, glm::vec2& anchored);
};

// The health bar of one character (or the boss bar, which stays where the layout put it).
class CharacterBar : public Engine::Component {
public:
    VELKAR_CLONE(CharacterBar)
    static constexpr float kDefaultAnimTime = 0.2f;
    // Player bars sit this far (interface units) above the head point.
    static constexpr float kPlayerBarRaise = 7;

    float AnimRealHPTime = kDefaultAnimTime;
    float AnimFakeHPTime = kDefaultAnimTime;
    bool IsMainBoss = false;
    bool IsFree = true;
    IdTeam idTeam = IdTeam::Player;
    // Raised with the new health fill.
    std::function<void(float)> onHpBarChanged;

    // Builds the bar's parts under its node (a normal bar or the wide boss bar).
    void Build(bool isMainBoss);
    void InitData(CharacterView* character, const std::string& bossId);
    void OnTakeDamage(const ActionTakeDamage& actionData);
    void OnHealHP(const ActionHealHP& data);
    void ForceHp(float percent);
    void UpdateDungeonBossBar(const ActionTakeDamage& actionData);
    void AddStatus(const std::string& statusId, int stack);
    void RemoveStatus(const std::string& statusId);
    void RemoveAllStatus();
    // Places the bar over its character once.
    void Place();

    float HealthFill() const;
    float GhostFill() const;
    CharacterView* Character() const { return characterView; }
    const Engine::OrderedMap<std::string, std::shared_ptr<Engine::Node>>& StatusIcons() const {
        return statusIconActive;
    }
    // The stack label shown on a status icon ("" when hidden).
    std::string StackText(const std::string& statusId) const;

protected:
    void LateUpdate() override;

private:
    // Animates the health fill (`real`) or the ghost fill to `end`.
    Engine::Tween AnimHealthBar(float end, bool real, float time);
    void SetFill(bool real, float value);
    static void KillTweenHeath(Engine::Tween& tween);
    void Raise(float value) const;

public:
    // Parts, made by Build.
    std::shared_ptr<Engine::Node> imgCurrentHp, imgCurrentHpFake;
    std::shared_ptr<Engine::UiImage> iconRace;
    std::shared_ptr<Engine::Node> statusBar;
    std::shared_ptr<Engine::Label> txtName, txtNameBoss, txtHpBoss;

private:
    Engine::Tween tweenRealHealth;
    Engine::Tween tweenFakeHealth;
    float oldHealPercent = 1;
    float realFill = 1, fakeFill = 1, fillWidth = 0;
    CharacterView* characterView = nullptr;
    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Node>> statusIconActive;
    std::deque<std::shared_ptr<Engine::Node>> statusIconDisabled;
};

// The level and race badge under a character in the lobby.
class CharacterLevel : public Engine::Component {
public:
    VELKAR_CLONE(CharacterLevel)
    bool IsFree = true;
    void InitData(CharacterView* character);
    CharacterView* Character() const { return characterView; }
    std::string LevelText() const;

protected:
    void LateUpdate() override;

private:
    void Place();
    CharacterView* characterView = nullptr;

public:
    void Build();
    std::shared_ptr<Engine::UiImage> iconRace;
    std::shared_ptr<Engine::Label> txtLevel;
};

}  // namespace Velkar
