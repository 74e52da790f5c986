// The end of the hero trial on its screens: "no end date" for an event without end, otherwise
// the time left, rewritten every second until the end comes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Velkar::Engine {
class Component;
class Label;
}  // namespace Velkar::Engine

namespace Velkar {

class EndCountdown;

inline constexpr std::string_view kTrialEndColour = "#00FAFF";

// Writes the first text at once and keeps one countdown running on `screen` (a hidden screen's
// countdown has stopped, so showing it again starts another); `onEnd` runs when the time is up.
void ShowTrialEndTime(Engine::Component& screen, const std::shared_ptr<Engine::Label>& text,
                      std::int64_t endTime, EndCountdown& countdown, std::function<void()> onEnd);

}  // namespace Velkar
