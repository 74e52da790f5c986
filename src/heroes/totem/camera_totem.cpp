/*
 * Picks a vertical view from the screen's aspect and hands it to the hero stands below this node,
 * at start and again on a resolution change while enabled.
 */
#include "heroes/totem/camera_totem.h"

#include <memory>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "heroes/stand/hero_stand.h"
#include "widgets/fitting/screen_fitting.h"

namespace Velkar {

namespace {

constexpr float kWideAspect = 0.5f;
constexpr float kTallAspect = 0.45f;
constexpr float kWideView = 75.0f;
constexpr float kTallView = 80.0f;
constexpr float kTallestView = 85.0f;

}  // namespace

float Cameratotem::FieldOfViewFor(float aspect) {
    // Both limits are exclusive: 9:16 (0.5625) gives 75 degrees, exactly 0.5 gives 80 and 0.45
    // gives 85.
    if (aspect > kWideAspect) return kWideView;
    if (aspect > kTallAspect) return kTallView;
    return kTallestView;
}

void Cameratotem::Apply() {
    const float view = FieldOfViewFor(ResolutionManager::CurrentAspect());
    for (const auto& stand : GetNode()->GetAllInChildren<HeroStand>(true))
        stand->SetFieldOfView(view);
}

void Cameratotem::OnStart() {
    Apply();
}

void Cameratotem::OnEnable() {
    // The weak pointer keeps the signal from holding the component alive.
    changed = ResolutionManager::OnResolutionChanged().Connect(
        [weak = std::weak_ptr(Self<Cameratotem>())] {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->Apply();
        });
}

void Cameratotem::OnDisable() {
    changed.Disconnect();
}

}  // namespace Velkar
