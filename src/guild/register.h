// What the guild feature adds to a game: its per-login service, the handling of pushed guild
// notices, the guild badges, and the guild screens with their scenes.
#pragma once

#include <memory>
#include <vector>

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;
class IReddotChecker;

// The badges that read the guild service's cache; a missing cache leaves them unlit.
void AddGuildReddots(std::vector<std::shared_ptr<IReddotChecker>>& nodes);

// Controllers and scenes, and the gallery entries when a gallery is given.
void RegisterGuild(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
