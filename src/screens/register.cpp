#include "screens/register.h"

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "screens/manager/screen_tags.h"
#include "screens/popups/popup_message.h"

namespace Velkar {

void RegisterScreenLayouts(Engine::LayoutLoader& layouts) {
    RegisterScreenTags(layouts);
    layouts.RegisterController<PopupMessage>("PopupMessage");
}

void RegisterScreenScenes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes) {
    layouts.RegisterScene(scenes, std::string(PopupMessage::kScene), "screens/popup_message");
}

void RegisterScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterScreenLayouts(layouts);
    RegisterScreenScenes(layouts, scenes);
    (void)gallery;
}

}  // namespace Velkar
