// What the guild feature adds to a game: its per-login service, the handling of pushed guild
// notices, the guild badges, and the guild screens with their scenes.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers and scenes, and the gallery entries when a gallery is given.
void RegisterGuild(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
