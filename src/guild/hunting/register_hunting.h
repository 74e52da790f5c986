// Guild hunting's screens, popups and battle-screen parts, and their gallery pictures.
#pragma once

namespace Velkar {

namespace Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Engine

class Gallery;

void RegisterGuildHunting(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery);
void AddGuildHuntingGallery(Gallery& gallery);

}  // namespace Velkar
