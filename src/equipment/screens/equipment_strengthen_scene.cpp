/*
 * Shows a worn piece beside its next tier and carries out the tier-up on the server. OnActive
 * checks the passed data, then SetSceneData finds the current piece and hero in the save and looks
 * up both tier configs, and SetSceneView draws from those fields, so the two run in that order.
 * The stats tab reads its numbers back from the two card views, which must be filled first. A
 * click goes through the Tier2 requirement check to Strengthen, which sends the request, updates
 * the saved piece, waits for the result panel to close and then loads and draws everything again.
 */
#include "equipment/screens/equipment_strengthen_scene.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "equipment/model/equipment_utils.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

namespace {

// Falls back to the enum's own name when the stat type has no localized text, so a line never
// lacks its label.
std::string StatName(StatType type) {
    return EquipmentUtils::GetLocalizeStatType(type).value_or(Engine::EnumName(type));
}

std::string Number(float value) {
    return Engine::FormatNumber(value, value >= 10 ? "N0" : "0.##");
}

}  // namespace

void EquipmentStrengthenScene::OnAwake() {
    btnBack->onClick = [this] { OnKeyBack(); };
    btnStrengthen->onClick = [this] { OnStrengthenClick(); };
    deactiveButton->onClick = [] {};
    requireShield->onClick = [this] { requirePopup->SetActive(false); };
    // Closing this panel also resumes Strengthen, which waits for resultPopup to become inactive
    // before it redraws the screen.
    popUpButton->onClick = [this] { resultPopup->SetActive(false); };
    requirePopup->SetActive(false);
    resultPopup->SetActive(false);
}

void EquipmentStrengthenScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    sceneData = std::dynamic_pointer_cast<EquipmentStrengthenSceneData>(data);
    // Both refs are needed: SetSceneData takes the genId of each to find the live records, so
    // opening without them throws here.
    if (!sceneData || !sceneData->inventoryEquipmentCard || !sceneData->inventoryCharacterCard)
        throw std::invalid_argument("no worn piece to tier up");
    SetSceneData();
    SetSceneView();
}

// Searches the save by genId instead of using the passed cards directly, so a second call after a
// tier-up picks up the piece's new equipmentId and with it new configs.
void EquipmentStrengthenScene::SetSceneData() {
    const User& save = GameData::Save();
    if (!save.inventory) return;
    const auto* piece =
        save.inventory->equipmentCards.Find(sceneData->inventoryEquipmentCard->genId);
    const auto* hero =
        save.inventory->characterCards.Find(sceneData->inventoryCharacterCard->genId);
    if (!piece || !hero) return;
    inventoryEquipmentCard = *piece;
    inventoryCharacterCard = *hero;
    config = &EquipmentUtils::Config(inventoryEquipmentCard->equipmentId);
    nextTierConfig =
        EquipmentUtils::GetNextTierEquipmentConfig(inventoryEquipmentCard->equipmentId);
    // With no further tier, the piece's own config stands in, so nextTierConfig can be read
    // without a null check and both cards show the same tier.
    if (!nextTierConfig) nextTierConfig = config;
}

bool EquipmentStrengthenScene::IsMaxTier() const {
    return config->rarity == RarityEquipmentV2::Tier4;
}

bool EquipmentStrengthenScene::IsHeroExclusiveStrengthen() const {
    return config->rarity == RarityEquipmentV2::Tier2 || config->rarity == RarityEquipmentV2::Tier3;
}

bool EquipmentStrengthenScene::IsMaxLevel() const {
    return inventoryEquipmentCard->level == config->maxLevel;
}

// Compares the piece's bonus faction with the race of the wearing hero. Find gives a pointer to an
// entry that may itself be null, hence the two checks; a hero without a config row counts as not
// matching.
bool EquipmentStrengthenScene::IsSameFaction() const {
    const auto* row =
        GameData::Config().FollowerCharacterRef.Find(inventoryCharacterCard->characterId);
    return row && *row && inventoryEquipmentCard->bonusFaction == (*row)->race;
}

void EquipmentStrengthenScene::SetSceneView() {
    // Everything optional is hidden first, so each path below only has to switch on what it needs
    // and nothing stays visible from the tier shown before.
    groupEquipmentStats->SetActive(false);
    groupRequireMaterials->SetActive(false);
    groupExclusiveHero->SetActive(false);
    groupMaxTier->SetActive(false);
    groupButton->SetActive(true);
    txtRarity->SetText("<color=" + EquipmentUtils::GetEquipmentTextColor(config->rarity) + ">" +
                       EquipmentUtils::GetEquipmentRarity(config->rarity) + "</color>");
    currentCard->SetItemView(inventoryEquipmentCard);
    // The next tier is previewed with the piece's present level, faction and hero, so the
    // differences shown come from the tier alone.
    nextTierCard->SetItemView(nextTierConfig->equipmentId, inventoryEquipmentCard->level,
                              inventoryEquipmentCard->bonusFaction,
                              inventoryEquipmentCard->bonusHero);
    // At Tier4 there is nothing to compare or pay for: the early return leaves the stats, hero and
    // material groups hidden, and the button group goes too.
    if (IsMaxTier()) {
        groupMaxTier->SetActive(true);
        groupButton->SetActive(false);
        return;
    }
    SetEquipmentStatsTab();
    // Relies on the rarity enum being in ascending order. The hero bonus is shown when the step
    // leads to Tier3 or higher.
    if (nextTierConfig->rarity >= RarityEquipmentV2::Tier3) {
        groupExclusiveHero->SetActive(true);
        // A piece not yet tied to a hero has an empty bonusHero; the text then names the hero who
        // wears it.
        const std::string hero = inventoryEquipmentCard->bonusHero.empty()
                                     ? inventoryCharacterCard->characterId
                                     : inventoryEquipmentCard->bonusHero;
        std::string text = Engine::FormatText(EquipmentText("STRING_EQUIPMENT_HERO_ATTRIBUTES"),
                                              EquipmentText("CHARACTER_" + hero));
        for (const BonusStat& stat : nextTierConfig->multiStats) {
            // Stays 0 when the current tier lacks this stat. Values are fractions, so a new stat
            // of 0.05 is shown as going from 0% to 5%.
            float old = 0;
            for (const BonusStat& before : config->multiStats)
                if (before.Type == stat.Type) old = before.Value;
            text += "\n" + StatName(stat.Type) + ": " + Number(old * 100) + "% > " +
                    Number(stat.Value * 100) + "%";
        }
        txtExclusive->SetText(text);
    }
    SetRequiredMaterialsTab();
}

// Takes power and stats from the two card views, so SetSceneView must have called SetItemView on
// both before this runs.
void EquipmentStrengthenScene::SetEquipmentStatsTab() {
    groupEquipmentStats->SetActive(true);
    txtPowerOld->SetText(NumberFormatUtil::FormatCombatPower(currentCard->CombatPower()));
    txtPowerNew->SetText(NumberFormatUtil::FormatCombatPower(nextTierCard->CombatPower()));
    // Paired by stat type: a stat only one tier has shows 0 on the other side.
    std::size_t line = 0;
    for (const auto& pair :
         EquipmentUtils::PairStatsByType(currentCard->BonusStats(), nextTierCard->BonusStats())) {
        // Labels are created only when the list outgrows the pool and are reused on later calls.
        // Since line rises by one per pass, one new label is enough each time.
        if (line == statLines.size())
            statLines.push_back(
                Engine::Instantiate(statTemplate->NodePtr(), statList.Ptr())->Get<Engine::Label>());
        statLines[line]->GetNode()->SetActive(true);
        statLines[line]->SetText(StatName(pair.type) + ": " + Number(pair.before) +
                                 "  <color=#8BEAE5>> " + Number(pair.after) + "</color>");
        ++line;
    }
    // Hides labels left from a longer list: with three labels and two pairs, the third is switched
    // off.
    for (std::size_t i = line; i < statLines.size(); ++i) statLines[i]->GetNode()->SetActive(false);
}

void EquipmentStrengthenScene::SetRequiredMaterialsTab() {
    groupRequireMaterials->SetActive(true);
    const Item stone = EquipmentUtils::GetTierUpMaterial(inventoryEquipmentCard->equipmentId);
    const float owned = UserSaveUtilities::GetItemAmount(GameData::Save(), stone.itemId);
    // Owning exactly the needed number is enough. With 8 of 10 stones the count turns red and the
    // strengthen button gives way to the inactive one.
    const bool enough = owned >= stone.number;
    requireMaterial->Init(stone.itemId, 0);
    textItemRequire->SetText(Engine::FormatText(
        "<color={0}>{1}</color>/{2}", enough ? "#FFFFFF" : "#FF3300", owned, stone.number));
    btnStrengthen->GetNode()->SetActive(enough);
    deactiveButton->GetNode()->SetActive(!enough);
}

// Only a Tier2 piece has extra conditions: it must be at its maximum level and match the hero's
// faction. If either fails, the popup opens with one toggle for each condition, showing which is
// met, and no request is sent.
void EquipmentStrengthenScene::OnStrengthenClick() {
    if (config->rarity == RarityEquipmentV2::Tier2 && !(IsMaxLevel() && IsSameFaction())) {
        requirePopup->SetActive(true);
        toggleRequire1->SetIsOn(IsMaxLevel());
        toggleRequire2->SetIsOn(IsSameFaction());
        return;
    }
    (void)Strengthen();
}

Engine::Task<> EquipmentStrengthenScene::Strengthen() {
    // Input stays off while the request runs, so a second click cannot start another tier-up. Both
    // the failure path and the success path have to switch it on again.
    ActiveCanvasEvent(false);
    TierUpEquipmentRequest request;
    request.id = inventoryEquipmentCard->genId;
    // Powers and rarity names are read before the request, while the cards and configs still
    // describe the old step; the result text needs both sides after the saved piece has changed.
    const std::int64_t oldPower = currentCard->CombatPower();
    const std::int64_t newPower = nextTierCard->CombatPower();
    const std::string oldRarity = EquipmentUtils::GetEquipmentRarity(config->rarity);
    const std::string newRarity = EquipmentUtils::GetEquipmentRarity(nextTierConfig->rarity);
    ServerManager& server = ServerManager::Instance();
    const TierUpEquipmentResponse response = co_await server.TierUpEquipment(request);
    if (response.Failed()) {
        ActiveCanvasEvent(true);
        co_await server.ShowErrorBox(response);
        co_return;
    }
    const User& save = GameData::Save();
    // The saved piece is updated before the result card and the reload below, since both are meant
    // to show the new tier.
    if (const auto* piece = save.inventory->equipmentCards.Find(response.equipment.id))
        EquipmentUtils::SetEquipmentCardData(**piece, response.equipment);
    server.HandleRewardResponse(response);
    ActiveCanvasEvent(true);
    resultPopup->SetActive(true);
    resultCard->SetItemView(inventoryEquipmentCard);
    txtResult->SetText(Engine::FormatText(
        "<color=#F10C4E>{0}</color> > <color=#F10C4E>{1}</color>\n{2} > {3}", oldRarity, newRarity,
        NumberFormatUtil::FormatCombatPower(static_cast<float>(oldPower)),
        NumberFormatUtil::FormatCombatPower(static_cast<float>(newPower))));
    // The redraw waits until the player closes the result panel, so the screen behind it keeps the
    // old step until then.
    co_await Engine::WaitUntil([this] { return !resultPopup->ActiveSelf(); });
    // config and nextTierConfig still point at the finished step. Looking them up again moves the
    // screen on, for example from Tier2 > Tier3 to Tier3 > Tier4.
    SetSceneData();
    SetSceneView();
}

}  // namespace Velkar
