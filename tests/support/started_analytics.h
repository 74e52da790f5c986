// Analytics started on a sandbox service, for fixtures whose screens report events without the
// start-up that starts it in the game: their events go out as in a running client, rather than
// being dropped with the not-started error line.
#pragma once

#include <stdexcept>

#include "engine/task/loop.h"
#include "platform/dispatcher.h"
#include "platform/services/analytics.h"
#include "services/analytics/analytic_manager.h"

namespace Velkar::Testing {

class StartedAnalytics {
public:
    explicit StartedAnalytics(Engine::Loop& loop) : service(true, Platform::PostTo(loop)) {
        AnalyticManager::SetService(&service);
        (void)AnalyticManager::Init();
        constexpr int kStartFrames = 5;
        for (int i = 0; i < kStartFrames && !AnalyticManager::IsInitialized(); ++i) loop.Step();
        if (!AnalyticManager::IsInitialized()) throw std::logic_error("analytics did not start");
    }
    ~StartedAnalytics() { AnalyticManager::ReleaseService(&service); }
    StartedAnalytics(const StartedAnalytics&) = delete;
    StartedAnalytics& operator=(const StartedAnalytics&) = delete;

    Platform::SandboxAnalytics service;
};

}  // namespace Velkar::Testing
