// What the prize hunt adds to a game: its screens, scenes and gallery entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Opens the lobby; the arena screen leads there.
void OpenPrizeHuntLobby();

void RegisterPrizeHunt(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery);

}  // namespace Velkar
