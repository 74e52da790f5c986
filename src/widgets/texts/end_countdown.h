// The countdown of a label that shows the time left until an end ("Ends in ..."): the text
// once a second of real time while the end lies ahead, then the end action. One object per
// label; starting it again replaces the running countdown, so a label never runs two.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace Velkar::Engine {
class Component;
class Label;
}  // namespace Velkar::Engine

namespace Velkar {

// The loop every countdown of the game runs: `write` while `ended` answers false, once a second
// of real time, then `onEnd`. A cancelled token ends it without the end action.
Engine::Task<> RunCountdown(std::function<bool()> ended, std::function<void()> write,
                            std::function<void()> onEnd, Engine::CancellationToken token = {});

class EndCountdown {
public:
    static constexpr std::string_view kEndsInKey = "STRING_END_COUNT";

    // Runs as a routine of `owner`, which stops it when the owner is hidden or destroyed. The
    // text is the key's format with the coloured days, hours, minutes and seconds left.
    void Start(Engine::Component& owner, std::int64_t endTime, std::shared_ptr<Engine::Label> label,
               std::string colour, std::function<void()> onEnd,
               std::string key = std::string(kEndsInKey));
    void Stop();
    // The countdowns of this label still running (0 or 1).
    int Running() const { return *running; }

    // The server's now in Unix milliseconds, the clock every end time is measured against.
    static std::int64_t ServerNow();

private:
    std::unique_ptr<Engine::CancellationSource> source;
    std::shared_ptr<int> running = std::make_shared<int>(0);
};

}  // namespace Velkar
