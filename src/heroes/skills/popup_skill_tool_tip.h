// The skill button of the hero screens and the two skill tooltips: one for hero, boss and main
// character skills by id, one for the elder tree's branch skills with every level given.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Wraps every number of a description (with a sign, percent or bracket beside it) in green.
std::string HighlightNumbers(const std::string& description);

// Carries the one id from which PopupSkillToolTip derives the kind of skill, its owner and its
// level.
class SkillToolTipData : public Data {
public:
    // Either a hero or boss id with "-A" or "-P" and one level digit at its end, such as "H12-A2",
    // or a main character id that starts with "A" (passive) or "W" (active) and ends in its level
    // digit.
    std::string SkillId;
};

class PopupSkillToolTip : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupSkillToolTip";
    // Bounds the levels looked up in the skill table. Ids carry the level as one character, so a
    // value above 9 would also need another way to parse them.
    static constexpr int MaxLevelCharacterSkill = 3;
    // The last level listed for a main character skill; its levels are not checked against the
    // skill table.
    static constexpr int MaxLevelMainCharacterSkill = 5;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // OnActive calls this once the unlock levels are read; before that, the tips name level 0.
    void Show(const SkillToolTipData& data);
    void ShowCharacterSkill(const std::string& id);

    static std::string GetNameText(const std::string& characterId, int level, bool isPassive);
    static std::string GetDescriptionText(const std::string& characterId, int level,
                                          bool isPassive);
    static std::string GetUnlockTipText(int level);

    const std::string& NameText() const { return skillNameText->Text(); }
    const std::string& DescriptionText() const { return skillDescriptionText->Text(); }
    const std::string& NextLevelText() const { return nextLevelDescriptionText->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, skillNameText);
    VELKAR_BIND(Engine::Node, passive);
    VELKAR_BIND(Engine::Label, skillDescriptionText);
    VELKAR_BIND(Engine::Label, nextLevelDescriptionText);
    VELKAR_BIND(Engine::Node, nextLevelPanel);
    VELKAR_BIND(Engine::Button, closeButton);

    bool isInitialized = false;
    // Entry k - 1 is the level at which skill level k unlocks. SkillSlot reads the same two config
    // texts to work out the level reached.
    std::vector<int> levelUnlockActives;
    std::vector<int> levelUnlockPassives;
};

// Needs neither the skill table nor the config for its levels: the caller hands over ids, progress
// and unlock levels together, and a name or description without a translation is left empty.
class PopupSkillToolTipv2 : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupSkillToolTipv2";
    class PopupData : public Data {
    public:
        // The level reached, counted from 1; 0 greys the first level as well.
        int currentIndex = 0;
        std::string skillId;
        // One id per level in rising order, as the position alone decides which level a text
        // belongs to. With fewer than two ids the panel of further levels is hidden.
        std::vector<std::string> passiveSkillIds;
        // Keyed by skill level from 1, not by position in passiveSkillIds.
        std::map<int, int> unlockLevels;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void Show(const PopupData& data);

    static std::string GetNameText(const std::string& skillId);
    static std::string GetDescriptionText(const std::string& skillId);

    const std::string& DescriptionText() const { return skillDescriptionText->Text(); }
    const std::string& NextLevelText() const { return nextLevelDescriptionText->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, skillItem);
    VELKAR_BIND(Engine::Label, skillNameText);
    VELKAR_BIND(Engine::Label, skillDescriptionText);
    VELKAR_BIND(Engine::Label, nextLevelDescriptionText);
    VELKAR_BIND(Engine::Node, nextLevelPanel);
    VELKAR_BIND(Engine::Button, closeButton);
};

// The skill button of a hero: its icon at the level reached, or greyed with a lock.
class SkillSlot : public Engine::Component {
public:
    VELKAR_CLONE(SkillSlot)
    enum class SlotType { Locked = 0, Unlock = 1, Disable = 2 };

    void InitActiveSkill(const std::string& characterId, int level);
    void InitPassiveSkill(const std::string& characterId, int level);
    // Whether the skill table holds a passive skill for the hero at all.
    static bool HasPassiveSkill(const std::string& characterId);
    void InitLock();
    void InitDisable();
    void RefreshUI();
    void OnTabButton();

    const std::string& SkillId() const { return currentIdSkill; }
    SlotType Type() const { return currentType; }
    // Optional; called on a tap just before the tooltip opens.
    std::function<void()> OnBeforeShow;

protected:
    void OnAwake() override;

private:
    void InitSkill(const std::string& characterId, int level, bool isPassive);

    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::Node, lockedObject);
    VELKAR_BIND(Engine::Node, unlockObject);
    VELKAR_BIND(Engine::UiImage, skillImage);
    VELKAR_BIND(Engine::Node, lockSkill);

    // Filled only in the Unlock state; InitLock and InitDisable empty it.
    std::string currentIdSkill;
    SlotType currentType = SlotType::Disable;
    // Non-owning pointers, set in OnAwake; null where a type has nothing to show.
    std::map<SlotType, Engine::Node*> dictSlotTypeObj;
};

}  // namespace Velkar
