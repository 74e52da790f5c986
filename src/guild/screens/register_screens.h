// The guild's screens: their controllers, scenes and gallery entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterGuildScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery);

}  // namespace Velkar
