/*
 * Turns one piece and its optional wearer into lines of text and a bonus panel. ShowDetailInfo is
 * the way in: it stores the model, works out the stat lists, then draws the attributes from them
 * and finally the bonuses. The hero and faction tests steer both the numbers and the toggle.
 * AttributeLines and HeroStatLines only build text; FillLines puts it on label pools that grow
 * when needed and are reused from one piece to the next.
 */
#include "equipment/screens/equipment_info_detail_view.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/label_text.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

namespace {

constexpr glm::vec4 kBonusOn{0.439F, 0.937F, 0.878F, 1.0F};
constexpr std::string_view kBonusOff = "#9A9A9A";

// A stat with no localized name shows its enum name instead of a blank.
std::string StatName(StatType type) {
    return EquipmentUtils::GetLocalizeStatType(type).value_or(Engine::EnumName(type));
}

// A missing row and an empty one both give Unknown, which IsSameFaction does not accept as a
// match.
RaceCharacterType RaceOf(const InventoryCharacterCard& hero) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

// Compares with exactly zero, so a tiny value stays in the list.
void DropZeros(std::vector<BonusStat>& stats) {
    std::erase_if(stats, [](const BonusStat& stat) { return stat.Value == 0; });
}

// Shows `lines` on pooled copies of `templ` under `parent`, hiding the spare ones.
void FillLines(std::vector<std::shared_ptr<Engine::Label>>& pool, Engine::Label& templ,
               Engine::Node& parent, const std::vector<std::string>& lines) {
    // Hiding everything first takes care of a shorter text: with four labels and two lines, labels
    // 0 and 1 come back and 2 and 3 stay hidden.
    for (auto& label : pool) label->GetNode()->SetActive(false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // `i` rises by one from zero, so it can reach the pool's size but not pass it; one new
        // label is enough to make pool[i] valid.
        if (i == pool.size())
            pool.push_back(Engine::Instantiate(templ.NodePtr(), parent.Self<Engine::Node>())
                               ->Get<Engine::Label>());
        pool[i]->GetNode()->SetActive(true);
        pool[i]->SetText(lines[i]);
    }
}

// Skips the hidden spares, so the result is the lines last given to FillLines, in order.
std::vector<std::string> Shown(const std::vector<std::shared_ptr<Engine::Label>>& pool) {
    std::vector<std::string> texts;
    for (const auto& label : pool)
        if (label->GetNode()->ActiveSelf()) texts.push_back(label->Text());
    return texts;
}

}  // namespace

void EquipmentInfoDetailView::OnAwake() {
    // The toggle only recolours the text; switching it recalculates no stats.
    toggleBonus->onValueChanged = [this](bool on) { ColourBonusLine(on); };
}

std::vector<std::string> EquipmentInfoDetailView::AttributeLines(
    const EquipmentConfigP3& config, const std::vector<BonusStat>& flatTotal) {
    std::vector<std::string> lines;
    for (const BonusStat& base : config.listStats) {
        std::string line = ScreenTexts::WithColon(StatName(base.Type)) + " " +
                           CalculatorCombatPower::ToStringFormat(base);
        // The total already contains the base value, so only the difference is shown as gain. A
        // base of 100 with a total of 130 adds +30; a total of 100 or less adds nothing.
        const float gain = StatValue(flatTotal, base.Type) - base.Value;
        if (gain > 0)
            line += " <color=" + std::string(kGain) + ">+" +
                    CalculatorCombatPower::ToStringFormat(base.Type, gain) + "</color>";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> EquipmentInfoDetailView::HeroStatLines(
    const EquipmentConfigP3& config, const std::vector<BonusStat>& heroStats) {
    std::vector<std::string> lines;
    for (const BonusStat& share : config.multiStats) {
        // The share is a fraction of the hero's total: 0.25 with a total of 2000 prints 25% and a
        // gain of 500.
        const float gain = StatValue(heroStats, share.Type) * share.Value;
        lines.push_back(
            Engine::FormatText("{0} {1}% <color=" + std::string(kGain) + ">(+{2})</color>",
                               ScreenTexts::WithColon(StatName(share.Type)), share.Value * 100,
                               CalculatorCombatPower::ToStringFormat(share.Type, gain)));
    }
    return lines;
}

// The model must hold a piece, while the wearer may be empty. The order matters: the stats need
// the new model, and the attribute lines need both the new config and the new stats.
void EquipmentInfoDetailView::ShowDetailInfo(EquipmentInfoDetailModel value) {
    model = std::move(value);
    config = &EquipmentUtils::Config(model.equipmentCard->equipmentId);
    InitEquipmentStats();
    ShowEquipmentAttributes();
    ShowEquipmentBonuses();
}

// False without a wearer. The match is on characterId, the key of the hero's definition, not on
// one particular hero card.
bool EquipmentInfoDetailView::IsRightBoundHero() const {
    return model.characterCard &&
           model.equipmentCard->bonusHero == model.characterCard->characterId;
}

// The Unknown check is needed because RaceOf also returns Unknown for a hero without a definition;
// otherwise a piece with no faction bonus would match that hero.
bool EquipmentInfoDetailView::IsSameFaction() const {
    return model.characterCard && model.equipmentCard->bonusFaction != RaceCharacterType::Unknown &&
           model.equipmentCard->bonusFaction == RaceOf(*model.characterCard);
}

void EquipmentInfoDetailView::InitEquipmentStats() {
    listBonusStats.clear();
    listPercentStats.clear();
    const InventoryEquipmentCard& piece = *model.equipmentCard;
    // Either match is enough, and one call fills the lists, so a piece that meets both tests does
    // not get the bonus twice.
    if (IsRightBoundHero() || IsSameFaction())
        CalculatorCombatPower::GetBonusStatByEquipmentCorrectTypeBonus(
            piece.equipmentId, piece.level, listBonusStats, listPercentStats);
    else
        CalculatorCombatPower::GetBonusStatByEquipment(piece.equipmentId, piece.level,
                                                       listBonusStats, listPercentStats);
    DropZeros(listBonusStats);
    DropZeros(listPercentStats);
}

// Uses the flat stats alone; the percent list is kept for PercentStats().
void EquipmentInfoDetailView::ShowEquipmentAttributes() {
    FillLines(listTextEquipmentAttributes, *attributeTemplate, *attributes,
              AttributeLines(*config, listBonusStats));
}

void EquipmentInfoDetailView::ShowEquipmentBonuses() {
    const InventoryEquipmentCard& piece = *model.equipmentCard;
    // Everything optional is hidden first and shown again only where it applies, so nothing from
    // the previous piece stays visible.
    bonusTitle->SetActive(false);
    bonusActive->SetActive(false);
    bonusHeroStats->SetActive(false);
    const bool heroBonus = !piece.bonusHero.empty();
    const bool factionBonus = piece.bonusFaction != RaceCharacterType::Unknown;
    bonusPanel->SetActive(heroBonus || factionBonus);
    if (!heroBonus && !factionBonus) return;
    bonusTitle->SetActive(true);
    bonusActive->SetActive(true);
    // A piece with only a faction bonus must not keep the hero frame of the piece shown before it.
    heroBonusFrame->SetActive(false);
    bool on = false;
    if (heroBonus) {
        heroBonusFrame->SetActive(true);
        textBonusTitle->SetText(ScreenTexts::Tr("STRING_HERO_BONUSES"));
        textBonusActive->SetText(ScreenTexts::Tr("STRING_EQUIP_TO_ACTIVATE"));
        // The icon manager may not exist yet; the picture is then set with a null icon.
        IconManager* icons = IconManager::TryInstance();
        WidgetViews::SetPicture(*heroBonusIcon,
                                icons ? icons->GetCharacterIcon(piece.bonusHero) : nullptr);
        on = IsRightBoundHero();
        ShowHeroStats();
    }
    // A piece with both bonuses ends with the faction's texts; the hero's frame and stats stay.
    if (factionBonus) {
        const std::string faction = EquipmentUtils::GetFactionText(piece.bonusFaction);
        textBonusTitle->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_FACTION_EQUIPMENT_BONUS"), faction));
        const auto& gameplay = GameData::Config().GameplayConfig;
        // The config holds a fraction, so 0.25 reads as 25 in the text; without a gameplay config
        // it reads 0.
        const float buff = gameplay ? gameplay->equipmentRaceBuff * 100 : 0;
        textBonusActive->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_PERCENT_EQUIPMENT_BONUS"), buff, faction));
        on = IsSameFaction();
    }
    toggleBonus->SetIsOn(on);
    // Called directly as well, so the colour does not depend on SetIsOn raising onValueChanged.
    ColourBonusLine(on);
}

// Relies on ShowEquipmentBonuses having hidden the block, since it returns without touching it
// when the hero does not match. Passing the test also proves there is a wearer to dereference
// below.
void EquipmentInfoDetailView::ShowHeroStats() {
    if (!IsRightBoundHero()) return;
    bonusHeroStats->SetActive(true);
    const CharacterInfo wearer(*model.characterCard);
    FillLines(listTextBonusHeroStats, *heroStatTemplate, *bonusHeroStats,
              HeroStatLines(*config, CalculatorCombatPower::GetAllStats(wearer)));
}

void EquipmentInfoDetailView::ColourBonusLine(bool on) {
    // The "off" colour is parsed from text and may yield nothing; the label then keeps the colour
    // it has.
    const auto colour = on ? std::optional<glm::vec4>(kBonusOn) : Engine::ParseColour(kBonusOff);
    if (colour) textBonusActive->SetTextColour(*colour);
}

std::vector<std::string> EquipmentInfoDetailView::ShownAttributes() const {
    return Shown(listTextEquipmentAttributes);
}

std::vector<std::string> EquipmentInfoDetailView::ShownHeroStats() const {
    return Shown(listTextBonusHeroStats);
}

}  // namespace Velkar
