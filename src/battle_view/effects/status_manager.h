// What every battle status looks like (its loop effect, icon and name) and the one-shot effect
// of heals, deaths and revivals; keeps one loop effect per status per character while it lasts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"
#include "engine/values/ordered_map.h"
#include "services/battle_model/actions.h"
#include "widgets/model3d/view_configs.h"

namespace Velkar {

namespace Engine {
class Node;
}

class CharacterView;
class EffectObject;

struct StatusEffectData {
    std::string Id;
    NodeTemplate LoopTemplate;
    LocatorType LoopTemplateLocator = LocatorType::Base;
    // Sprite name of the icon; empty for none.
    std::string AssetBundleIconName;
    bool IsNegative = false;
    bool ShowText = false;
    std::string LocalizationText;
};

struct ActionEffectData {
    ActionCharacter Id = ActionCharacter::Unknown;
    NodeTemplate ActionTemplate;
    LocatorType ActionTemplateLocator = LocatorType::Base;
};

class StatusManager {
public:
    static constexpr int kLoopCopies = 5;
    static constexpr int kActionCopies = 10;

    // The table of the running game; null before start-up made it.
    static StatusManager* Instance();
    static void SetInstance(std::shared_ptr<StatusManager> manager);
    // Makes the table of the running game from the effects kit unless it exists (start-up);
    // its effect copies are pooled once the battlefield gives the pools a home.
    static StatusManager& Load();

    StatusManager(std::vector<StatusEffectData> statuses, std::vector<ActionEffectData> actions);

    // Registers every loop template with 5 pooled copies and every action template with 10.
    void CachedData();
    // Sprite name of the status icon; empty for an unknown status or one without icon.
    std::string GetStatusIcon(const std::string& statusId) const;
    bool IsStatusShowName(const std::string& statusId) const;
    bool TryGetLocalizationText(const std::string& statusId, std::string& result) const;
    bool IsNegativeStatus(const std::string& statusId) const;

    void PlayActionEffect(ActionCharacter id, CharacterView& characterView);
    void AddStatus(const std::string& statusId, CharacterView& characterView);
    void RemoveStatus(const std::string& statusId, CharacterView& characterView);
    void RemoveAllStatus(CharacterView& characterView);
    std::size_t LoopCount() const { return cachedEffectObjects.Size(); }
    bool HasLoop(const std::string& idInGame, const std::string& statusId) const;

private:
    static std::string Key(const std::string& idInGame, const std::string& statusId) {
        return idInGame + "-" + statusId;
    }
    Engine::OrderedMap<std::string, StatusEffectData> dictStatus;
    Engine::OrderedMap<int, ActionEffectData> dictActions;
    Engine::OrderedMap<std::string, std::shared_ptr<EffectObject>> cachedEffectObjects;
};

// Bobs its node up and down without end while it is shown.
class FlyFloatingEffect : public Engine::Component {
public:
    VELKAR_CLONE(FlyFloatingEffect)
    static constexpr double kDelayedStartMs = 500;
    float time = 1;
    float strength = 1;
    float delayStart = 0;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> Swing();
    glm::vec3 oldPos{0};
    Engine::Tween motion;
};

}  // namespace Velkar
