/*
 * Offers spare copies of a hero for reverting, previews what one gives back, and carries out the
 * revert through the server. OnEnable loads the fee into itemRevert, which OnTapRevert reads
 * later; an empty list there means no fee is asked. The preview is computed from the
 * configuration, while the final popup shows the rewards in the server's answer.
 */
#include "heroes/lodge/spirit_lodge_revert.h"

#include <algorithm>
#include <map>

#include "core/config/config_queries.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/lodge/spirit_lodge_rules.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/heroes/star_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using SpiritLodgeRules::OwnLevel;

// Groups the roster by characterId and holds back the first copy of each group in Rarity order.
// The others are offered only if that copy reaches the minimum star. With a minimum of 10, copies
// of 10, 7 and 5 stars offer the 7 and the 5; copies of 9, 7 and 5 offer none.
std::vector<HeroRef> RevertPanel::Candidates() {
    const ConfigAll& config = GameData::Config();
    // Remembers the ids as the roster first shows them, because the map would sort them: a roster
    // of b, a, b is handled as b, then a.
    std::vector<std::string> order;
    std::map<std::string, std::vector<HeroRef>> groups;
    for (const HeroRef& hero : OwnedHeroes::GetAllCharacterCards()) {
        if (hero->isTrialHero) continue;
        // Has to come before the line below, where operator[] creates the missing group.
        if (!groups.contains(hero->characterId)) order.push_back(hero->characterId);
        groups[hero->characterId].push_back(hero);
    }
    std::vector<HeroRef> candidates;
    for (const std::string& id : order) {
        const auto sorted = Sorter::SortInventoryCharacterCard(groups[id], SortStyle::Rarity);
        if (sorted.empty() ||
            sorted.front()->star < ConfigAllUtilitites::MinStarPowerestConvert(config, id))
            continue;
        for (size_t i = 1; i < sorted.size(); ++i) {
            const HeroRef& hero = sorted[i];
            // Locked copies are left out of the list itself, and so are copies whose star has no
            // revert entry in the configuration.
            if (!hero->locked && ConfigAllUtilitites::GetRevertConfigHandle(config, id, hero->star))
                candidates.push_back(hero);
        }
    }
    return candidates;
}

// Uses the level from OwnLevel and not the record's level field, as the two can differ for a hero
// in a totem slot.
std::vector<Item> RevertPanel::Preview(const InventoryCharacterCard& hero) {
    return ConfigAllUtilitites::GetTotalItemWhenRevertCharacter(
        GameData::Config(), hero.characterId, OwnLevel(hero), hero.star);
}

void RevertPanel::OnAwake() {
    AwakeOneHero();
    buttonAction->onClick = Call(&RevertPanel::OnTapRevert);
    itemTemplate->GetNode()->SetActive(false);
}

void RevertPanel::OnEnable() {
    if (!GameData::TrySave()) return;
    const ConfigAll& config = GameData::Config();
    // Emptied on each opening, so a configuration without GameplayConfig means no fee rather than
    // the one loaded before.
    itemRevert.clear();
    if (config.GameplayConfig)
        itemRevert.assign(config.GameplayConfig->revertHeroCost.begin(),
                          config.GameplayConfig->revertHeroCost.end());
    // Only the first cost entry counts, both on the fee display and in the question OnTapRevert
    // asks.
    if (!itemRevert.empty()) feePrice->Init(itemRevert.front().itemId, itemRevert.front().number);
    ShowPanel();
}

// With no hero the preview stays empty, and the row is still updated so that it does not keep the
// last hero's items.
void RevertPanel::ShowResultItem(const HeroRef& data) {
    selectCharacterCardNone->SetActive(!data);
    selectCharacterCard->GetNode()->SetActive(static_cast<bool>(data));
    std::vector<Item> preview;
    if (data) {
        selectCharacterCard->SetOriginData(data);
        preview = Preview(*data);
    }
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardItemPool, itemTemplate.Ptr(), *previewRow, preview,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
}

Engine::Task<> RevertPanel::OnTapRevert() {
    if (selectedGenId.empty() || !currentSelect) co_return;
    // Copied before the first wait, so the request and the update afterwards name the same hero
    // even if another is tapped meanwhile.
    const std::string genId = selectedGenId;
    std::string failure;
    try {
        // The fee is settled before anything is sent: a refusal leaves the hero and the choice as
        // they are.
        if (FeeApplies(*currentSelect) && !itemRevert.empty()) {
            if (!co_await ConfirmFee("POPUP_CONFIRM_REVERT_CHARACTER", itemRevert.front().itemId,
                                     itemRevert.front().number))
                co_return;
        }
        RevertFollowerRequest request;
        request.heroId = genId;
        const auto answer = co_await HeroRequests::RevertFollower(std::move(request));
        if (answer.Failed()) co_return;
        ServerManager& server = ServerManager::Instance();
        // The answer's record replaces the held one in place, so every screen holding it sees
        // the reverted hero.
        if (answer.hero) {
            // The cast gives source and target of the copy the same type. A hero no longer found
            // in the roster is passed over.
            if (const auto owned = OwnedHeroes::Find(genId))
                Engine::CopyFields(static_cast<const InventoryCharacterCard&>(*answer.hero),
                                   *owned);
        }
        server.HandleRewardResponse(answer);
        // Comes after the record has been replaced, so the power is worked out from the reverted
        // hero.
        CalculatorCombatPower::HaveHeroChangePower(genId);
        AfterHeroesChanged();
        ShowPanel();
        MarkFormationChanged();
        HeroAnalytics::SelectContent("revert", "revert_button_revert");
        HideSubLoading();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        const ConfigAll& config = GameData::Config();
        for (const auto& [itemId, amount] : answer.rewards) {
            // Rewards whose id the item configuration does not know are left out of the popup, and
            // so out of the list for analytics too.
            if (config.ItemConfigRef.Find(itemId)) popup->DictRewardItems.Set(itemId, amount);
        }
        // Taken before the heroes join the popup's entries, so EarnCurrency gets the items alone
        // and no hero ids with amount 0.
        std::vector<Item> shown = UserSaveUtilities::ConvertToList(popup->DictRewardItems);
        popup->DictRewardItems.Set(genId, 0);
        for (const auto& hero : answer.rewardHeroes) {
            if (hero) popup->DictRewardItems.Set(hero->id, 0);
        }
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        HeroAnalytics::EarnCurrency(shown, "f_revert");
        ShowNothingChosen();
    } catch (const Engine::TaskCanceled&) {
        // The lodge or the game went away while the action waited: nothing failed.
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "Ex: {}", error.what());
        failure = error.what();
    }
    // Shown here because co_await is not allowed inside the handler that caught the error.
    if (!failure.empty()) co_await ShowFailure(failure);
}

}  // namespace Velkar
