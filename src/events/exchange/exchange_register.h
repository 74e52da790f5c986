// What the exchange-shop kit adds to a game: its amount popup and the story popup.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

void RegisterExchangeKit(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes);

}  // namespace Velkar
