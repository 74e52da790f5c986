// What the battle screens add to a game: the in-battle screen, the lobby, the battle popups, the
// result and the combat report, with their scenes and gallery entries.
#pragma once

#include <memory>

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;
class CoreManager;
class ModeBattleScreens;
struct ConfigAll;

// The battle configuration of the gallery and the screens' tests: the nine team buffs in the
// server's order, a 90 s battle, the revive offer's countdown and fee, the battle speeds.
std::shared_ptr<ConfigAll> MakeSampleBattleConfig();

// Binds what the battle core asks of the battle screens: the pause popup when the game regains
// the focus, the double-speed choice and the countdown's time sync.
void BindBattleScreenHooks(CoreManager& core);
// Binds what the mode battles ask of the battle screens: the lobby after a retry and the versus
// intro of the replayed battles.
void BindModeBattleScreens(ModeBattleScreens& screens);

void RegisterBattleScreenLayouts(Engine::LayoutLoader& layouts);
// Controllers and scenes, and the gallery entries when a gallery is given.
void RegisterBattleScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                           Gallery* gallery);

}  // namespace Velkar
