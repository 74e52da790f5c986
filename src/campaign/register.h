// What the campaign feature adds to a game: the overlay menu, the home screen and their scenes.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers and scenes, and the gallery entries when a gallery is given.
void RegisterCampaign(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

// A player to show in the gallery and in tests.
struct PlayerSummary;
PlayerSummary SamplePlayer();

}  // namespace Velkar
