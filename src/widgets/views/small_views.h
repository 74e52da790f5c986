// One-purpose views that feature screens place and fill: a stat row, a buff cell, an icon with
// an info tooltip, the landing point of flying hero rewards, a text binding and a picture.
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/stat_types.h"
#include "records/equipment/equipment_enums.h"
#include "records/heroes/hero_enums.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

// A stat and its value, with the change beside it.
class StatItem : public Engine::Component {
public:
    VELKAR_CLONE(StatItem)
    static constexpr std::string_view kGainColour = "#00FF0A";
    static constexpr std::string_view kLossColour = "#FFFFFF";

    // "Attack + 1,250" in the number text.
    void Init(const BonusStat& stat);
    // Value in "0.###", followed by the change when it is not 0.
    void Init2(StatType statType, float value, float offValue);
    // The same in percent: value and change times 100, "%" after each.
    void Init2Percent(StatType statType, float value, float offValue);
    void SetCustomText(std::string title, std::string number);
    const std::string& Title() const { return titleText->Text(); }
    const std::string& Number() const { return numberText->Text(); }

private:
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, numberText);
};

// A buff's picture and its percentage.
class BuffItem : public Engine::Component {
public:
    VELKAR_CLONE(BuffItem)
    void Init(EquipmentStatType type, float percentIn100);
    const std::string& Text() const { return text->Text(); }

private:
    VELKAR_BIND(Engine::UiImage, buffImage);
    VELKAR_BIND(Engine::Label, text);
};

// An icon whose tap explains it in the floating tooltip, with the race or range sound.
class IconInfoTooltip : public Engine::Component {
public:
    VELKAR_CLONE(IconInfoTooltip)
    void SetImage(const Engine::Sprite* sprite);
    void SetRace(RaceCharacterType value) { race = value; }
    void SetRange(RangeType value) { rangeType = value; }
    void SetKeyLocalize(std::string key) { keyLocalize = std::move(key); }
    void ShowTooltip();

    std::string keyLocalize;
    RaceCharacterType race = RaceCharacterType::Unknown;
    RangeType rangeType = RangeType::Unknown;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, img);
    VELKAR_BIND(Engine::Button, button);
};

// Where flying hero rewards land: every hero id of the hero table.
class HeroAnimationReward : public Engine::Component, public IAnimationRewardRegister {
public:
    VELKAR_CLONE(HeroAnimationReward)
    bool IsActive() const override { return true; }
    glm::vec3 GetEndPositionAnimation(const std::string& itemId) const override;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;
};

// Writes a function's text into a label whenever asked.
class ShowTextHandler {
public:
    ShowTextHandler(std::function<std::string()> funcData, Engine::Label* label)
        : funcData(std::move(funcData)), textMeshProUGUI(label) {}
    void Excute() const;

private:
    std::function<std::string()> funcData;
    Engine::Label* textMeshProUGUI;
};

// A picture holder.
class ProhibitItem : public Engine::Component {
public:
    VELKAR_CLONE(ProhibitItem)
    void SetImage(const Engine::Sprite* sprite);

private:
    VELKAR_BIND(Engine::UiImage, mainImg);
};

}  // namespace Velkar
