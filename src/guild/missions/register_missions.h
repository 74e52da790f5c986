#pragma once

namespace Velkar {

class Gallery;
namespace Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Engine

// The morale, glorious mission and contributor screens, their layouts and gallery pictures.
void RegisterGuildMissions(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                           Gallery* gallery);

}  // namespace Velkar
