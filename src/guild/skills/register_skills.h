#pragma once

namespace Velkar {

class Gallery;
namespace Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Engine

// The guild skill screen and its reset popup, their layouts and gallery pictures.
void RegisterGuildSkills(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                         Gallery* gallery);

}  // namespace Velkar
