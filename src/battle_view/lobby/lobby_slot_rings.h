// The lobby's marks on the battle ground: a ring on each player slot that waits for a hero, and
// the glow under the slot a dragged hero would land on. They stand on the battlefield while the
// lobby is open and go with it.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace Velkar {

namespace Engine {
class Node;
}

class LobbySlotRings {
public:
    // Markers stand this far above their slot, clear of the ground.
    static constexpr float kLift = 0.09F;

    // On the running battlefield when there is one; otherwise the marks are kept but not drawn.
    LobbySlotRings();
    ~LobbySlotRings();
    LobbySlotRings(const LobbySlotRings&) = delete;
    LobbySlotRings& operator=(const LobbySlotRings&) = delete;

    // One marker a slot, over each of these ground positions; the aura visits each in turn.
    void Place(const std::vector<glm::vec3>& slots);
    void HideAll();
    void SetShown(int slot, bool shown);
    bool IsShown(int slot) const;
    // Where marker `slot` stands; the origin for a slot without one.
    glm::vec3 MarkerPosition(int slot) const;
    // The aura over marker `slot`; a slot without a marker hides it.
    void ShowAura(int slot);
    void HideAura();
    bool AuraShown() const;
    glm::vec3 AuraPosition() const;

private:
    std::shared_ptr<Engine::Node> root;
    std::vector<std::shared_ptr<Engine::Node>> emptySlotPlayer;  // one marker a player slot
    std::shared_ptr<Engine::Node> aura;
};

}  // namespace Velkar
