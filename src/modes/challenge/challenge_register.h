// What the challenge mode adds to the game: its stage screen.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterChallenge(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery);

}  // namespace Velkar
