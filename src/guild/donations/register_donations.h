#pragma once

namespace Velkar {

class Gallery;
namespace Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Engine

// The donation building's screens, their layouts and gallery pictures.
void RegisterGuildDonations(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                            Gallery* gallery);

}  // namespace Velkar
