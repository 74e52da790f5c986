// The end countdown of an island screen: "Ends in ..." once a second until the event's end,
// then the screen's end action. Starting it again replaces the running one, so a screen never
// runs two.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace Velkar::Engine {
class Component;
class Label;
}  // namespace Velkar::Engine

namespace Velkar {

class IslandCountdown {
public:
    static constexpr std::string_view kKey = "STRING_END_COUNT";

    // Runs as a routine of `owner`, which stops it when the owner is hidden or destroyed.
    void Start(Engine::Component& owner, std::int64_t endTime, std::shared_ptr<Engine::Label> label,
               std::string colour, std::function<void()> onEnd);
    void Stop();
    // The countdowns of this screen still running (0 or 1).
    int Running() const { return *running; }

private:
    static Engine::Task<> Run(std::int64_t endTime, std::shared_ptr<Engine::Label> label,
                              std::string colour, std::function<void()> onEnd,
                              Engine::CancellationToken token, std::shared_ptr<int> running);

    std::unique_ptr<Engine::CancellationSource> source;
    std::shared_ptr<int> running = std::make_shared<int>(0);
};

}  // namespace Velkar
