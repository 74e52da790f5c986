/*
 * Runs a once-a-second label countdown as a coroutine that can be cancelled. Start stops the
 * previous run, then hands the owner a routine made of the end test, the text writer, the end
 * action and a fresh token. The routine and the EndCountdown object share ownership of the running
 * counter, so it stays valid whichever goes first.
 */
#include "widgets/texts/end_countdown.h"

#include "core/state/game_data.h"
#include "engine/scene/component.h"
#include "engine/task/wait.h"
#include "engine/ui/graphics/label.h"
#include "net/time/time_manager.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kSecondMs = 1000;

// Counts a running countdown for as long as it lives.
class Counted {
public:
    explicit Counted(std::shared_ptr<int> counter) : counter(std::move(counter)) {
        // this-> is needed here: the parameter of the same name has already been moved from and is
        // null.
        ++*this->counter;
    }
    ~Counted() { --*counter; }
    // A copy would lower the counter twice for one raise.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    std::shared_ptr<int> counter;
};

Engine::Task<> RunCounted(std::function<bool()> ended, std::function<void()> write,
                          std::function<void()> onEnd, Engine::CancellationToken token,
                          std::shared_ptr<int> running) {
    // Lives in the coroutine's frame, so the count drops on a normal end, on an exception and when
    // the frame is destroyed during a wait.
    const Counted counted(running);
    co_await RunCountdown(std::move(ended), std::move(write), std::move(onEnd), token);
}

}  // namespace

Engine::Task<> RunCountdown(std::function<bool()> ended, std::function<void()> write,
                            std::function<void()> onEnd, Engine::CancellationToken token) {
    // The test comes first, so an end already past leads to onEnd without any text being written.
    while (!ended()) {
        if (token.IsCanceled()) co_return;
        write();
        co_await Engine::DelayRealtime(kSecondMs, token);
    }
    // Checked again because the token may be cancelled during the last wait.
    if (!token.IsCanceled() && onEnd) onEnd();
}

std::int64_t EndCountdown::ServerNow() {
    if (TimeManager::HasInstance()) return TimeManager::Instance().GetUnixUtcNow(false);
    return GameData::ServerUnixMsNow();
}

void EndCountdown::Start(Engine::Component& owner, std::int64_t endTime,
                         std::shared_ptr<Engine::Label> label, std::string colour,
                         std::function<void()> onEnd, std::string key) {
    Stop();
    source = std::make_unique<Engine::CancellationSource>();
    owner.StartRoutine(RunCounted([endTime] { return ServerNow() >= endTime; },
                                  [endTime, label, colour, key] {
                                      TextLabelUtilities::SetEndIn(*label, endTime, colour, key);
                                  },
                                  std::move(onEnd), source->Token(), running));
}

void EndCountdown::Stop() {
    if (source) source->Cancel();
    source.reset();
}

}  // namespace Velkar
