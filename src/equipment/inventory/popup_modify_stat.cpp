/*
 * Compares two lists of stats and shows a row for each listed stat that differs. OnActive passes
 * its data to Show, which sets the title and the hero card and fills the rows from Changes. No
 * state but the row views is kept between calls.
 */
#include "equipment/inventory/popup_modify_stat.h"

#include "equipment/screens/gear_lines.h"
#include "screens/common/screen_texts.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Sets the order of the rows and also which stats can appear: a change in a type not listed here
// is not shown.
constexpr StatType kOrder[] = {StatType::Attack,     StatType::MaxHp,    StatType::Defence,
                               StatType::AttackRate, StatType::Critical, StatType::CriticalDamage};

// The first entry of a type counts; later ones are not added to it.
float ValueOf(const std::vector<BonusStat>& stats, StatType type) {
    for (const BonusStat& stat : stats)
        if (stat.Type == type) return stat.Value;
    return 0;
}

}  // namespace

// Attack going from 100 to 120, MaxHp staying at 500 and a Critical of 5 found only in `after`
// give two rows: Attack 100 to 120 and Critical 0 to 5.
std::vector<PopupModifyStat::Change> PopupModifyStat::Changes(const std::vector<BonusStat>& before,
                                                              const std::vector<BonusStat>& after) {
    std::vector<Change> changes;
    for (StatType type : kOrder) {
        const float was = ValueOf(before, type);
        const float now = ValueOf(after, type);
        if (was != now) changes.push_back({type, was, now});
    }
    return changes;
}

void PopupModifyStat::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto view = std::dynamic_pointer_cast<ViewData>(data);
    Show(view ? *view : ViewData{});
}

void PopupModifyStat::Show(const ViewData& viewData) {
    // A ready title wins over the key, which is translated; with both empty the label is hidden.
    const std::string title = !viewData.titleString.empty() ? viewData.titleString
                              : !viewData.titleKey.empty()  ? ScreenTexts::Tr(viewData.titleKey)
                                                            : std::string();
    titleText->GetNode()->SetActive(!title.empty());
    titleText->SetText(title);
    heroBox->SetActive(static_cast<bool>(viewData.characterInfo));
    if (viewData.characterInfo) heroCard->SetData(viewData.characterInfo);
    ContainerUtilities::UpdateContainer<EquipmentStatView, Change>(
        rows, statTemplate.Ptr(), *statList,
        Changes(viewData.previuosStats, viewData.nextiuosStats),
        [](EquipmentStatView& row, const Change& change) {
            row.InitStat(change.type,
                         CalculatorCombatPower::ToStringFormat(change.type, change.before),
                         CalculatorCombatPower::ToStringFormat(change.type, change.after));
        });
}

}  // namespace Velkar
