/*
 * Fills a stats panel from rows that already exist in its template. The rows are indexed once by
 * stat type; each Init then hides them all and shows those the piece has a value for. A mistake in
 * the template throws when the rows are built, so it surfaces early and not as a missing stat.
 */
#include "equipment/screens/equipment_stats.h"

#include <stdexcept>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "equipment/legacy/equipment_card_view.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "services/power/combat_power.h"

namespace Velkar {

void EquipmentStats::OnAwake() {
    BuildRows();
}

// The copied index still points to the nodes of the original. Both lines are needed: the flag
// makes BuildRows run again, and without the clearing it would reject every type as listed twice.
void EquipmentStats::OnCloned(const Engine::CloneMap&) {
    dicConfigs.Clear();
    built = false;
}

// Called from OnAwake and ResetAll, whichever comes first; later calls return at once.
void EquipmentStats::BuildRows() {
    if (built) return;
    built = true;
    for (const auto& child : statRows->Children()) {
        // The node's name is the key, so renaming a row in the template changes which stat it
        // shows or makes this throw.
        const auto type = Engine::ParseEnum<StatType>(child->Name());
        if (!type) throw std::invalid_argument("stats panel row of no stat type: " + child->Name());
        if (dicConfigs.Contains(*type))
            throw std::invalid_argument("stats panel lists " + child->Name() + " twice");
        const auto image = child->FindDeep("image");
        const auto text = child->FindDeep("statText");
        StatConfig row{.main = child,
                       .statType = *type,
                       .image = image ? image->Get<Engine::UiImage>() : nullptr,
                       .statText = text ? text->Get<Engine::Label>() : nullptr};
        // Text is required, while a row may lack an image and then simply has no icon.
        if (!row.statText)
            throw std::invalid_argument("stats panel row without text: " + child->Name());
        if (row.image) {
            if (IconManager* icons = IconManager::TryInstance())
                if (const Engine::Sprite* icon = icons->GetStatIcon(*type))
                    row.image->SetSprite(*icon);
        }
        dicConfigs.Set(*type, std::move(row));
    }
}

void EquipmentStats::ResetAll() {
    BuildRows();
    for (const auto& [type, row] : dicConfigs) row.main->SetActive(false);
}

// Compares level 1 with the given level. An attack of 100 at level 1 and 130 at level 5 passes the
// pair 100 and 130 on to be formatted.
void EquipmentStats::Init(std::string_view equipmentId, int level) {
    const std::string id(equipmentId);
    BonusStatList atOne, atOnePercent, atLevel, atLevelPercent;
    CalculatorCombatPower::GetBonusStatByEquipment(id, 1, atOne, atOnePercent);
    CalculatorCombatPower::GetBonusStatByEquipment(id, level, atLevel, atLevelPercent);
    // Hides the rows of the previous piece, which would otherwise stay beside the new ones.
    ResetAll();
    for (const BonusStat& stat : atLevel) {
        const StatConfig* row = dicConfigs.Find(stat.Type);
        // A stat of value 0, or one the template has no row for, is left out without an error.
        if (!row || stat.Value == 0) continue;
        row->main->SetActive(true);
        row->statText->SetText(
            CalculatorCombatPower::ToStringOffset({stat.Type, StatValue(atOne, stat.Type)}, stat));
    }
    // The faction comes from a separate config table. A piece missing there yields an empty text,
    // which hides the panel.
    const auto* older = GameData::Config().EquipmentConfigP2Ref.Find(id);
    const std::string faction =
        older && *older ? EquipmentCardView::GetFactionText(**older) : std::string();
    factionPanel->SetActive(!faction.empty());
    if (!faction.empty())
        factionTitleText->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_FACTION_EQUIPMENT_BONUS"), faction));
}

const EquipmentStats::StatConfig* EquipmentStats::Row(StatType type) const {
    return dicConfigs.Find(type);
}

bool EquipmentStats::FactionShown() const {
    return factionPanel->ActiveSelf();
}

}  // namespace Velkar
