/*
 * Manages the places of a formation and lets the player drag heroes between them. Two lists run in
 * parallel: anchors stay where they are, while cards change order so that a card's index is the
 * place it stands on. Bind sets up both and has to come before the rest; who stands where is then
 * read from the cards themselves. A drag moves the card's node onto a shared zone and ends with
 * the card either swapped with another place or put back under its own anchor.
 */
#include "heroes/squad/formation_places.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/input/pointer_target.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/squad/squad_rules.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

namespace {

// The size a lifted card keeps when its own is unknown.
constexpr float kLiftedCardSide = 188;

// The centre in world space: x = 100 with width 188 gives 194. A node without a rect counts as
// lying at the origin.
glm::vec3 CentreOf(const Engine::Node& node) {
    const auto rect = node.Get<Engine::RectTransform>();
    if (!rect) return glm::vec3(0);
    const Engine::Rect& world = rect->WorldRect();
    return {world.x + world.width / 2, world.y + world.height / 2, 0};
}

}  // namespace

std::string FormationPlaces::RaceName(const std::string& characterId) {
    const FollowerCharacter* row = HeroUi::RowOf(characterId);
    return row ? std::string(Engine::EnumName(row->race)) : std::string();
}

void FormationPlaces::Bind(const Engine::Node& places, std::shared_ptr<Engine::Node> dragZone,
                           Hooks with) {
    anchors.clear();
    cards.clear();
    // dragged is a plain pointer to one of the cards just dropped from the list, so it must not
    // outlive them here.
    ForgetDrag();
    zone = std::move(dragZone);
    hooks = std::move(with);
    for (const auto& place : places.Children()) {
        auto anchor = place->Require("slot");
        anchors.push_back(anchor);
        auto card = HeroUi::CardIn(*anchor).Self<CharacterCardViewItem>();
        cards.push_back(card);
        // The handlers capture this, so the object has to stay alive and in place for as long as
        // the cards can call them.
        card->OnClickedSelf = [this](CharacterCardViewItem& view) {
            if (hooks.onTapped) hooks.onTapped(view);
        };
        if (hooks.onHeld) card->OnHoldSelf = hooks.onHeld;
        auto drag = card->GetNode()->Get<Engine::PointerHandlers>();
        if (!drag) drag = card->GetNode()->Add<Engine::PointerHandlers>();
        // The handlers are stored on the card's own node; a strong pointer in them would make the
        // card keep itself alive.
        std::weak_ptr<CharacterCardViewItem> weak = card;
        drag->onBeginDrag = [this, weak](const Engine::PointerEvent& e) {
            if (auto view = weak.lock()) BeginDrag(*view, e);
        };
        drag->onDrag = [this, weak](const Engine::PointerEvent& e) {
            if (auto view = weak.lock()) Drag(*view, e);
        };
        drag->onEndDrag = [this, weak](const Engine::PointerEvent& e) {
            if (auto view = weak.lock()) EndDrag(*view, e);
        };
        // Places start out empty, and an empty place shows no card until Fill.
        card->GetNode()->SetActive(false);
    }
}

bool FormationPlaces::Filled(int place) const {
    return place >= 0 && place < Count() && Card(place).InventoryData;
}

std::vector<bool> FormationPlaces::FilledPlaces() const {
    std::vector<bool> filled;
    for (int i = 0; i < Count(); ++i) filled.push_back(Filled(i));
    return filled;
}

// Empty places yield an empty id, so the index in the result is still the place. Team, by
// contrast, leaves them out.
std::vector<std::string> FormationPlaces::GenIds() const {
    std::vector<std::string> ids;
    for (const auto& card : cards)
        ids.push_back(card->InventoryData ? card->InventoryData->genId : std::string());
    return ids;
}

int FormationPlaces::PlaceOf(const std::string& characterId) const {
    // Clear empties CurrentCharacterId, so an empty id would otherwise find the first cleared
    // place.
    if (characterId.empty()) return -1;
    for (int i = 0; i < Count(); ++i) {
        if (Card(i).CurrentCharacterId == characterId) return i;
    }
    return -1;
}

int FormationPlaces::PlaceOfCard(const std::string& genId) const {
    for (int i = 0; i < Count(); ++i) {
        const auto& hero = Card(i).InventoryData;
        if (hero && hero->genId == genId) return i;
    }
    return -1;
}

void FormationPlaces::Fill(int place, const Engine::Ref<InventoryCharacterCard>& hero) {
    CharacterCardViewItem& card = Card(place);
    card.GetNode()->SetActive(true);
    card.ResetAllData();
    card.SetData(hero);
}

// InventoryData and CurrentCharacterId are emptied explicitly because Filled, Team and PlaceOf
// decide by them whether somebody stands here.
void FormationPlaces::Clear(int place) {
    CharacterCardViewItem& card = Card(place);
    card.ResetAllData();
    card.InventoryData.Reset();
    card.CurrentCharacterId.clear();
    card.GetNode()->SetActive(false);
}

// Exchanges two cards, either of which may be empty. After Swap(0, 2) the card from place 0 hangs
// under anchors[2] and is cards[2], so node tree and list agree before onSwapped is told.
void FormationPlaces::Swap(int a, int b) {
    if (a < 0 || b < 0 || a >= Count() || b >= Count() || a == b) return;
    const auto ia = static_cast<size_t>(a);
    const auto ib = static_cast<size_t>(b);
    Place(*cards[ia]->GetNode(), *anchors[ib]);
    Place(*cards[ib]->GetNode(), *anchors[ia]);
    std::swap(cards[ia], cards[ib]);
    if (hooks.onSwapped) hooks.onSwapped(a, b);
}

// Drops the drag state only; the node stays where it is, so the caller has to bring a lifted card
// back under an anchor.
void FormationPlaces::ForgetDrag() {
    dragged = nullptr;
    draggingIndex = -1;
}

// Heroes are looked up afresh by their genId; a card whose hero is no longer found among the owned
// ones is skipped.
std::vector<CharacterInfo> FormationPlaces::Team() const {
    std::vector<CharacterInfo> team;
    for (const auto& card : cards) {
        if (!card->InventoryData) continue;
        if (const auto owned = OwnedHeroes::Find(card->InventoryData->genId))
            team.emplace_back(*owned);
    }
    return team;
}

std::int64_t FormationPlaces::TeamPower() const {
    const std::vector<CharacterInfo> team = Team();
    if (team.empty()) return 0;
    std::vector<const CharacterInfo*> heroes;
    // The pointers lead into team, which therefore must neither grow nor go away before the power
    // is calculated.
    for (const CharacterInfo& info : team) heroes.push_back(&info);
    const BonusAdderList sources = CalculatorCombatPower::GetAllBonusAdder();
    return CalculatorCombatPower::CalculatorCombatPowerTeam(heroes, &sources);
}

std::vector<std::string> FormationPlaces::TeamBuffIds() const {
    const std::vector<CharacterInfo> team = Team();
    std::vector<const CharacterInfo*> heroes;
    for (const CharacterInfo& info : team) heroes.push_back(&info);
    return CalculatorCombatPower::GetListIdTeamBuff(heroes);
}

void FormationPlaces::BeginDrag(CharacterCardViewItem& item, const Engine::PointerEvent& pointer) {
    // One card at a time: a second drag is ignored while the first is under way, and an empty card
    // cannot be lifted.
    if (dragged || item.CurrentCharacterId.empty()) return;
    draggingIndex = PlaceOf(item.CurrentCharacterId);
    if (draggingIndex < 0) return;
    dragged = &item;
    if (hooks.onLifted) hooks.onLifted();
    // Lifted onto the zone, where it follows the finger above every place.
    const auto rect = item.GetNode()->Get<Engine::RectTransform>();
    // Read before the card changes parent, because its stretched size depends on the anchor it is
    // under.
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(kLiftedCardSide);
    zone->AddChild(item.NodePtr());
    if (rect) {
        // Both anchors on the zone's corner make the anchored position equal to the zone's local
        // coordinates, which is what Drag writes; the fixed size keeps the card from stretching
        // over the zone.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5F, 0.5F});
        rect->SetSizeDelta(size);
    }
    // Brings the card under the pointer at once instead of at the next move.
    Drag(item, pointer);
}

void FormationPlaces::Drag(CharacterCardViewItem& item, const Engine::PointerEvent& pointer) {
    if (draggingIndex < 0 || dragged != &item) return;
    // A drag never opens the hero's screen.
    item.Button().StopHoldRoutine();
    const auto area = zone->Get<Engine::RectTransform>();
    const auto rect = item.GetNode()->Get<Engine::RectTransform>();
    if (area && rect) rect->SetAnchoredPosition(area->ToLocal(pointer.position));
}

void FormationPlaces::EndDrag(CharacterCardViewItem& item, const Engine::PointerEvent& pointer) {
    if (draggingIndex < 0 || dragged != &item) return;
    const int from = draggingIndex;
    const auto area = zone->Get<Engine::RectTransform>();
    bool inside = false;
    if (area) {
        const glm::vec2 local = area->ToLocal(pointer.position);
        const glm::vec2 size = area->Size();
        inside = local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
    }
    // A release outside the zone leaves the target at the starting place, so the card returns
    // there.
    int target = from;
    if (inside) {
        std::vector<glm::vec3> centres;
        for (const auto& anchor : anchors) centres.push_back(CentreOf(*anchor));
        // Measured from the centre of the card, not from the pointer.
        target = Squad::NearestAnchor(CentreOf(*item.GetNode()), centres, from);
    }
    // Swap does nothing for two equal places and would leave the card hanging on the zone, so this
    // case is put back separately.
    if (target == from) {
        PutDraggedBack();
        return;
    }
    ForgetDrag();
    Swap(from, target);
}

void FormationPlaces::PutDraggedBack() {
    if (dragged && draggingIndex >= 0)
        Place(*dragged->GetNode(), *anchors[static_cast<size_t>(draggingIndex)]);
    ForgetDrag();
}

// Hangs a card under an anchor and undoes the layout BeginDrag gave it. The rect is stretched only
// after the change of parent, so that it fits the new anchor.
void FormationPlaces::Place(Engine::Node& card, Engine::Node& anchor) {
    anchor.AddChild(card.Self<Engine::Node>());
    if (const auto rect = card.Get<Engine::RectTransform>()) {
        rect->SetPivot({0.5F, 0.5F});
        rect->Stretch();
    }
    card.SetLocalScale(glm::vec3(1));
}

}  // namespace Velkar
