// Short-lived words over the battle: damage and heal numbers, status and stat words, and the
// speech bubble of a player hero in the idle battle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"

namespace Velkar {

namespace Engine {
class Label;
class Node;
class CanvasGroup;
}  // namespace Engine

struct ActionTakeDamage;
struct ActionHealHP;

struct HpLostConfig {
    glm::vec4 ColorNormal{1, 1, 1, 1};
    glm::vec4 ColorCritical{1, 0.85f, 0.2f, 1};
    float FontSize = 44;
    float FontSizeCritical = 60;
    float RandomValue = 200;
    float BeginScale = 1.6f;
    float TopMove = 80;
    float LeftMove = 60;
    float BotMove = 60;
};

struct HpHealConfig {
    glm::vec4 ColorHeal{0.45f, 1, 0.45f, 1};
    float FontSize = 44;
    float RandomValue = 150;
    float BeginScale = 1.5f;
    float TopMove = 80;
};

struct StatusTextConfig {
    glm::vec4 Color{1, 1, 1, 1};
    float FontSize = 40;
    float RandomValue = 0;
    float BeginScale = 1.5f;
    float TopMove = 60;
};

// One damage or heal number; free while hidden.
class HpLost : public Engine::Component {
public:
    VELKAR_CLONE(HpLost)
    // How high over a character's feet the number starts, by side.
    static constexpr float kEnemyRaise = 2.75f;
    static constexpr float kPlayerRaise = 1.0f;

    void Build();
    void InitDataLostHp(const ActionTakeDamage& data, const HpLostConfig& config,
                        const glm::vec3& position);
    void InitDataHealHp(const ActionHealHP& data, const HpHealConfig& config,
                        const glm::vec3& position);
    Engine::Task<> PlayAnimPlayerLost(HpLostConfig config);
    Engine::Task<> PlayAnimEnemyLost(HpLostConfig config);
    Engine::Task<> PlayAnimHealHp(HpHealConfig config);
    bool IsFree() const;
    std::string Text() const;
    glm::vec4 Colour() const;
    float FontSize() const;

    std::shared_ptr<Engine::Label> txtValue;

private:
    Engine::Task<> PopAndRise(float beginScale, float topMove);
};

// One status or stat word; free while hidden.
class StatusText : public Engine::Component {
public:
    VELKAR_CLONE(StatusText)
    // Words of one character start at least this far apart.
    static constexpr double kQueueGapMs = 200;

    void Build();
    void SetText(const std::string& text, const StatusTextConfig& config,
                 const glm::vec3& position);
    // Shows, pops and rises; calls `release` when the next queued word may start.
    Engine::Task<> PlayAnim(StatusTextConfig config, std::function<void()> release);
    bool IsFree() const;
    std::string Text() const;

    std::shared_ptr<Engine::Label> txtValue;
};

// The one speech bubble of the idle battle. It stays under the interface and out of the side
// columns of buttons that stand over the battlefield, and below the top bar.
class RandomDialogueText : public Engine::Component {
public:
    VELKAR_CLONE(RandomDialogueText)
    static constexpr float kRaise = 2.75f;
    static constexpr double kHoldSeconds = 4;
    static constexpr glm::vec2 kSize{560, 110};
    // Interface units kept free at the left and right edges (the side columns) and at the top.
    static constexpr float kSideClearance = 170;
    static constexpr float kTopClearance = 440;

    // The bubble's anchor (its bottom centre) for a head point, within a canvas of `canvas` units.
    static glm::vec2 KeepClear(glm::vec2 point, glm::vec2 canvas);

    void Build();
    void SetData(const std::string& dialogue, std::shared_ptr<Engine::Node> target);
    void PlayAnim();
    void Hide();
    bool IsShowing() const;
    std::string Line() const;

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<Engine::CanvasGroup> canvasGroup;
    std::shared_ptr<Engine::Label> dialogue;
    std::weak_ptr<Engine::Node> currentTarget;
    Engine::Tween showSequence;
};

}  // namespace Velkar
