#include "campaign/worldmap/register.h"

#include "campaign/tower/tower_util.h"
#include "campaign/worldmap/world_map_util.h"
#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "screens/gallery/gallery.h"

namespace Velkar {

void RegisterWorldMap(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery,
                      Platform::AnalyticsService* analytics) {
    auto& managers = SingleTonInGameHandleManager::Instance();
    if (!managers.IsRegistered<WorldMapUtil>()) {
        managers.RegisterManager<WorldMapUtil>("WorldMapUtil");
        managers.RegisterManager<CheckWorldMapRewardSingleton>("CheckWorldMapRewardSingleton");
        managers.RegisterManager<TowerUtil>("TowerUtil");
    }
    (void)layouts;
    (void)scenes;
    (void)gallery;
    (void)analytics;
}

}  // namespace Velkar
