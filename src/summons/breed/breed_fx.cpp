/*
 * Starts unscaled tweens on one node and returns at once, leaving them to play.
 */
#include "summons/breed/breed_fx.h"

#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"

namespace Velkar::BreedFx {

namespace {
constexpr float kStartScale = 0.1F;
constexpr float kOvershoot = 1.3F;
}  // namespace

void Reveal(Engine::Node& content) {
    content.SetLocalScale({kStartScale, kStartScale, 1});
    // A node without a canvas group just scales.
    if (auto group = content.Get<Engine::CanvasGroup>()) {
        group->alpha = 0;
        Engine::FadeTo(*group, 1, kFadeSeconds).SetUnscaled();
    }
    Engine::ScaleTo(content, glm::vec3(kOvershoot, kOvershoot, 1), kStepSeconds)
        .SetDelay(kPopDelaySeconds)
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled();
    // Begins at 0.0875 + 0.2625 = 0.35 seconds, when the growth to 1.3 ends; starting earlier
    // would set two scale tweens against each other.
    Engine::ScaleTo(content, glm::vec3(1, 1, 1), kStepSeconds)
        .SetDelay(kPopDelaySeconds + kStepSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetUnscaled();
}

}  // namespace Velkar::BreedFx
