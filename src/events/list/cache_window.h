// The reload window of an event manager's cached server record: a record younger than a minute
// of real time is served again unless a forced load is pending.
#pragma once

#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar {

struct CacheWindow {
    static constexpr double kSeconds = 60;

    // Real time of the last successful load, in seconds since the start; the creation time at
    // first.
    double timeToCache = Now();
    bool needForceAtNextCall = true;

    // Whether a held record may be answered without a request.
    bool Serves(bool held) const {
        return held && !needForceAtNextCall && Now() - timeToCache < kSeconds;
    }
    void Loaded() {
        timeToCache = Now();
        needForceAtNextCall = false;
    }

    static double Now() {
        const auto* loop = Engine::Loop::TryCurrent();
        return loop ? loop->Time().RealTimeMs() / 1000.0 : 0;
    }
};

}  // namespace Velkar
