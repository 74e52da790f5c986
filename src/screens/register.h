// What the screen framework adds to a game: its layout tags, its screens and their scenes.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Layout tags (<Screen>, <Popup>) and controllers; call before loading any layout.
void RegisterScreenLayouts(Engine::LayoutLoader& layouts);
// The framework's own screens as scenes ("s_popupMessage", ...).
void RegisterScreenScenes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes);
// Everything above, and the gallery entries when a gallery is given.
void RegisterScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
