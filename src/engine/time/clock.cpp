/*
 * Counts frame time from what Advance is given and derives the wall clock from an offset. That
 * offset is a full start time on a virtual clock, but a difference from the system's time on a
 * real one.
 */
#include "engine/time/clock.h"

#include <chrono>
#include <cmath>

namespace Velkar::Engine {
namespace {
std::int64_t SystemUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::Clock(bool isVirtual, std::int64_t unixBaseMs)
    : isVirtual(isVirtual), unixOffsetMs(unixBaseMs) {}

std::shared_ptr<Clock> Clock::Virtual(std::int64_t startUnixMs) {
    return std::shared_ptr<Clock>(new Clock(true, startUnixMs));
}

std::shared_ptr<Clock> Clock::Real() {
    return std::shared_ptr<Clock>(new Clock(false, 0));
}

void Clock::SetTimeScale(float scale) {
    timeScale = (std::isnan(scale) || scale < 0) ? 0.0f : scale;
}

std::int64_t Clock::UnixMs() const {
    if (isVirtual) return unixOffsetMs + static_cast<std::int64_t>(std::floor(realTimeMs));
    return SystemUnixMs() + unixOffsetMs;
}

void Clock::SetUnixMs(std::int64_t unixMs) {
    if (isVirtual) {
        // Takes off the same floored time that UnixMs adds, so the next reading is exact.
        unixOffsetMs = unixMs - static_cast<std::int64_t>(std::floor(realTimeMs));
    } else {
        unixOffsetMs = unixMs - SystemUnixMs();
    }
}

void Clock::Advance(double realMs) {
    // Written as a negated test so that not-a-number also becomes 0; the frame still counts.
    if (!(realMs >= 0)) realMs = 0;
    ++frameCount;
    realDeltaMs = realMs;
    deltaMs = realMs * timeScale;
    realTimeMs += realMs;
    gameTimeMs += deltaMs;
}

}  // namespace Velkar::Engine
