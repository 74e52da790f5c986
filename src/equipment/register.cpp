#include "equipment/register.h"

#include "core/registry/ingame_registry.h"
#include "equipment/model/better_equipment.h"

namespace Velkar {

void RegisterEquipment(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                       Gallery* gallery) {
    (void)layouts;
    (void)scenes;
    (void)gallery;
    SingleTonInGameHandleManager::Instance()
        .RegisterManager<CheckCharacterHaveNewEquipmentSingleton>(
            "CheckCharacterHaveNewEquipmentSingleton");
}

}  // namespace Velkar
