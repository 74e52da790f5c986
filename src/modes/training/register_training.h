// What the training camp adds to a game: its screen, the parts of its day page and its gallery
// entries.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// The mode tab's way in: the camp fetched afresh, then its screen.
void OpenTrainingCampFromModes();

void RegisterTraining(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
