// Maze heroes as the battle and the power calculator see them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct CharacterInfo;
struct MazeHero;

namespace MazeHeroes {

// The battle description of a maze hero: its equipment texts ("id-level", empty ones skipped),
// its carried health and first cooldown, and the hired mark of a merchant hero.
CharacterInfo ToCharacterInfo(const MazeHero& hero);
// The power of one hero, without account-wide bonus sources.
std::int64_t CombatPower(const MazeHero& hero);
// The team power of the heroes that have a hero row id, without account-wide bonus sources.
std::int64_t TeamCombatPower(const std::vector<Engine::Ref<MazeHero>>& heroes);

}  // namespace MazeHeroes

}  // namespace Velkar
