// Small lines the gear, artifact and signature screens share: a row of level stars, one stat
// with its current and next value, and one passive-skill stage with its unlock state.
#pragma once

#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/stat_types.h"

namespace Velkar {

// Star images laid out in the layout; the first `maxLevel` show, the first `currentLevel` lit.
class EquipmentStarsView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentStarsView)
    void ShowStars(int maxLevel, int currentLevel);
    int Shown() const;
    int Lit() const;

private:
    VELKAR_BIND(Engine::Node, stars);
};

class EquipmentStatView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentStatView)
    // An empty `newStat` hides the arrow and the new value.
    void InitStat(StatType statType, const std::string& currentStat, const std::string& newStat);

private:
    VELKAR_BIND(Engine::Label, statName);
    VELKAR_BIND(Engine::Label, statCurrent);
    VELKAR_BIND(Engine::Node, newGroup);
    VELKAR_BIND(Engine::Label, statNew);
};

class SkillUnlockView : public Engine::Component {
public:
    VELKAR_CLONE(SkillUnlockView)
    void InitView(const std::string& text, bool active);
    bool Active() const { return active; }

private:
    bool active = false;
    VELKAR_BIND(Engine::Node, toggleOn);
    VELKAR_BIND(Engine::Label, skillText);
};

}  // namespace Velkar
