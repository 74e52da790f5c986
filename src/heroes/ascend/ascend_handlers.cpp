/*
 * Collects possible merges for two buttons that open the same proposal panel. The automatic
 * handler takes its proposals ready-made from StarUpgradeRules, while the smart handler builds its
 * own from 3-star heroes and records each hero it places, so that none appears in two proposals.
 * In both, the check fills availableAutoCards, TryShowButton only reads it, and a tap hands the
 * same map to the panel with a flag for the mode. The check therefore has to run again whenever
 * the hero list changes, before the button is shown.
 */
#include "heroes/ascend/ascend_handlers.h"

#include <algorithm>
#include <tuple>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/text/format.h"
#include "engine/ui/controls/button.h"
#include "heroes/ascend/panel_auto.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_config.h"

namespace Velkar {

namespace {

// A hero without a config row gets Unknown, so FindFoods treats two such heroes as being of one
// race.
RaceCharacterType RaceOf(const InventoryCharacterCard& card) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(card.characterId);
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

// A stable order by `key`, ties kept in input order.
template <class T, class Key>
std::vector<T> StableOrdered(const std::vector<T>& items, Key key) {
    std::vector<T> sorted = items;
    Utilities::StableSort(sorted, [&](const T& a, const T& b) { return key(a) < key(b); });
    return sorted;
}

}  // namespace

// ---- Automatic ------------------------------------------------------------------------------

AutoAscendHandler::AutoAscendHandler(std::shared_ptr<Engine::Button> button,
                                     std::shared_ptr<PanelAuto> panel)
    : autoButton(std::move(button)), panelAuto(std::move(panel)) {
    // The callback keeps this handler's address, so the handler must stay in place for as long as
    // the button can call it.
    if (autoButton) autoButton->onClick = [this] { OnTapAutoStarUp(); };
}

bool AutoAscendHandler::CheckAutoAvailableCard(const CardList& inputListCard) {
    availableAutoCards = StarUpgradeRules::AutoProposals(inputListCard);
    return !availableAutoCards.Empty();
}

bool AutoAscendHandler::TryShowButton() {
    const bool any = !availableAutoCards.Empty();
    if (autoButton) autoButton->GetNode()->SetActive(any);
    return any;
}

void AutoAscendHandler::HideButton() {
    if (autoButton) autoButton->GetNode()->SetActive(false);
}

void AutoAscendHandler::OnTapAutoStarUp() {
    if (panelAuto) panelAuto->Show(availableAutoCards, false);
}

// ---- Smart ----------------------------------------------------------------------------------

SmartAscendHandler::SmartAscendHandler(std::shared_ptr<Engine::Button> button,
                                       std::shared_ptr<PanelAuto> panel)
    : smartAscendButton(std::move(button)), panelAuto(std::move(panel)) {
    if (smartAscendButton) smartAscendButton->onClick = [this] { OnSmartAscendButtonClicked(); };
}

// Proposals and used heroes are emptied first, because IsUsed would otherwise still reject heroes
// placed by an earlier call.
void SmartAscendHandler::Check(const CardList& listCard) {
    availableAutoCards.Clear();
    listUsedCard.clear();
    // The weights are read on the first call only and kept for later ones; if a hero id has
    // several rows, the first one counts.
    if (!dicNormalDropRate) {
        dicNormalDropRate.emplace();
        for (const auto& row : GameData::Config().NormalDropRate) {
            if (row && !dicNormalDropRate->Contains(row->characterId))
                dicNormalDropRate->Set(row->characterId, row->charWeight);
        }
    }
    allCards.clear();
    for (const auto& card : listCard) {
        if (!StarUpgradeRules::IsSpecial(card->characterId) && card->star > 2)
            allCards.push_back(card);
    }
    dicStarCard = StarUpgradeRules::GetDicStarCard(allCards);
    Check3Star();
}

std::vector<CardList> SmartAscendHandler::GetDicCharacterIdCard(const CardList& cards) {
    Engine::OrderedMap<std::string, CardList> byId;
    for (const auto& card : cards) byId[card->characterId].push_back(card);
    std::vector<CardList> groups;
    for (const auto& entry : byId) groups.push_back(entry.second);
    return groups;
}

bool SmartAscendHandler::IsHadCardReachMaxStar(const CardList& group) {
    // The empty test must come first, since front() needs a member. One member is enough to judge
    // the group, as Check3Star passes groups of one hero id at one star.
    return !group.empty() &&
           group.front()->star >= Utilities::GetMaxCharacterStar(group.front()->characterId);
}

bool SmartAscendHandler::IsUsed(const InventoryCharacterCard& card) const {
    return std::any_of(listUsedCard.begin(), listUsedCard.end(),
                       [&](const auto& used) { return used->genId == card.genId; });
}

void SmartAscendHandler::Check3Star() {
    const CardList* threeStar = dicStarCard.Find(kSmartStar);
    if (!threeStar || threeStar->empty()) return;
    // Kinds not yet at their top star first, then large groups, common summons, hero id.
    const auto groups = StableOrdered(GetDicCharacterIdCard(*threeStar), [this](const CardList& g) {
        const std::string& id = g.front()->characterId;
        // The sort is ascending and false comes before true, so size and weight are negated to put
        // the larger first. A hero without a weight counts as 0, and the id settles the remaining
        // ties.
        return std::tuple(IsHadCardReachMaxStar(g), -static_cast<int>(g.size()),
                          -dicNormalDropRate->Get(id, 0.0F), id);
    });
    // Example with one race, nothing locked and no kind at its top star: four of hero A and one of
    // B give the order A, B. The first A takes B and the second A; the third A finds only the
    // fourth, so the group ends with one proposal.
    for (const CardList& group : groups) {
        CardList bases;
        for (const auto& card : group) {
            if (!IsUsed(*card)) bases.push_back(card);
        }
        // Locked heroes come first as bases, because FindFoods refuses them as materials and they
        // can take part in no other way.
        bases = StableOrdered(bases, [](const auto& card) { return !card->locked; });
        for (const auto& base : bases) {
            if (IsUsed(*base)) continue;
            const auto foods = FindFoods(base, groups, true);
            // The group's other bases share this race, and with locked ones already tried they
            // would find no more materials, so the search can stop here.
            if (!foods) break;
            AddAvailableAutoCards(base, (*foods)[0], (*foods)[1]);
        }
    }
}

std::optional<std::vector<Engine::Ref<InventoryCharacterCard>>> SmartAscendHandler::FindFoods(
    const Engine::Ref<InventoryCharacterCard>& base, const std::vector<CardList>& groups,
    bool allowSameId) const {
    // From the end of the order: kinds at their top star, small groups, rare summons.
    std::vector<Engine::Ref<InventoryCharacterCard>> foods;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        for (const auto& other : *group) {
            if (other == base || other->locked || IsUsed(*other)) continue;
            if (RaceOf(*other) != RaceOf(*base)) continue;
            if (!allowSameId && other->characterId == base->characterId) continue;
            foods.push_back(other);
            if (static_cast<int>(foods.size()) == kSmartMaterials) return foods;
        }
    }
    return std::nullopt;
}

void SmartAscendHandler::AddAvailableAutoCards(const Engine::Ref<InventoryCharacterCard>& base,
                                               const Engine::Ref<InventoryCharacterCard>& food1,
                                               const Engine::Ref<InventoryCharacterCard>& food2) {
    // The number is the map's size before the insert, so keys run "0-2", "1-2" and stay unique
    // until Check clears the map. The 2 is the material count by which the panel cuts rows of
    // three.
    const std::string key =
        Engine::FormatText("{0}-2", static_cast<int>(availableAutoCards.Size()));
    availableAutoCards.Set(key, {base->genId, food1->genId, food2->genId});
    for (const auto* card : {&base, &food1, &food2}) {
        listUsedCard.push_back(*card);
        // Check3Star walks copies of these lists, so erasing here does not disturb its loops.
        if (CardList* pool = dicStarCard.Find((*card)->star)) std::erase(*pool, *card);
    }
}

bool SmartAscendHandler::TryShowButton() {
    const bool any = !availableAutoCards.Empty();
    if (smartAscendButton) smartAscendButton->GetNode()->SetActive(any);
    return any;
}

void SmartAscendHandler::HideButton() {
    if (smartAscendButton) smartAscendButton->GetNode()->SetActive(false);
}

void SmartAscendHandler::OnSmartAscendButtonClicked() {
    if (panelAuto) panelAuto->Show(availableAutoCards, true);
}

}  // namespace Velkar
