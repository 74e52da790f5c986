// A short scripted five-against-five fight on the battle view alone, without the battle core:
// what the gallery pictures and the frame benchmark show. Every kind of action plays once:
// walks, attacks and missiles, a skill blast, statuses, heals, crits and a fall.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "services/battle_model/character_model.h"

namespace Velkar {

class ViewManager;

struct BattleShowcase {
    static constexpr float kEnemyLine = 8;
    static constexpr double kRoundMs = 700;

    // Ten characters: five heroes of the player and five enemies, in formation.
    static std::vector<CharacterModel> SampleCast();
    // Opens the view on its own (no battle core) and lays the scenery `envData`.
    static Engine::Task<> Open(std::string envData);
    // Spawns the cast and plays the fight until it is in full swing.
    static Engine::Task<> PlayFight(ViewManager* view);
    // Rounds of blows without end, until the view goes.
    static Engine::Task<> KeepFighting(std::weak_ptr<ViewManager> view);
    // One round of blows: what a frame of a running fight has on screen.
    static void PlayRound(ViewManager& view, int round);
};

}  // namespace Velkar
