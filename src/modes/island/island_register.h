// What the immortal island adds to a game: its service and rules, its board, reward choice and
// stone exchange, and their gallery entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterImmortalIsland(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                            Gallery* gallery);

}  // namespace Velkar
