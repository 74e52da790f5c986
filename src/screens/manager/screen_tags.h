// The layout tags of screens: <Screen> (a full-screen canvas whose element carries the
// controller and its flags) and <Popup> (the same with the game's popup frame: a window panel
// with a title and a close button, the children going into the window).
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
}

namespace Velkar {

//   <Screen controller="X" transition="none|bottom|top|right|left" panel="nodeName"
//           autoDestroy noShield viewShield shieldAlpha asyncComplete sortOrder>
//   <Popup ... title="TEXT_KEY" width="880" gap="32" padding="48" close="true">
void RegisterScreenTags(Engine::LayoutLoader& layouts);

}  // namespace Velkar
