#include "campaign/grand/register.h"

#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_util.h"
#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "screens/gallery/gallery.h"

namespace Velkar {

namespace {

template <class T>
void Manager(const char* name) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    if (!registry.IsRegistered<T>()) registry.RegisterManager<T>(name);
}

}  // namespace

void RegisterGrand(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    Manager<GrandManager>("GrandManager");
    Manager<GrandUtil>("GrandUtil");
    (void)layouts;
    (void)scenes;
    (void)gallery;
}

}  // namespace Velkar
