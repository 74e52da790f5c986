// What the maze battle pass adds to a game: its manager, the shop tab's panel, the purchase
// screen and the reward-set choice.
#pragma once

#include "services/reddot/reddot_manager.h"

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

void RegisterMazePass(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);
// The shop's badge of the pass tab.
void AddMazePassReddots(ReddotNodes& nodes);
// The shop's pictures of the pass tab, added once the shop's own screen is in the gallery.
void AddMazePassShopGallery(Gallery& gallery);

}  // namespace Velkar
