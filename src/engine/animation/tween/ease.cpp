/*
 * Turns a curve and a time fraction into an eased fraction, and text into a curve. In gives the
 * slow-start shape of each family; Evaluate finds the family from the position in the enum and
 * mirrors that shape for the Out and InOut forms. Both Evaluate and EaseFromName therefore depend
 * on the order in which Ease lists its values.
 */
#include "engine/animation/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace Velkar::Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// The usual overshoot of back curves: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
    constexpr float kStrength = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan) return kStrength * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kStrength * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kStrength * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kStrength * t * t + 0.984375f;
}

float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    const float shift = kElasticPeriod / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod);
}

// In-curves of each family; Out and InOut follow from them.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InExpo:
            return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        default:
            return t;
    }
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    const int index = static_cast<int>(ease) - 1;
    // InOutQuad is 6, so index is 5: 1 + 5 / 3 * 3 gives 4, InQuad, and 5 % 3 gives 2, the InOut
    // form. A new family must add three values in this order.
    const auto family = static_cast<Ease>(1 + index / 3 * 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1 - In(family, 1 - t);
        default:
            // Two half-size copies meet at 0.5: InOutQuad at 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2;
    }
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The index is cast to Ease, so the names must keep the order of the enum.
    static const std::array<std::string_view, 31> kNames = {
        "linear",       "insine",   "outsine",   "inoutsine",   "inquad",    "outquad",
        "inoutquad",    "incubic",  "outcubic",  "inoutcubic",  "inquart",   "outquart",
        "inoutquart",   "inquint",  "outquint",  "inoutquint",  "inexpo",    "outexpo",
        "inoutexpo",    "inback",   "outback",   "inoutback",   "inelastic", "outelastic",
        "inoutelastic", "inbounce", "outbounce", "inoutbounce", "incirc",    "outcirc",
        "inoutcirc"};
    std::string folded;
    for (const char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == folded) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace Velkar::Engine
