/*
 * Lists the heroes that can be reset, previews what the chosen one would hand back, and carries
 * out the reset through the server. OnAwake reads the fee from the configuration, OnEnable puts it
 * on the fee display, and OnTapReset asks for it when FeeApplies holds. The preview and the action
 * each work out worn pieces and refund from the hero's current record, so the action has to
 * collect them before it changes level and gear. The local record changes only once the server's
 * answer has not failed.
 */
#include "heroes/lodge/spirit_lodge_reset.h"

#include <cstdlib>

#include "core/config/config_queries.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/graphic.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/lodge/spirit_lodge_rules.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/summons/summon_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/gear/gear_card_view.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// Must differ from pure white: ShopLooksOpen tells open from closed by comparing the colour with
// white exactly.
constexpr glm::vec4 kShopClosedTint{0.55F, 0.55F, 0.6F, 1};

}  // namespace

using SpiritLodgeRules::kHeroStoreStage;
using SpiritLodgeRules::OwnLevel;
using SpiritLodgeRules::WornPieces;

// Hides the base class's Candidates(), which returns the list already built. This one goes through
// the roster anew on each call and keeps its order.
std::vector<HeroRef> ResetPanel::Candidates() {
    std::vector<HeroRef> candidates;
    for (const HeroRef& hero : OwnedHeroes::GetAllCharacterCards()) {
        if (!hero->isTrialHero && OwnLevel(*hero) > 1) candidates.push_back(hero);
    }
    return candidates;
}

void ResetPanel::OnAwake() {
    AwakeOneHero();
    buttonAction->onClick = Call(&ResetPanel::OnTapReset);
    // Both templates are only patterns that ShowResultItem hands to UpdateContainer, so they are
    // hidden rather than standing in the rows as blank cells.
    itemTemplate->GetNode()->SetActive(false);
    equipmentItemTemplate->SetActive(false);
    // "HG-50" or "HG 50": the item, then the amount.
    const ConfigAll* config = GameData::TryConfig();
    const std::string price =
        config && config->GachaConstant ? config->GachaConstant->priceReset : std::string();
    // Splits at the first dash or space. "HG-50" splits at 2, which gives the item "HG" and the
    // count 50. With no separator the whole text is the item and the count is 0. With no price the
    // id stays empty, and OnEnable and OnTapReset both take that as no fee.
    const size_t split = price.find_first_of("- ");
    costItemId = price.substr(0, split);
    costItemCount = split == std::string::npos ? 0 : std::atoi(price.c_str() + split + 1);
}

// Both sides of the stage test are lowered by one, so the shortcut turns white once
// NextAreaStage() is above kHeroStoreStage; at an equal stage it is still dimmed.
void ResetPanel::OnEnable() {
    if (!GameData::TrySave()) return;
    if (!costItemId.empty()) feePrice->Init(costItemId, static_cast<float>(costItemCount));
    // Before the hero store opens the shortcut only tells when it will; it looks dimmed.
    if (auto look = btnShop->GetNode()->Get<Engine::Graphic>())
        look->colour = AreaManager::Instance().NextAreaStage() - 1 > kHeroStoreStage - 1
                           ? glm::vec4(1, 1, 1, 1)
                           : kShopClosedTint;
    ShowPanel();
}

// Reports the colour as last painted and does not look at the stage again. A button without a
// graphic counts as closed.
bool ResetPanel::ShopLooksOpen() const {
    const auto look = btnShop->GetNode()->Get<Engine::Graphic>();
    return look && look->colour == glm::vec4(1, 1, 1, 1);
}

std::vector<std::string> ResetPanel::PreviewEquipment() const {
    return shownPieces;
}

std::vector<Item> ResetPanel::PreviewRefund() const {
    return shownRefund;
}

// A null hero means none is chosen. Both UpdateContainer calls still run then, with empty lists;
// skipping them would leave the previous hero's cells in the rows.
void ResetPanel::ShowResultItem(const HeroRef& data) {
    selectCharacterCardNone->SetActive(!data);
    selectCharacterCard->GetNode()->SetActive(static_cast<bool>(data));
    resultCharacterViewCard->GetNode()->SetActive(static_cast<bool>(data));
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    shownRefund.clear();
    if (data) {
        selectCharacterCard->SetOriginData(data);
        resultCharacterViewCard->SetOriginDataReset(data);
        pieces = WornPieces(*data);
        // The same calculation as in OnTapReset. Change both together, or the popup will show
        // another refund than the preview promised.
        shownRefund = UserSaveUtilities::ConvertToList(
            HeroUi::Summed(ConfigAllUtilitites::GetTotalItemWhenResetCharacter(GameData::Config(),
                                                                               OwnLevel(*data))));
    }
    shownPieces.clear();
    // These are equipmentId values, which two pieces can share, unlike the genId keys that
    // OnTapReset puts into its result.
    for (const auto& piece : pieces) shownPieces.push_back(piece->equipmentId);
    // The pieces that come off first, each as its own card, then the refund.
    ContainerUtilities::UpdateContainer<Engine::Node, Engine::Ref<InventoryEquipmentCard>>(
        listEquipmentCharacterCards, equipmentItemTemplate.Ptr(), *equipmentRow, pieces,
        [](Engine::Node& cell, const Engine::Ref<InventoryEquipmentCard>& piece) {
            cell.Require("card")->Get<Gear::EquipmentCardViewV2>()->SetItemView(
                piece->equipmentId, piece->level, piece->bonusFaction, piece->bonusHero);
        });
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        listInventoryCharacterCards, itemTemplate.Ptr(), *previewRow, shownRefund,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
}

Engine::Task<> ResetPanel::OnTapReset() {
    if (selectedGenId.empty() || !currentSelect) co_return;
    const std::string genId = selectedGenId;
    // A coroutine cannot co_await inside a catch handler, so the handler only stores the text and
    // the message is shown after the try block.
    std::string failure;
    try {
        if (FeeApplies(*currentSelect) && !costItemId.empty()) {
            if (!co_await ConfirmFee("POPUP_CONFIRM_RESET_CHARACTER", costItemId,
                                     static_cast<float>(costItemCount)))
                co_return;
        }
        const HeroRef hero = currentSelect;
        // Filled before the request goes out, because the steps after it overwrite the level and
        // the gear these entries come from. The hero and its pieces are entered under their genId
        // with amount 0, the refunded items under their itemId with the real amount.
        DicItem result;
        result.Set(genId, 0);
        for (const auto& piece : WornPieces(*hero)) result.Set(piece->genId, 0);
        for (const auto& [itemId, amount] :
             HeroUi::Summed(ConfigAllUtilitites::GetTotalItemWhenResetCharacter(GameData::Config(),
                                                                                OwnLevel(*hero))))
            result.Set(itemId, amount);
        ResetFollowerRequest request;
        request.characterCardId = genId;
        const auto answer = co_await HeroRequests::ResetFollower(std::move(request));
        // A failed answer ends the action before any local change, and this method shows no
        // message for it.
        if (answer.Failed()) co_return;
        // The level here and the slot's level below are both set before ShowPanel, since
        // Candidates takes only own levels above 1.
        hero->level = 1;
        hero->equipments.clear();
        // A blessed hero keeps its own level in its slot, which the totem writes back.
        if (const auto slot = UserSaveUtilities::GetTotemSlotByGenId(GameData::Save(), genId))
            slot->originalLevel = 1;
        ServerManager& server = ServerManager::Instance();
        server.HandleRewardResponse(answer);
        // Has to follow the change of originalLevel, because the totem works from the level kept
        // in the slot.
        server.RefreshTotem();
        // The hero's change is reported first, so the team total on the next line is worked out
        // after it.
        CalculatorCombatPower::HaveHeroChangePower(genId);
        server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
        ShowPanel();
        MarkFormationChanged();
        HeroAnalytics::SelectContent("reset", "reset_button_reset");
        HideSubLoading();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = result;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        ShowNothingChosen();
    } catch (const Engine::TaskCanceled&) {
        // The lodge or the game went away while the action waited: nothing failed.
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "Ex: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) co_await ShowFailure(failure);
}

}  // namespace Velkar
