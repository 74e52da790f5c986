// Small lines the gear, artifact and signature screens share: a row of level stars, one stat
// with its current and next value, and one passive-skill stage with its unlock state.
#pragma once

#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/stat_types.h"

namespace Velkar {

// How the stars of a level cap are laid out: one row up to ten, past ten two rows, and past
// fifty as many rows of at most 25 as it takes; the rows as even as they go (the last may be
// shorter).
struct StarRows {
    int columns = 0;
    int rows = 0;
};
StarRows ArrangeStars(int maxLevel);

// Star images laid out in the layout; the first `maxLevel` show, the first `currentLevel` lit.
// In a grid the stars wrap as ArrangeStars says, and a cap past the images the layout holds
// gets more copies of the first.
class EquipmentStarsView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentStarsView)
    void ShowStars(int maxLevel, int currentLevel);
    // The columns of the grid, or 0 when the stars stand in a plain row.
    int Columns() const;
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
