// What the deep-bottom explorer adds to the game: its board, exchange shop and popups.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterDeepBottomExplorer(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                                Gallery* gallery);

}  // namespace Velkar
