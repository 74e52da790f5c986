// What the shop feature adds to a game: the store purchase service, its screens and texts.
#pragma once

#include "shop/purchase/iap_manager.h"

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers, scenes and managers, and the gallery entries when a gallery is given. The
// services are the platform's store and analytics of this client.
void RegisterShop(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                  ShopServices services);

}  // namespace Velkar
