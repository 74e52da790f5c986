// The awaitable forms of HTTP exchanges, and the hook that drives a transport from the loop.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/task/cancellation.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "platform/net/http_client.h"

namespace Velkar::Platform {

// Ends with the response. Cancelling `token` drops the exchange and ends the task with
// TaskCanceled. The client must outlive the exchange; destroying it cancels the task.
Engine::Task<HttpResponse> SendAsync(HttpClient& client, HttpRequest request,
                                     Engine::CancellationToken token = {});

// Ends with the whole body, or none for any failure (see Download).
Engine::Task<std::optional<std::string>> DownloadAsync(HttpClient& client, std::string url,
                                                       std::chrono::milliseconds timeout);

// Polls the client at the start of every frame; remove the hook before the client goes.
Engine::Loop::HookId PollEachFrame(Engine::Loop& loop, HttpClient& client);

}  // namespace Velkar::Platform
