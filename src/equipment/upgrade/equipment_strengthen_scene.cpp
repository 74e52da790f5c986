/*
 * Shows a worn piece beside its next tier and carries out the tier-up on the server. Opening reads
 * both cards from the save into the scene's members and then draws from those members; the same
 * two steps run again after a successful tier-up. A tap on the button passes the requirement check
 * and then the notice, and either can stop it; confirming the notice goes straight to the request.
 * The result popup takes its numbers from the two card widgets on the screen, so these are redrawn
 * after it has closed.
 */
#include "equipment/upgrade/equipment_strengthen_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/canvas_events_off.h"
#include "services/gear/equipment_utils.h"
#include "widgets/common/view_helpers.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

// Both ends count, and the test relies on the enum's values rising with the tier: for the range
// Tier3 to Tier4, Tier3 passes and Tier2 fails.
bool IsTier(RarityEquipmentV2 rarity, RarityEquipmentV2 low, RarityEquipmentV2 high) {
    return rarity >= low && rarity <= high;
}

std::string Coloured(const EquipmentConfigP3& piece, const std::string& text) {
    return "<color=" + EquipmentUtils::GetEquipmentTextColor(piece.rarity) + ">" + text +
           "</color>";
}

// A piece's name and tier in its tier's colour, under its card.
void SetPieceTexts(const EquipmentConfigP3& piece, Engine::Label& name, Engine::Label& tier) {
    name.SetText(Coloured(piece, EquipmentUtils::GetEquipmentName(piece.itemIcon)));
    tier.SetText(Coloured(piece, EquipmentUtils::GetEquipmentRarity(piece.rarity)));
}

}  // namespace

// The notice's confirm calls Strengthen() and not OnStrengthenClick(), which would show the notice
// again while its flag is on.
void EquipmentStrengthenScene::OnAwake() {
    btnBack->onClick = [this] { OnKeyBack(); };
    btnStrengthen->onClick = [this] { OnStrengthenClick(); };
    deactiveButton->onClick = [] {};
    noticePopup->OnConfirm = [this] { (void)Strengthen(); };
    requirePopup->GetNode()->SetActive(false);
    noticePopup->GetNode()->SetActive(false);
    resultPopup->GetNode()->SetActive(false);
}

// Throws when the data is missing, is of another type (the cast then gives null) or lacks either
// card. SetSceneData() has to come first, as the view reads the config pointers it sets.
void EquipmentStrengthenScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    sceneData = std::dynamic_pointer_cast<EquipmentStrengthenSceneData>(data);
    if (!sceneData || !sceneData->inventoryEquipmentCard || !sceneData->inventoryCharacterCard)
        throw std::invalid_argument("no worn piece to tier up");
    SetSceneData();
    SetSceneView();
}

void EquipmentStrengthenScene::SetSceneData() {
    const User& save = GameData::Save();
    if (!save.inventory) return;
    // Looked up by genId instead of reusing the cards the screen was opened with, so a call after
    // a tier-up works from the save's current records.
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
    // With no next tier the piece stands in as its own successor, so code that reads
    // nextTierConfig needs no null check.
    if (!nextTierConfig) nextTierConfig = config;
}

bool EquipmentStrengthenScene::IsMaxTier() const {
    return config->rarity == RarityEquipmentV2::Tier4;
}

// Asks about the piece's present tier: Tier2 and Tier3 are the tiers from which the hero steps
// start.
bool EquipmentStrengthenScene::IsHeroExclusiveStrengthen() const {
    return config->rarity == RarityEquipmentV2::Tier2 || config->rarity == RarityEquipmentV2::Tier3;
}

bool EquipmentStrengthenScene::IsMaxLevel() const {
    return inventoryEquipmentCard->level == config->maxLevel;
}

bool EquipmentStrengthenScene::IsSameFaction() const {
    const auto* row =
        GameData::Config().FollowerCharacterRef.Find(inventoryCharacterCard->characterId);
    // The entry found may itself be empty, so both pointers are tested; a hero without a row
    // counts as another faction.
    return row && *row && inventoryEquipmentCard->bonusFaction == (*row)->race;
}

// Hides the optional groups first and then turns on those the tier calls for, so a redraw leaves
// nothing over from the tier before. After a step into Tier4 the stats, materials and hero groups
// stay hidden and the max-tier group replaces the buttons.
void EquipmentStrengthenScene::SetSceneView() {
    groupEquipmentStats->GetNode()->SetActive(false);
    groupRequireMaterials->SetActive(false);
    groupExclusiveHero->GetNode()->SetActive(false);
    groupMaxTier->SetActive(false);
    groupButton->SetActive(true);
    txtRarity->SetText(Coloured(*config, EquipmentUtils::GetEquipmentRarity(config->rarity)));
    currentCard->SetItemView(inventoryEquipmentCard);
    // The preview has no record of its own: it is the next tier's id with the present level,
    // faction and hero, so the two cards differ by the tier alone.
    nextTierCard->SetItemView(nextTierConfig->equipmentId, inventoryEquipmentCard->level,
                              inventoryEquipmentCard->bonusFaction,
                              inventoryEquipmentCard->bonusHero);
    SetPieceTexts(*config, *txtNameOld, *txtTierOld);
    SetPieceTexts(*nextTierConfig, *txtNameNew, *txtTierNew);
    // A piece at the last tier stands alone: it has no step to show.
    tierArrow->SetActive(!IsMaxTier());
    nextTierGroup->SetActive(!IsMaxTier());
    if (IsMaxTier()) {
        groupMaxTier->SetActive(true);
        groupButton->SetActive(false);
        return;
    }
    SetEquipmentStatsTab();
    if (IsTier(nextTierConfig->rarity, RarityEquipmentV2::Tier3, RarityEquipmentV2::Tier4))
        SetHeroExclusiveTab();
    SetRequiredMaterialsTab();
}

void EquipmentStrengthenScene::SetEquipmentStatsTab() {
    groupEquipmentStats->GetNode()->SetActive(true);
    // Takes the card widgets themselves, so both must have been filled by SetItemView() before
    // this runs.
    groupEquipmentStats->ShowStats(*currentCard, *nextTierCard);
}

void EquipmentStrengthenScene::SetHeroExclusiveTab() {
    groupExclusiveHero->GetNode()->SetActive(true);
    StrengthenHeroStatsModel model;
    model.multiStats = config->multiStats;
    model.newMultiStats = nextTierConfig->multiStats;
    // A piece not yet tied to a hero is previewed for the one who wears it; a tied piece keeps its
    // own hero, whoever wears it.
    model.bonusHero = inventoryEquipmentCard->bonusHero.empty()
                          ? inventoryCharacterCard->characterId
                          : inventoryEquipmentCard->bonusHero;
    groupExclusiveHero->ShowStats(std::move(model));
}

// A step into Tier1 or Tier2 shows the stone in the materials group, a step from Tier2 or Tier3
// shows it as a price. The amount decides the button in both cases: with 3 stones of 5 the owned
// figure turns red and deactiveButton takes the place of btnStrengthen.
void EquipmentStrengthenScene::SetRequiredMaterialsTab() {
    groupRequireMaterials->SetActive(
        IsTier(nextTierConfig->rarity, RarityEquipmentV2::Tier1, RarityEquipmentV2::Tier2));
    const Item stone = EquipmentUtils::GetTierUpMaterial(inventoryEquipmentCard->equipmentId);
    const User& save = GameData::Save();
    const float owned = UserSaveUtilities::GetItemAmount(save, stone.itemId);
    const bool enough = UserSaveUtilities::EnoughItem(save, stone.itemId, stone.number);
    priceItem->GetNode()->SetActive(IsHeroExclusiveStrengthen());
    if (IsHeroExclusiveStrengthen()) priceItem->InitCost(stone.itemId, stone.number, owned);
    requireMaterial->Init(stone.itemId, 0);
    textItemRequire->SetText(Engine::FormatText(
        "<color={0}>{1}</color>/{2}", enough ? "#FFFFFF" : "#FF3300", owned, stone.number));
    btnStrengthen->GetNode()->SetActive(enough);
    deactiveButton->GetNode()->SetActive(!enough);
}

void EquipmentStrengthenScene::OnStrengthenClick() {
    // This gate applies to Tier2 pieces alone and comes before the notice, so nobody is asked to
    // confirm a step that is then turned down. A piece at its maximum level with the wrong faction
    // gives Show(true, false).
    if (config->rarity == RarityEquipmentV2::Tier2 && !(IsMaxLevel() && IsSameFaction())) {
        requirePopup->Show(IsMaxLevel(), IsSameFaction());
        return;
    }
    // The notice asks first while its flag is on.
    if (IsTier(nextTierConfig->rarity, RarityEquipmentV2::Tier3, RarityEquipmentV2::Tier4) &&
        noticePopup->IsNotRemindAgain()) {
        noticePopup->Show(inventoryEquipmentCard);
        return;
    }
    (void)Strengthen();
}

Engine::Task<> EquipmentStrengthenScene::Strengthen() {
    // Keeps the screen alive across the awaits, as its members are read after the coroutine
    // resumes.
    auto keep = Self<EquipmentStrengthenScene>();
    // Input goes off before the request is sent, so a second tap can't send it again. On success
    // it is released before the wait below, because the result popup belongs to this screen and
    // has to be closed first.
    CanvasEventsOff inputOff(this);
    TierUpEquipmentRequest request;
    request.id = inventoryEquipmentCard->genId;
    ServerManager& server = ServerManager::Instance();
    const TierUpEquipmentResponse response = co_await EquipmentRequests::TierUpEquipment(request);
    if (response.Failed()) {
        inputOff.Release();
        co_await server.ShowErrorBox(response);
        co_return;
    }
    // The result's model is taken before the record changes.
    PopupStrengthenResultModel model;
    model.inventoryEquipment = inventoryEquipmentCard;
    model.oldCP = currentCard->CombatPower();
    model.newCP = nextTierCard->CombatPower();
    model.oldBonusStats = currentCard->BonusStats();
    model.newBonusStats = nextTierCard->BonusStats();
    model.oldMultiStats = config->multiStats;
    model.newMultiStats = nextTierConfig->multiStats;
    (void)resultPopup->ShowPopupResult(std::move(model));
    const User& save = GameData::Save();
    // Writes the server's values into the existing record and does not replace it, so holders of
    // that record see the new tier too.
    if (const auto* piece = save.inventory->equipmentCards.Find(response.equipment.id))
        EquipmentUtils::SetEquipmentCardData(**piece, response.equipment);
    server.HandleRewardResponse(response);
    inputOff.Release();
    // A weak pointer, so the wait doesn't keep the popup's node alive; it ends when the node is
    // hidden or gone.
    const std::weak_ptr<Engine::Node> result = resultPopup->NodePtr();
    co_await Engine::WaitUntil([result] {
        const auto node = result.lock();
        return !node || !node->ActiveSelf();
    });
    SetSceneData();
    SetSceneView();
}

}  // namespace Velkar
