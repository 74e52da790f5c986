// What every request of the guild service shares: the shortest duration of a request, the one
// way an error message is told, the service-side status notice, the clock and rules it reads, and
// the listings it keeps until a push marks them changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/task/task.h"
#include "engine/task/wait.h"
#include "guild/guild_utilitites.h"
#include "guild/service/guild_manager.h"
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

template <class R>
Engine::Task<std::optional<R>> GuildManager::CachedListing(std::string key, std::string path,
                                                           bool isInit, bool recheckBadge) {
    Ref<R> cached;
    if (internalData.TryGetTempDataIfNoChange(key, cached) && cached) co_return *cached;
    const R response = co_await GuildRequests::AtLeastMinimum(
        ServerManager::Instance().UserApiGet<R>(std::move(path)));
    if (GuildRequests::Failed(response, isInit)) co_return std::nullopt;
    if (!GuildUtilitites::IsSuccessStatus(response.status)) {
        co_await GuildRequests::ServiceSideStatus(response.status);
        co_return response;
    }
    internalData.SetData(key, Engine::MakeRef<R>(response));
    if (recheckBadge) GuildRequests::CheckGuildBadge();
    co_return response;
}

}  // namespace Velkar
