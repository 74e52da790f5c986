// What the tokens hunter adds to a game: its per-login helper, screens, scenes and gallery
// entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterTokensHunter(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery);

}  // namespace Velkar
