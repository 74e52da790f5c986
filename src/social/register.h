// What the social features add to a game: the badge registry's nodes, the tutorial overlay, the
// avatar widget and the mailbox.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers, scenes and services, and the gallery entries when a gallery is given.
void RegisterSocial(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
