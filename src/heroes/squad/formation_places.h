// The places of a team being arranged: a hero card on the "slot" anchor of each place, and the
// drag that lifts a placed card onto the drag zone, where it follows the finger, and drops it on
// the nearest place, swapping the two. The roster's squad panel and the stored-team popup both
// edit their team with it; what a tap or a swap means beyond the cards is theirs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

class CharacterCardViewItem;
struct CharacterInfo;
struct InventoryCharacterCard;

namespace Engine {
class Node;
struct PointerEvent;
}  // namespace Engine

class FormationPlaces {
public:
    struct Hooks {
        std::function<void(CharacterCardViewItem&)> onTapped;  // a placed card tapped
        std::function<void(CharacterCardViewItem&)> onHeld;    // held; may be empty
        std::function<void()> onLifted;                        // a drag began; may be empty
        // The cards of two places changed places; the cards list already shows it.
        std::function<void(int from, int to)> onSwapped;
    };

    // Binds the card of each child of `places`; every card starts hidden.
    void Bind(const Engine::Node& places, std::shared_ptr<Engine::Node> dragZone, Hooks hooks);

    int Count() const { return static_cast<int>(cards.size()); }
    // The cards by place.
    const std::vector<std::shared_ptr<CharacterCardViewItem>>& Cards() const { return cards; }
    CharacterCardViewItem& Card(int place) const { return *cards[static_cast<size_t>(place)]; }
    bool Filled(int place) const;
    std::vector<bool> FilledPlaces() const;
    // The hero card id per place, "" for an empty place.
    std::vector<std::string> GenIds() const;
    // The place that shows `characterId`, or -1.
    int PlaceOf(const std::string& characterId) const;
    // The place that holds the hero card `genId`, or -1.
    int PlaceOfCard(const std::string& genId) const;

    void Fill(int place, const Engine::Ref<InventoryCharacterCard>& hero);
    void Clear(int place);
    // Moves the cards of places `a` and `b` onto each other's anchor.
    void Swap(int a, int b);

    bool Dragging() const { return draggingIndex >= 0; }
    void ForgetDrag();

    // The power of the placed heroes with every bonus of the player, and the team buffs they earn.
    std::int64_t TeamPower() const;
    std::vector<std::string> TeamBuffIds() const;

    // The race of a hero by its row, as the race filters name it; "" for an unknown hero.
    static std::string RaceName(const std::string& characterId);

private:
    void BeginDrag(CharacterCardViewItem& item, const Engine::PointerEvent& pointer);
    void Drag(CharacterCardViewItem& item, const Engine::PointerEvent& pointer);
    void EndDrag(CharacterCardViewItem& item, const Engine::PointerEvent& pointer);
    void PutDraggedBack();
    std::vector<CharacterInfo> Team() const;
    static void Place(Engine::Node& card, Engine::Node& anchor);

    std::vector<std::shared_ptr<Engine::Node>> anchors;
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    std::shared_ptr<Engine::Node> zone;
    Hooks hooks;
    CharacterCardViewItem* dragged = nullptr;
    int draggingIndex = -1;
};

}  // namespace Velkar
