// What the widget kit adds to a game: its controllers, its layout tags and its sheet screen.
#pragma once

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class Gallery;

// Controllers of every widget and the <LongPressButton> tag; call before loading any layout
// that holds a widget.
void RegisterWidgetLayouts(Engine::LayoutLoader& layouts);
// The above, the widget sheet scene "s_widgetSheet", and its gallery entry when given.
void RegisterWidgets(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery);

}  // namespace Velkar
