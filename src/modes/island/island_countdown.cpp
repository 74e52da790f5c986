/*
 * Counts an event down by rewriting a label once a second, then runs the screen's end action.
 * Start cancels the previous run and launches a new coroutine with a token of its own. The
 * `running` counter is shared with the coroutine, so a run that is still finishing can lower it
 * even after the countdown object is gone.
 */
#include "modes/island/island_countdown.h"

#include "engine/scene/component.h"
#include "engine/task/wait.h"
#include "engine/ui/graphics/label.h"
#include "events/list/event_helper.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kSecondMs = 1000;

// Counts a running countdown for as long as it lives.
class Counted {
public:
    explicit Counted(std::shared_ptr<int> counter) : counter(std::move(counter)) {
        // `this->` is needed: the parameter of the same name has just been moved from and is null.
        ++*this->counter;
    }
    ~Counted() { --*counter; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    std::shared_ptr<int> counter;
};

}  // namespace

void IslandCountdown::Start(Engine::Component& owner, std::int64_t endTime,
                            std::shared_ptr<Engine::Label> label, std::string colour,
                            std::function<void()> onEnd) {
    Stop();
    source = std::make_unique<Engine::CancellationSource>();
    owner.StartRoutine(Run(endTime, std::move(label), std::move(colour), std::move(onEnd),
                           source->Token(), running));
}

void IslandCountdown::Stop() {
    if (source) source->Cancel();
    source.reset();
}

Engine::Task<> IslandCountdown::Run(std::int64_t endTime, std::shared_ptr<Engine::Label> label,
                                    std::string colour, std::function<void()> onEnd,
                                    Engine::CancellationToken token, std::shared_ptr<int> running) {
    const Counted counted(running);
    while (endTime > EventHelper::ServerNow()) {
        if (token.IsCanceled()) co_return;
        TextLabelUtilities::SetEndIn(*label, endTime, colour, kKey);
        co_await Engine::DelayRealtime(kSecondMs, token);
    }
    // A stop can arrive during the last wait, when the loop ends by time, so the token is checked
    // again here.
    if (!token.IsCanceled() && onEnd) onEnd();
}

}  // namespace Velkar
