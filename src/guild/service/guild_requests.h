// What every request of the guild service shares: the shortest duration of a request, the one
// way an error message is told, the service-side status notice and the clock and rules it reads.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/task/task.h"
#include "engine/task/wait.h"
#include "net/request/server_manager.h"

namespace Velkar {

struct GuildConstant;

namespace GuildRequests {

inline constexpr int kMinimumDelayMs = 200;

Engine::Task<> MinimumDelay();

// The request and a pause of the shortest duration run together; the answer waits for both.
template <class R>
Engine::Task<R> AtLeastMinimum(Engine::Task<R> request) {
    auto delay = MinimumDelay();
    R response = co_await std::move(request);
    co_await std::move(delay);
    co_return response;
}

// An answer with an error message: the error box unless the log-in load asked, not awaited.
template <class R>
bool Failed(const R& response, bool isInit) {
    if (!response.Failed()) return false;
    if (!isInit) (void)ServerManager::Instance().ShowErrorBox(response);
    return true;
}

Engine::Task<> ServiceSideStatus(std::string status);
// The configured guild rules, or their defaults before the configuration is read.
const GuildConstant& Constants();
// Server-corrected now in Unix milliseconds.
std::int64_t ServerNow();
std::string MyUserId();
void CheckGuildBadge();

}  // namespace GuildRequests
}  // namespace Velkar
