/*
 * Shows one piece of equipment and runs what can be done with it. An opening first resolves the
 * given cards against the player's save, then draws every section from the resolved cards and the
 * piece's config, and the same two steps run again when the screen returns to the top or the
 * faction popup closes. Clicks either open another screen, send a change of gear to the server, or
 * go through a purchase. The outcome travels in one shared result object, which has to be written
 * before the screen is hidden because the waiting opener reads it then.
 */
#include "equipment/screens/equipment_info_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "equipment/screens/change_equipment_scene.h"
#include "equipment/screens/gear_badges.h"
#include "equipment/screens/reset_faction_popup.h"
#include "equipment/upgrade/equipment_strengthen_scene.h"
#include "equipment/upgrade/equipment_upgrade_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/common/view_helpers.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

using WidgetViews::SetPicture;

// Wraps the text in a rich-text colour tag: "red" and "Bow" give "<color=red>Bow</color>".
std::string Coloured(std::string_view colour, const std::string& text) {
    return "<color=" + std::string(colour) + ">" + text + "</color>";
}

// Reads the hero's race from the character config, not from the card. A hero without a config row
// gets Unknown.
RaceCharacterType RaceOf(const InventoryCharacterCard& hero) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

}  // namespace

void EquipmentInfoV2Scene::OnAwake() {
    btnStrengthen->onClick = [this] { OnStrengthenClick(); };
    // Handlers that return a task have it dropped here, so nothing waits for them; each one must
    // deal with its own failures and refreshes.
    btnReset->onClick = [this] { (void)OnResetClick(); };
    btnEnhance->onClick = [this] { OnEnhanceClick(); };
    btnRemove->onClick = [this] { (void)OnRemoveClick(); };
    btnChange->onClick = [this] { (void)OnChangeClick(); };
    btnPurchase->onClick = [this] { (void)OnPurchaseClick(); };
    requireShield->onClick = [this] { requirePopup->SetActive(false); };
    requirePopup->SetActive(false);
    resetFactionPopup->GetNode()->SetActive(false);
}

void EquipmentInfoV2Scene::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    sceneData = std::dynamic_pointer_cast<EquipmentInfoV2SceneData>(data);
    // Data of another type fails the cast and ends here too, like data without a piece. The
    // drawing code below reads the card without checking it.
    if (!sceneData || !sceneData->inventoryEquipmentCard)
        throw std::invalid_argument("no piece to show");
    // The result object is reused between openings, so a CHANGE left by an earlier purchase has to
    // be cleared.
    returnedData->Result = ReturnedData::WAITING;
    // The screen is kept between openings: a requirement left open belongs to the last piece.
    requirePopup->SetActive(false);
    SetSceneData();
    RefreshScene();
}

// Reads the save again before drawing, so a piece raised from level 3 to 4 in the level-up popup
// shows 4 as soon as this screen is on top again.
void EquipmentInfoV2Scene::OnTopView() {
    SetSceneData();
    RefreshScene();
}

// Hands back the shared object itself and not a copy taken at the start, so the opener sees
// whatever Result held when the screen went away.
Engine::Task<std::shared_ptr<ReturnedData>> EquipmentInfoV2Scene::OnDataReturned() {
    co_await Engine::WaitUntil([this] { return !GetNode()->ActiveInHierarchy(); });
    co_return returnedData;
}

// Resolves what the opener passed into what the save holds now. It must run before RefreshScene,
// since the checks and the drawing depend on the cards and config set here.
void EquipmentInfoV2Scene::SetSceneData() {
    const User& save = GameData::Save();
    const auto& shown = sceneData->inventoryEquipmentCard;
    inventoryEquipmentCard = shown;
    // A piece with an empty genId, or one the save does not list, stays as the opener gave it. An
    // owned piece is replaced by its current save entry.
    if (!shown->genId.empty() && save.inventory) {
        if (const auto* owned = save.inventory->equipmentCards.Find(shown->genId))
            inventoryEquipmentCard = *owned;
    }
    // Cleared first, so a hero no longer in the save leaves the screen without a wearer and
    // IsEquipped turns false, even though the opener named one.
    inventoryCharacterCard.Reset();
    if (sceneData->inventoryCharacterCard && save.inventory) {
        if (const auto* hero =
                save.inventory->characterCards.Find(sceneData->inventoryCharacterCard->genId))
            inventoryCharacterCard = *hero;
    }
    // Taken from the resolved card, so it has to be fetched again whenever the card changes to
    // another equipmentId.
    config = &EquipmentUtils::Config(inventoryEquipmentCard->equipmentId);
}

void EquipmentInfoV2Scene::RefreshScene() {
    ShowEquipmentBasicInfo();
    ShowEquipmentDetail();
    ShowOther();
    ShowButton();
    CheckReddot();
}

bool EquipmentInfoV2Scene::IsRightBoundHero() const {
    return inventoryCharacterCard &&
           inventoryEquipmentCard->bonusHero == inventoryCharacterCard->characterId;
}

bool EquipmentInfoV2Scene::IsSameFaction() const {
    return inventoryCharacterCard &&
           inventoryEquipmentCard->bonusFaction == RaceOf(*inventoryCharacterCard);
}

// Level 0 with a maxLevel of 0 also counts as the maximum, so a piece that cannot be levelled
// passes this half of the Tier2 requirement.
bool EquipmentInfoV2Scene::IsMaxLevel() const {
    return inventoryEquipmentCard->level == config->maxLevel;
}

bool EquipmentInfoV2Scene::IsShowStrengthen() const {
    return EquipmentUtils::IsTierRelicAndUp(inventoryEquipmentCard->equipmentId);
}

// Both ends of the range count, and the test relies on the order of the rarity enum. A piece in
// range still needs a faction, as there is nothing to reroll without one.
bool EquipmentInfoV2Scene::IsShowReset() const {
    const auto rarity = config->rarity;
    return rarity >= RarityEquipmentV2::Relic && rarity <= RarityEquipmentV2::Tier2 &&
           IsHaveFaction();
}

bool EquipmentInfoV2Scene::IsShowEnhance() const {
    return config->maxLevel != 0;
}

bool EquipmentInfoV2Scene::IsHaveFaction() const {
    return inventoryEquipmentCard->bonusFaction != RaceCharacterType::Unknown;
}

bool EquipmentInfoV2Scene::IsHaveHeroBonus() const {
    return !inventoryEquipmentCard->bonusHero.empty();
}

void EquipmentInfoV2Scene::ShowEquipmentBasicInfo() {
    // The card is the piece this screen already shows in full: it takes no tap.
    equipmentCardView->SetItemView(inventoryEquipmentCard);
    // Set again on each redraw, after the card view has been filled.
    equipmentCardView->OwnSelectable()->SetInteractable(false);
    // Either match is enough: the wearer is the bonus hero, or has the bonus faction. Without a
    // wearer both are false.
    equipmentCardView->IsBuff(IsRightBoundHero() || IsSameFaction());
    const std::string colour = EquipmentUtils::GetEquipmentTextColor(config->rarity);
    txtName->SetText(Coloured(colour, EquipmentUtils::GetEquipmentName(config->itemIcon)));
    txtRarity->SetText(Coloured(colour, EquipmentUtils::GetEquipmentRarity(config->rarity)));
    // The power comes from the card view, so this line must stay after SetItemView or it would
    // show the figure of the previous piece.
    txtPower->SetText(NumberFormatUtil::FormatCombatPower(equipmentCardView->CombatPower()));
    txtType->SetText(EquipmentUtils::GetEquipmentType(config->typeEquip));
    IconManager* icons = IconManager::TryInstance();
    // Without an icon manager the pictures are given no sprite and the texts are still filled in.
    SetPicture(*imgType, icons ? icons->GetClassIcon(config->range) : nullptr);
    WidgetViews::Show(factionGroup, IsHaveFaction());
    // Text and icon are set only for a visible group; a hidden one keeps its old content until a
    // piece with a faction is shown.
    if (IsHaveFaction()) {
        txtFaction->SetText(
            EquipmentUtils::GetEquipmentFaction(inventoryEquipmentCard->bonusFaction));
        SetPicture(*imgFaction,
                   icons ? icons->GetRaceIcon(inventoryEquipmentCard->bonusFaction) : nullptr);
    }
    WidgetViews::Show(heroGroup, IsHaveHeroBonus());
    // The line of the two bonus groups takes no room when the piece carries neither.
    if (Engine::Node* bonuses = factionGroup->Parent())
        bonuses->SetActive(IsHaveFaction() || IsHaveHeroBonus());
    if (IsHaveHeroBonus()) {
        // The bonus hero's id completes the text key: id "12" looks up "CHARACTER_12". The avatar
        // id below is built the same way from its own prefix.
        txtHero->SetText(ScreenTexts::Tr("CHARACTER_" + inventoryEquipmentCard->bonusHero));
        SetPicture(*imgHero, AvatarPictures::GetAvatarById(
                                 std::string(AvatarPictures::AvatarCharacterPrefix) +
                                 inventoryEquipmentCard->bonusHero));
    }
}

void EquipmentInfoV2Scene::ShowEquipmentDetail() {
    detailView->ShowDetailInfo({inventoryCharacterCard, inventoryEquipmentCard});
}

void EquipmentInfoV2Scene::ShowOther() {
    WidgetViews::Show(otherGroup, IsBuyable());
    if (IsBuyable()) priceItem->Init(sceneData->price.itemId, sceneData->price.number);
}

// Worn and buyable are separate conditions, so a piece that is neither shows none of the three
// groups. The last three buttons follow the piece's own config and faction, whoever wears it.
void EquipmentInfoV2Scene::ShowButton() {
    WidgetViews::Show(groupButton1, IsEquipped());
    WidgetViews::Show(groupButton2, IsEquipped());
    WidgetViews::Show(groupButton3, IsBuyable());
    WidgetViews::Show(btnStrengthen, IsShowStrengthen());
    WidgetViews::Show(btnReset, IsShowReset());
    WidgetViews::Show(btnEnhance, IsShowEnhance());
}

void EquipmentInfoV2Scene::CheckReddot() {
    const auto badge = GearBadges::StrengthenBadge(sceneData->equipType);
    if (!badge) return;
    // Three things must agree: a hero wears the piece, its tier allows the tier-up button, and the
    // badge is lit for that hero.
    strengthenReddot->SetActive(IsEquipped() && IsShowStrengthen() &&
                                GearBadges::IsLit(*badge, inventoryCharacterCard));
}

// The toggles report the two Tier2 conditions one by one, so the player sees which is still
// missing.
void EquipmentInfoV2Scene::ShowRequirement(bool maxLevel, bool sameFaction) {
    requirePopup->SetActive(true);
    toggleRequire1->SetIsOn(maxLevel);
    toggleRequire2->SetIsOn(sameFaction);
}

// Tier2 and Tier3 pieces have entry conditions; other rarities go straight to the tier-up screen.
// At Tier2, a piece at maximum level on a hero of another faction calls ShowRequirement(true,
// false) and stops. At Tier3 only the bonus hero will do, and a refusal is a toast.
void EquipmentInfoV2Scene::OnStrengthenClick() {
    if (config->rarity == RarityEquipmentV2::Tier2 && !(IsSameFaction() && IsMaxLevel())) {
        ShowRequirement(IsMaxLevel(), IsSameFaction());
        return;
    }
    if (config->rarity == RarityEquipmentV2::Tier3 && !IsRightBoundHero()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_TIER_UP_REQUIREMENT"));
        return;
    }
    auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
    open->inventoryEquipmentCard = inventoryEquipmentCard;
    open->inventoryCharacterCard = inventoryCharacterCard;
    SceneManager& screens = SceneManager::Instance();
    screens.Close(std::string(kScene));
    // A full-screen popup, so that it lies above the overlay menu.
    (void)screens.Popup(std::string(EquipmentStrengthenScene::kScene), open);
}

// Waits for the popup's own node to be switched off, then reads the save again. The redraw happens
// whether or not the faction was changed.
Engine::Task<> EquipmentInfoV2Scene::OnResetClick() {
    resetFactionPopup->Show(inventoryEquipmentCard);
    co_await Engine::WaitUntil([this] { return !resetFactionPopup->GetNode()->ActiveSelf(); });
    SetSceneData();
    RefreshScene();
}

void EquipmentInfoV2Scene::OnEnhanceClick() {
    auto open = std::make_shared<EquipmentUpgradeV2Scene::EquipmentUpgradeV2SceneData>();
    open->inventoryEquipmentCard = inventoryEquipmentCard;
    // A full-screen popup above this one, which stays beneath and redraws when on top again.
    (void)SceneManager::Instance().Popup(std::string(EquipmentUpgradeV2Scene::kScene), open);
}

// The worn card is passed along even though the request will carry no piece id, because
// ChangeEquipment needs it to update the hero's slot.
Engine::Task<> EquipmentInfoV2Scene::OnRemoveClick() {
    co_await ChangeEquipment(inventoryEquipmentCard, inventoryCharacterCard->genId,
                             sceneData->equipType, true);
}

Engine::Task<> EquipmentInfoV2Scene::OnChangeClick() {
    auto open = std::make_shared<SceneChangeEquipment::EquipmentData>();
    open->currentCharacterCard = inventoryCharacterCard;
    open->equipType = sceneData->equipType;
    open->equipmentCard = inventoryEquipmentCard;
    const auto answer = AnswerAs<SceneChangeEquipment::EquipmentReturnData>(
        co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(SceneChangeEquipment::kScene), open));
    // No answer, a NO, or an answer without a chosen piece all mean that nothing changes; no
    // request is sent and this screen stays open.
    if (!answer || answer->Result == ReturnedData::NO || !answer->dataChoosing) co_return;
    co_await ChangeEquipment(answer->dataChoosing, inventoryCharacterCard->genId,
                             sceneData->equipType, false);
}

// Serves both remove and change. The server is asked first, and the local hero is altered only
// after it agrees, so a refused request leaves the save as it was and the screen open. Card and id
// are taken by value because they are used after the wait.
Engine::Task<> EquipmentInfoV2Scene::ChangeEquipment(Engine::Ref<InventoryEquipmentCard> card,
                                                     std::string charGenId, EquipType type,
                                                     bool isRemove) {
    ChangeEquipmentRequest request;
    // An empty id is how a removal is sent; a change sends the id of the new piece.
    request.equipmentId = isRemove || !card ? std::string() : card->genId;
    request.characterId = charGenId;
    request.type = Engine::EnumName(type);
    ServerManager& server = ServerManager::Instance();
    const ChangeEquipmentResponse response = co_await EquipmentRequests::ChangeWeapon(request);
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    // Looked up after the reply, so the update lands on the hero entry the save holds at that
    // moment. A hero no longer there is skipped, and the screen closes all the same.
    const auto* hero = GameData::Save().inventory->characterCards.Find(charGenId);
    if (hero && *hero && card)
        InventoryCharacterCardUtilitites::SetEquiptMentSlot(**hero, *card, isRemove);
    OnKeyBack();
}

// Two ways to buy share the price check. With customBuy the screen only answers CHANGE and leaves
// the buying to the opener; otherwise the store slot in purchaseData is bought here.
Engine::Task<> EquipmentInfoV2Scene::OnPurchaseClick() {
    // This reference lives in the coroutine and keeps the screen object alive through the waits
    // below.
    auto keep = Self<EquipmentInfoV2Scene>();
    const Item price = sceneData->price;
    const auto purchase = sceneData->purchaseData;
    // A store slot brings its own verdict, which wins over customBuy. Only without one is the save
    // checked: a price of 50 needs that amount of price.itemId. With neither, the flag stays true
    // and the method ends further down without buying.
    bool enough = true;
    if (purchase)
        enough = purchase->IsEnoughResource;
    else if (sceneData->customBuy)
        enough = UserSaveUtilities::EnoughItem(GameData::Save(), price.itemId, price.number);
    if (!enough) {
        co_await StoreSlotPurchase::NotEnough(
            price.itemId, [] { SceneManager::Instance().Close(std::string(kScene)); });
        co_return;
    }
    if (sceneData->customBuy) {
        // Written before OnKeyBack, since the opener reads the result once the screen is hidden.
        returnedData->Result = ReturnedData::CHANGE;
        OnKeyBack();
        co_return;
    }
    if (!purchase) co_return;
    // Lives until this coroutine ends, so it covers the whole of the awaited purchase.
    const CanvasEventsOff inputOff(this);
    co_await PurchaseItem();
}

Engine::Task<> EquipmentInfoV2Scene::PurchaseItem() {
    // Slot and price are held locally across the wait, because a new opening replaces sceneData.
    const auto purchase = sceneData->purchaseData;
    const Item cost = sceneData->price;
    // When the sync fails, nothing is booked: Result stays WAITING and the screen stays open.
    if (!co_await StoreSlotPurchase::SyncData(*purchase)) co_return;
    DicItem bought;
    bought.Set(purchase->ItemId, static_cast<float>(purchase->ItemCount));
    // The name is read from the label that ShowEquipmentBasicInfo filled, so this comes before the
    // screen closes.
    StoreSlotPurchase::Complete(*purchase, cost, bought, txtName->Text());
    returnedData->Result = ReturnedData::CHANGE;
    IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
    SceneManager& screens = SceneManager::Instance();
    screens.Close(std::string(kScene));
    // The reward popup lists the same items that were just booked, so the two cannot differ.
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems = bought;
    (void)screens.PopupAndClose(std::string(PopupReward::kScene), reward);
}

}  // namespace Velkar
