/*
 * Fills the parts of the tier-up screen that are shown in place: two popups before a step, the
 * result popup after it, and two panels comparing old and new stats. The shared helpers at the top
 * turn a pair of stat lists into pooled lines, flat stats as formatted values and hero stats as
 * percentages, and both the panels and the result popup go through them. The popups stay in the
 * scene and are switched on and off, so each show has to set again whatever the previous one left.
 * The result popup works in two stages: it shows the card and power at once, waits for the flash,
 * then fills the attributes from the model it stored.
 */
#include "equipment/upgrade/strengthen_panels.h"

#include "core/text/number_format.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "screens/common/screen_texts.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Takes a fraction, not a percentage, and keeps at most two decimals: 0.125 becomes 12.5 and reads
// "12.5%".
std::string Percent(float fraction) {
    return Engine::FormatText("{0}%", Engine::FormatNumber(fraction * 100, "0.##"));
}

// Flat stats paired line by line: the new list's types, the old value (0 when missing).
void FillFlatLines(std::vector<std::shared_ptr<EquipmentStatView>>& pool,
                   const std::shared_ptr<EquipmentStatView>& prefab, Engine::Node& list,
                   std::vector<BonusStat> oldStats, const std::vector<BonusStat>& newStats) {
    // The old list is a by-value copy, so the zero entries added here never reach the caller. They
    // must be in place before pairing, so that a type new to this tier has an old value to pair
    // with.
    EquipmentUtils::AddMissingStats(newStats, oldStats);
    const auto pairs = EquipmentUtils::PairStatsByType(oldStats, newStats);
    ContainerUtilities::UpdateContainer<EquipmentStatView, EquipmentUtils::StatPair>(
        pool, prefab, list, pairs,
        [](EquipmentStatView& line, const EquipmentUtils::StatPair& pair) {
            line.InitStat(pair.type, CalculatorCombatPower::ToStringFormat(pair.type, pair.before),
                          CalculatorCombatPower::ToStringFormat(pair.type, pair.after));
        });
}

// Makes one line for each stat of the new list, in that list's order. A type found only in the old
// list gets no line.
void FillHeroLines(std::vector<std::shared_ptr<EquipmentStatView>>& pool,
                   const std::shared_ptr<EquipmentStatView>& prefab, Engine::Node& list,
                   std::vector<BonusStat> oldStats, const std::vector<BonusStat>& newStats) {
    EquipmentUtils::AddMissingStats(newStats, oldStats);
    ContainerUtilities::UpdateContainer<EquipmentStatView, BonusStat>(
        pool, prefab, list, newStats, [&oldStats](EquipmentStatView& line, const BonusStat& stat) {
            // Starts from 0 and scans the whole old list without stopping, so if a type occurs
            // twice the last value is the one shown.
            float before = 0;
            for (const BonusStat& old : oldStats)
                if (old.Type == stat.Type) before = old.Value;
            line.InitStat(stat.Type, Percent(before), Percent(stat.Value));
        });
}

// Counts the lines whose own node is switched on rather than the size of the pool, which may also
// hold hidden lines. A hidden parent does not change the result, because only the line's own flag
// is read.
int Active(const std::vector<std::shared_ptr<EquipmentStatView>>& lines) {
    int shown = 0;
    for (const auto& line : lines) shown += line->GetNode()->ActiveSelf() ? 1 : 0;
    return shown;
}

// The hero's name comes from the text key made of "CHARACTER_" and the id, and is then put into
// the translated title pattern.
std::string HeroTitleOf(const std::string& bonusHero) {
    return Engine::FormatText(ScreenTexts::Tr("STRING_EQUIPMENT_HERO_ATTRIBUTES"),
                              ScreenTexts::Tr("CHARACTER_" + bonusHero));
}

// Only these two tiers show the hero-exclusive group in the result popup.
bool IsHeroTier(RarityEquipmentV2 rarity) {
    return rarity == RarityEquipmentV2::Tier3 || rarity == RarityEquipmentV2::Tier4;
}

}  // namespace

// ---- Requirements ---------------------------------------------------------------------------

void PopupEquipmentStrengthenRequire::OnAwake() {
    buttonShield->onClick = [this] { GetNode()->SetActive(false); };
    toggleRequire1->onValueChanged = [this](bool on) { Colour(*txtRequire1, on); };
    toggleRequire2->onValueChanged = [this](bool on) { Colour(*txtRequire2, on); };
}

void PopupEquipmentStrengthenRequire::Colour(Engine::Label& text, bool on) {
    if (const auto colour = Engine::ParseColour(on ? kMet : kUnmet)) text.SetTextColour(*colour);
}

// Colours both labels directly as well as setting the toggles, so the text is right even if a
// toggle already had the value and reports no change.
void PopupEquipmentStrengthenRequire::Show(bool condition1, bool condition2) {
    GetNode()->SetActive(true);
    toggleRequire1->SetIsOn(condition1);
    toggleRequire2->SetIsOn(condition2);
    Colour(*txtRequire1, condition1);
    Colour(*txtRequire2, condition2);
}

// Index 1 reads the first condition; every other index reads the second.
bool PopupEquipmentStrengthenRequire::Requirement(int index) const {
    return index == 1 ? toggleRequire1->IsOn() : toggleRequire2->IsOn();
}

// ---- Notice ---------------------------------------------------------------------------------

void PopupStrengthenNotice::OnAwake() {
    // Takes the starting choice from the toggle as it stands in the scene, replacing the field's
    // default before any change is reported.
    isNotRemindAgain = remindToggle->IsOn();
    remindToggle->onValueChanged = [this](bool on) { OnRemidToggle(on); };
    noticeConfirm->onClick = [this] { OnClickConfirm(); };
    noticeCancel->onClick = [this] { Hide(); };
}

// Puts the piece beside a picture of itself one tier up. The second card is built from the next
// tier's id together with the present level, faction and hero bonuses, since no such piece exists
// in the inventory yet.
void PopupStrengthenNotice::Show(const Engine::Ref<InventoryEquipmentCard>& equipmentCard) {
    GetNode()->SetActive(true);
    noticeCard->SetItemView(equipmentCard);
    const EquipmentConfigP3* next =
        EquipmentUtils::GetNextTierEquipmentConfig(equipmentCard->equipmentId);
    // At the top tier there is no next config, so the piece's own id is used and both cards show
    // the same tier.
    noticeNextCard->SetItemView(next ? next->equipmentId : equipmentCard->equipmentId,
                                equipmentCard->level, equipmentCard->bonusFaction,
                                equipmentCard->bonusHero);
}

void PopupStrengthenNotice::Hide() {
    GetNode()->SetActive(false);
}

// Hides the popup before calling out, so a handler that shows it again is not undone by a late
// hide.
void PopupStrengthenNotice::OnClickConfirm() {
    Hide();
    if (OnConfirm) OnConfirm();
}

void PopupStrengthenNotice::OnRemidToggle(bool isOn) {
    isNotRemindAgain = isOn;
}

// ---- Stat panels ----------------------------------------------------------------------------

void StrengthenEquipmentStatsView::ShowStats(Gear::EquipmentCardViewV2& oldCard,
                                             Gear::EquipmentCardViewV2& newCard) {
    txtPowerOld->SetText(
        NumberFormatUtil::FormatCombatPower(static_cast<float>(oldCard.CombatPower())));
    txtPowerNew->SetText(
        NumberFormatUtil::FormatCombatPower(static_cast<float>(newCard.CombatPower())));
    // The old card's own list gains the types only the new one has.
    EquipmentUtils::AddMissingStats(newCard.BonusStats(), oldCard.BonusStats());
    // Runs after the old card's list has been completed, so the card and the lines beside it work
    // from the same set of types.
    FillFlatLines(lines, statTemplate.Ptr(), *statList, oldCard.BonusStats(), newCard.BonusStats());
}

int StrengthenEquipmentStatsView::ShownLines() const {
    return Active(lines);
}

void StrengthenHeroStatsView::ShowStats(StrengthenHeroStatsModel model) {
    heroTitle->SetText(HeroTitleOf(model.bonusHero));
    WidgetViews::SetPicture(*heroIcon, AvatarPictures::GetAvatarById("CHAR_" + model.bonusHero));
    FillHeroLines(lines, heroStatTemplate.Ptr(), *heroStatList, model.multiStats,
                  model.newMultiStats);
}

int StrengthenHeroStatsView::ShownLines() const {
    return Active(lines);
}

// ---- Result ---------------------------------------------------------------------------------

void PopupStrengthenResult::OnAwake() {
    popUpButton->onClick = [this] { OnClickPanel(); };
    // The templates are nodes of the popup itself, so they are hidden to keep them from appearing
    // as extra rows.
    resultStatTemplate->GetNode()->SetActive(false);
    resultHeroStatTemplate->GetNode()->SetActive(false);
}

// Each time the popup is switched on it starts without attributes, even if they were showing when
// it was closed.
void PopupStrengthenResult::OnEnable() {
    attributePage->SetActive(false);
}

void PopupStrengthenResult::OnClickPanel() {
    GetNode()->SetActive(false);
}

// Expects the piece still to carry its id from before the step: the old rarity is read from that
// id and the new one from the tier after it. With no next tier, both sides show the same rarity.
Engine::Task<> PopupStrengthenResult::ShowPopupResult(PopupStrengthenResultModel shown) {
    // Holds a reference to this component for as long as the coroutine runs, so the members used
    // after the wait still exist.
    auto keep = Self<PopupStrengthenResult>();
    // The model is stored before anything refers to it, because ShowStats reads it again after the
    // delay and the caller's copy is gone by then.
    model = std::move(shown);
    const auto& piece = *model.inventoryEquipment;
    const EquipmentConfigP3& config = EquipmentUtils::Config(piece.equipmentId);
    const EquipmentConfigP3* next = EquipmentUtils::GetNextTierEquipmentConfig(piece.equipmentId);
    if (!next) next = &config;
    GetNode()->SetActive(true);
    attributePage->SetActive(false);
    resultCard->SetItemView(next->equipmentId, piece.level, piece.bonusFaction, piece.bonusHero);
    txtOldCP->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(model.oldCP)));
    txtNewCP->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(model.newCP)));
    txtOldRarity->SetText("<color=#F10C4E>" + EquipmentUtils::GetEquipmentRarity(config.rarity) +
                          "</color>");
    txtNewRarity->SetText("<color=#F10C4E>" + EquipmentUtils::GetEquipmentRarity(next->rarity) +
                          "</color>");
    // The flash plays out before the attributes show.
    resultEffect->SetActive(true);
    co_await Engine::Delay(kEffectMs);
    resultEffect->SetActive(false);
    if (!IsDestroyed()) ShowStats();
}

void PopupStrengthenResult::ShowStats() {
    attributePage->SetActive(true);
    FillFlatLines(lines, resultStatTemplate.Ptr(), *resultStatList, model.oldBonusStats,
                  model.newBonusStats);
    const auto& piece = *model.inventoryEquipment;
    // Looks the config up again instead of reusing the one from before the delay, so the tier
    // tested is the one the piece has at this moment.
    const EquipmentConfigP3* now = EquipmentUtils::FindConfig(piece.equipmentId);
    if (!now || !IsHeroTier(now->rarity)) {
        // Must be hidden explicitly, because the popup is reused and the group may still be on
        // from an earlier piece.
        resultHeroGroup->SetActive(false);
        return;
    }
    resultHeroGroup->SetActive(true);
    resultHeroTitle->SetText(HeroTitleOf(piece.bonusHero));
    WidgetViews::SetPicture(*resultHeroIcon,
                            AvatarPictures::GetAvatarById("CHAR_" + piece.bonusHero));
    FillHeroLines(heroLines, resultHeroStatTemplate.Ptr(), *resultHeroStatList, model.oldMultiStats,
                  model.newMultiStats);
}

}  // namespace Velkar
