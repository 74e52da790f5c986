// One hero panel of the in-battle screen: portrait, name, extra stars, health and skill-charge
// fills, the skill button that fires the hero's active skill and the auto button. The screen
// lends a panel to each player character; the character's view reports to it.
#pragma once

#include <string>

#include "battle_view/view/character_view.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

class CharacterModel;

enum class StateAnimButton { None = 0, Ready = 1, Active = 2, Die = 3 };

class PlayerViewInfo : public Engine::Component, public IPlayerViewInfo {
public:
    VELKAR_CLONE(PlayerViewInfo)
    static constexpr double HealthAnimDuration = 0.2;
    static constexpr double ActiveSkillSeconds = 2.0;
    // One turn of the auto buttons' shared spin, in real seconds.
    static constexpr double SpinSeconds = 2.0;
    // The skill button bursts once as the skill goes off: it swells and settles back.
    static constexpr float SkillBurstScale = 1.2F;
    static constexpr double SkillBurstSeconds = 0.3;
    static constexpr std::string_view kFree = "Free";
    static constexpr std::string_view kUsing = "Using";
    // The skill button's three animations.
    static constexpr std::string_view activeSkillKey = "ActiveSkill";
    static constexpr std::string_view skillReadyKey = "SkillReady";
    static constexpr std::string_view deActiveSkillKey = "DeactiveSkill";
    // The ready glow breathes while the skill waits for a press.
    static constexpr double ReadyPulseSeconds = 0.7;
    // As the skill goes off the hero's big card rises over the panel and fades.
    static constexpr double BigCardSeconds = 0.9;
    static constexpr float BigCardRise = 150.0F;

    void InitData(const CharacterModel& model) override;
    void ShowButtonSkill() override;
    void HideButtonSkill() override;
    void UpdateCooldownSkill(float percentCooldown, bool isSkillReady) override;
    void ActiveSkill() override;
    void OnHealHP(const ActionHealHP& data) override;
    void OnTakeDamage(const ActionTakeDamage& data) override;
    Engine::Node& PanelNode() override { return *GetNode(); }
    // Health of this panel's hero after a hit or a heal (other heroes' actions are ignored).
    void OnTakeDamage(const std::string& characterId, float healPercent);
    void OnHealHP(const std::string& characterId, float healPercent);
    void ForceHp(float percent) override;
    void DisableSkillWhenPlayerDie() override;
    void EnableSkillWhenPlayRevive() override;
    void PlaySkill();
    void ListenerClickBtnAutoPlaySkill();
    // Each showing of the battle screen offers every hero's auto button again.
    void ShowAutoButton() { btnAuto->GetNode()->SetActive(true); }
    bool AutoButtonShown() const { return btnAuto->GetNode()->ActiveSelf(); }

    const std::string& PlayerId() const { return playerId; }
    StateAnimButton State() const { return stateAnim; }
    bool IsAutoPlaySkill() const { return isAutoPlaySkill; }
    bool IsFree() const;
    // The hero's own portrait shows (else the mark of its race).
    bool ShowsPortrait() const { return imgAvatar->GetNode()->ActiveSelf(); }
    Button& SkillButton() { return *btnSkill; }
    // The fills as shown (for the screen's tests and the gallery).
    float HealthFill() const { return healthBar->FillAmount(); }
    float DelayedHealthFill() const { return healthBarDelayed->FillAmount(); }
    float ChargeFill() const { return manaBar->FillAmount(); }
    // How many panels spin their auto button now; the spin is shared by all of them.
    static int SpinningCount();
    // The shared spin's angle in degrees (0 while no panel spins).
    static double autoButtonRotateAngle();
    // The auto button's spinning part, in degrees about the view axis.
    float AutoRotation() const { return autoRotation; }
    // The last animation the skill button was asked to play.
    std::string_view LastSkillAnimation() const { return lastSkillAnimation; }
    bool BigCardShown() const { return bigCard->ActiveSelf(); }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    // The frame and ground of the hero's star count, and the line colour of its rarity.
    void ChangeBg(int rarity, int star);
    void SetState(StateAnimButton state);
    void Disable();
    void EnableSkill();
    void SetGreyed(bool greyed);
    void PlaySpin(bool on);
    void SetAutoRotation(double degrees);
    void PlayTweenRotate();
    void PauseTweenRotate();
    // Plays one of the skill button's animations by its key.
    void animActiveSkill(std::string_view key);
    void RunHealth(float value, bool afterDamage);
    Engine::Task<> BackToNoneAfterActive(std::uint64_t activation);

    VELKAR_BIND(Button, btnSkill);
    VELKAR_BIND(Button, btnAuto);
    VELKAR_BIND(Engine::Node, autoButtonRotation);
    VELKAR_BIND(UiImage, backgroundImage);
    VELKAR_BIND(UiImage, imgAvatar);
    VELKAR_BIND(UiImage, borderImage);
    VELKAR_BIND(Label, txtRaceMark);
    VELKAR_BIND(Label, txtName);
    VELKAR_BIND(Engine::Node, starRow);
    VELKAR_BIND(Panel, lineBar);
    VELKAR_BIND(Panel, backgroundLineBar);
    VELKAR_BIND(Engine::Node, bigCard);
    VELKAR_BIND(Panel, bigCardPlate);
    VELKAR_BIND(UiImage, imgFrameBig);
    VELKAR_BIND(UiImage, imgAvatarBig);
    VELKAR_BIND(Label, txtRaceMarkBig);
    VELKAR_BIND(Engine::Node, readyGlow);
    VELKAR_BIND(UiImage, healthBar);
    VELKAR_BIND(UiImage, healthBarDelayed);
    VELKAR_BIND(UiImage, manaBar);
    VELKAR_BIND(Engine::Node, ContentPlayerView);

    std::string playerId;
    StateAnimButton stateAnim = StateAnimButton::None;
    bool isAutoPlaySkill = false;
    bool spinning = false;
    float autoRotation = 0;
    std::weak_ptr<Engine::Node> spinningPart;
    std::string_view lastSkillAnimation;
    Engine::Tween readyPulse;
    Engine::Tween bigCardRun;
    std::uint64_t activation = 0;
    Engine::Tween healthTween;
    Engine::Tween delayHealthTween;
    Engine::Tween skillBurst;
};

}  // namespace Velkar
