/*
 * Fills the small rows that show level stars, a stat with its values and a passive-skill stage.
 * ShowStars takes its column count from ArrangeStars, adds missing star images and then sets each
 * star's visibility and colour. Columns, Shown and Lit keep no counters but read the scene nodes
 * back, so they report what was last put there.
 */
#include "equipment/screens/gear_lines.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/layout/layout_group.h"
#include "services/gear/equipment_utils.h"

namespace Velkar {

namespace {

constexpr glm::vec4 kLit{1, 1, 1, 1};
constexpr glm::vec4 kUnlit{0.12f, 0.12f, 0.16f, 0.9f};
constexpr std::string_view kActiveText = "#8BEAE5";
constexpr std::string_view kInactiveText = "#8A8FA3";
constexpr int kStarsInOneRow = 10;
constexpr int kWidestStarRow = 25;

}  // namespace

StarRows ArrangeStars(int maxLevel) {
    if (maxLevel <= 0) return {};
    if (maxLevel <= kStarsInOneRow) return {maxLevel, 1};
    // Both divisions round up. A cap of 11 gives max(2, 35 / 25 = 1) = 2 rows of 12 / 2 = 6
    // columns, so 6 + 5 stars; a cap of 60 gives 84 / 25 = 3 rows of 62 / 3 = 20.
    const int rows = std::max(2, (maxLevel + kWidestStarRow - 1) / kWidestStarRow);
    return {(maxLevel + rows - 1) / rows, rows};
}

void EquipmentStarsView::ShowStars(int maxLevel, int currentLevel) {
    GetNode()->SetActive(true);
    if (const auto grid = stars->Get<Engine::GridLayout>()) {
        // An empty layout has no first star to copy, so it stays empty.
        if (!stars->Children().empty()) {
            const auto first = stars->Children().front();
            while (static_cast<int>(stars->Children().size()) < maxLevel)
                Engine::Instantiate(first, stars.Ptr());
        }
        // ArrangeStars answers 0 columns for a cap of 0 or less; the grid still gets one.
        grid->columns = std::max(1, ArrangeStars(maxLevel).columns);
        grid->SetDirty();
    }
    int index = 0;
    for (const auto& star : stars->Children()) {
        // Stars past the cap are hidden, not removed, so a later, higher cap can use them again.
        // With a cap of 5 and level 3, indexes 0 to 2 are lit, 3 and 4 are dark and the rest are
        // hidden.
        star->SetActive(index < maxLevel);
        if (auto graphic = star->Get<Engine::Graphic>())
            graphic->colour = index < currentLevel ? kLit : kUnlit;
        ++index;
    }
}

int EquipmentStarsView::Columns() const {
    const auto grid = stars->Get<Engine::GridLayout>();
    return grid ? grid->columns : 0;
}

int EquipmentStarsView::Shown() const {
    int count = 0;
    for (const auto& star : stars->Children()) count += star->ActiveSelf() ? 1 : 0;
    return count;
}

int EquipmentStarsView::Lit() const {
    int count = 0;
    // A level above the cap also gives hidden stars the lit colour, hence the ActiveSelf test. The
    // exact colour comparison works because ShowStars assigns this same constant.
    for (const auto& star : stars->Children())
        if (auto graphic = star->Get<Engine::Graphic>())
            count += star->ActiveSelf() && graphic->colour == kLit ? 1 : 0;
    return count;
}

void EquipmentStatView::InitStat(StatType statType, const std::string& currentStat,
                                 const std::string& newStat) {
    GetNode()->SetActive(true);
    // A stat type without a localized name falls back to its enum name.
    statName->SetText(EquipmentUtils::GetLocalizeStatType(statType).value_or(
        std::string(Engine::EnumName(statType))));
    statCurrent->SetText(currentStat);
    newGroup->SetActive(!newStat.empty());
    statNew->SetText(newStat);
}

void SkillUnlockView::InitView(const std::string& text, bool isActive) {
    active = isActive;
    toggleOn->SetActive(isActive);
    skillText->SetText("<color=" + std::string(isActive ? kActiveText : kInactiveText) + ">" +
                       text + "</color>");
}

}  // namespace Velkar
