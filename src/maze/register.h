// What the arcane maze adds to a game: its run queue, the maze screen with its board and panels,
// and the relic screens it shares with the grand adventure.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterMaze(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
