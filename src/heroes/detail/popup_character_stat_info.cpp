/*
 * Shows one hero's main stats as a list of lines, each a name and a formatted value. OnActive
 * turns the hero record it is given into a battle form, has the combat power calculator total its
 * stats once, and fills one line per entry of ViewList from that result. StatName and ViewList are
 * static and need no open popup.
 */
#include "heroes/detail/popup_character_stat_info.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/ui_system.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {}  // namespace

std::string PopupCharacterStatInfo::StatName(StatType type) {
    switch (type) {
        case StatType::Attack:
            return ScreenTexts::Tr("STRING_STAT_ATK");
        case StatType::Defence:
            return ScreenTexts::Tr("STRING_STAT_DEF");
        case StatType::Critical:
            return ScreenTexts::Tr("STRING_STAT_CRITCHANCE");
        case StatType::CriticalDamage:
            return ScreenTexts::Tr("STRING_STAT_CRITDMG");
        case StatType::MaxHp:
            return ScreenTexts::Tr("STRING_STAT_HP");
        case StatType::AttackRate:
            return ScreenTexts::Tr("STRING_STAT_ATKSPD");
        default:
            return {};
    }
}

// The order here is the order of the lines on screen. The list is built on first use and shared by
// reference afterwards.
const std::vector<StatType>& PopupCharacterStatInfo::ViewList() {
    static const std::vector<StatType> list{StatType::MaxHp,    StatType::Attack,
                                            StatType::Defence,  StatType::AttackRate,
                                            StatType::Critical, StatType::CriticalDamage};
    return list;
}

void PopupCharacterStatInfo::OnAwake() {
    viewTemplate->SetActive(false);
}

void PopupCharacterStatInfo::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto open = std::dynamic_pointer_cast<PopupCaracterStatInfoData>(data);
    if (!open || !open->characterCard) throw std::invalid_argument("the stat popup needs a hero");
    const InventoryCharacterCard& card = *open->characterCard;
    // Without a save the battle form starts blank instead of being built from the card. The four
    // fields below are copied from the card in either case, so id, level and star match what the
    // opener passed.
    CharacterInfo hero = GameData::TrySave() ? CharacterInfo(card) : CharacterInfo();
    hero.CharacterId = card.characterId;
    hero.GenId = card.genId;
    hero.Level = card.level;
    hero.Star = card.star;
    const BonusStatList stats = CalculatorCombatPower::GetAllStats(hero);
    // Each line needs children named nameText, valueText and backgroundImage. Indexes 0, 2 and 4
    // get the stripe, which are hit points, defence and critical chance.
    ContainerUtilities::UpdateContainer<Engine::Node, StatType>(
        poolView, viewTemplate.Ptr(), *viewContainer, ViewList(),
        [&stats](Engine::Node& line, const StatType& type, int index) {
            line.Require("nameText")->Get<Engine::Label>()->SetText(StatName(type));
            line.Require("valueText")
                ->Get<Engine::Label>()
                ->SetText(CalculatorCombatPower::ToStringFormat(type, StatValue(stats, type)));
            // Every other line has a stripe behind it.
            line.Require("backgroundImage")->SetActive(index % 2 == 0);
        });
    IsAsyncComplete = true;
}

}  // namespace Velkar
