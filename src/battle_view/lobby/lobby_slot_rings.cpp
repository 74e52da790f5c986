/*
 * Draws the glowing rings on the player's free lobby slots and the aura that marks one slot. All
 * markers and the aura hang under one root node, which joins the battle world if there is one.
 * Place has to run first, because it creates and positions the markers that the other calls
 * address by slot index.
 */
#include "battle_view/lobby/lobby_slot_rings.h"

#include "battle_view/view/battle_world.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Velkar {

namespace {

constexpr glm::vec4 kWaitingRim{0.55F, 0.88F, 1.0F, 0.95F};
constexpr glm::vec4 kWaitingFloor{0.35F, 0.7F, 1.0F, 0.22F};
constexpr glm::vec4 kAuraCentre{1.0F, 0.86F, 0.35F, 0.85F};
// The alpha of 0 lets the aura fade out towards its edge instead of ending in a hard line.
constexpr glm::vec4 kAuraRim{1.0F, 0.6F, 0.1F, 0.0F};
constexpr float kRingRadius = 0.6F;
constexpr float kAuraRadius = 0.9F;

// Every marker and the aura share this one material, so a change to it shows on all of them.
const Engine::MaterialPtr& Glow() {
    static const Engine::MaterialPtr material = [] {
        auto made = Engine::MakeUnlitFadeMaterial("lobby slot glow");
        made->SetCull(Engine::CullMode::None);
        return made;
    }();
    return material;
}

std::shared_ptr<Engine::Node> Marker() {
    // The meshes are built once and shared, while each call makes new nodes that can be placed and
    // hidden separately.
    static const auto ring = std::make_shared<Engine::Mesh>(
        Engine::Primitives::Torus(kRingRadius, 0.045F, 32, 6, kWaitingRim));
    static const auto floor = std::make_shared<Engine::Mesh>(Engine::Primitives::Disc(
        kRingRadius, 32, kWaitingFloor,
        glm::vec4(kWaitingFloor.x, kWaitingFloor.y, kWaitingFloor.z, 0.1F)));
    auto node = std::make_shared<Engine::Node>("emptySlot");
    node->Add<Engine::MeshRenderer>(floor, Glow());
    node->CreateChild("ring")->Add<Engine::MeshRenderer>(ring, Glow());
    return node;
}

std::shared_ptr<Engine::Node> Aura() {
    static const auto disc = std::make_shared<Engine::Mesh>(
        Engine::Primitives::Disc(kAuraRadius, 40, kAuraCentre, kAuraRim));
    auto node = std::make_shared<Engine::Node>("auraFX");
    node->Add<Engine::MeshRenderer>(disc, Glow());
    return node;
}

}  // namespace

LobbySlotRings::LobbySlotRings() : root(std::make_shared<Engine::Node>("LobbySlots")) {
    // Without a battle world the root simply stays without a parent, and the calls below still
    // work on it.
    if (BattleWorld* world = BattleWorld::TryInstance()) world->GetNode()->AddChild(root);
    aura = Aura();
    root->AddChild(aura);
    aura->SetActive(false);
}

LobbySlotRings::~LobbySlotRings() {
    root->Destroy();
}

void LobbySlotRings::Place(const std::vector<glm::vec3>& slots) {
    // Markers are only ever added. Going from five slots to three hides the last two and keeps
    // them for reuse.
    while (emptySlotPlayer.size() < slots.size()) {
        emptySlotPlayer.push_back(Marker());
        root->AddChild(emptySlotPlayer.back());
    }
    for (size_t i = 0; i < emptySlotPlayer.size(); ++i) {
        // Every marker in use is switched on here, so hiding occupied slots has to follow Place,
        // not precede it.
        emptySlotPlayer[i]->SetActive(i < slots.size());
        if (i >= slots.size()) continue;
        emptySlotPlayer[i]->SetLocalPosition(slots[i] + glm::vec3(0, kLift, 0));
        aura->SetLocalPosition(emptySlotPlayer[i]->LocalPosition());
    }
}

void LobbySlotRings::HideAll() {
    for (const auto& marker : emptySlotPlayer) marker->SetActive(false);
}

void LobbySlotRings::SetShown(int slot, bool shown) {
    // An index outside the markers is ignored, such as the 7 that PickSlot can return for an enemy
    // slot when there are five markers.
    if (slot >= 0 && slot < static_cast<int>(emptySlotPlayer.size()))
        emptySlotPlayer[static_cast<size_t>(slot)]->SetActive(shown);
}

bool LobbySlotRings::IsShown(int slot) const {
    return slot >= 0 && slot < static_cast<int>(emptySlotPlayer.size()) &&
           emptySlotPlayer[static_cast<size_t>(slot)]->ActiveSelf();
}

glm::vec3 LobbySlotRings::MarkerPosition(int slot) const {
    // The zero vector also stands for a bad index, so it does not prove that a marker lies at the
    // origin.
    if (slot < 0 || slot >= static_cast<int>(emptySlotPlayer.size())) return glm::vec3(0);
    return emptySlotPlayer[static_cast<size_t>(slot)]->LocalPosition();
}

void LobbySlotRings::ShowAura(int slot) {
    // A slot without a marker, such as -1 for nothing picked, hides the aura rather than leaving
    // it on the previous slot.
    if (slot < 0 || slot >= static_cast<int>(emptySlotPlayer.size())) {
        HideAura();
        return;
    }
    aura->SetLocalPosition(MarkerPosition(slot));
    aura->SetActive(true);
}

void LobbySlotRings::HideAura() {
    aura->SetActive(false);
}

bool LobbySlotRings::AuraShown() const {
    return aura->ActiveSelf();
}

glm::vec3 LobbySlotRings::AuraPosition() const {
    return aura->LocalPosition();
}

}  // namespace Velkar
