// The named easing curves of tweens: how a value moves from its start to its end over time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Velkar::Engine {

// Each family comes as In (slow start), Out (slow end) and InOut (both).
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    InCirc,
    OutCirc,
    InOutCirc,
};

// The eased fraction for a time fraction t in [0, 1]; 0 at 0 and 1 at 1. Back and elastic
// overshoot in between.
float Evaluate(Ease ease, float t);

// Layout and data files name curves as "linear", "outBack", "in-out-sine" (case and dashes
// ignored); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Ease;
}  // namespace Velkar
