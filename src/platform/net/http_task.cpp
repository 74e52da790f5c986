/*
 * Turns callback exchanges into tasks: the callback shares ownership of a task source and
 * completes it when the client delivers the answer. Delivery happens in the client's Poll, which
 * the loop hook runs in the input phase.
 */
#include "platform/net/http_task.h"

#include <memory>

namespace Velkar::Platform {

namespace {

// One exchange's bridge from the transport's callback to its task.
struct Pending {
    Engine::TaskSource<HttpResponse> source;
    Engine::Connection onCancel;
};

}  // namespace

Engine::Task<HttpResponse> SendAsync(HttpClient& client, HttpRequest request,
                                     Engine::CancellationToken token) {
    auto pending = std::make_shared<Pending>();
    Engine::Task<HttpResponse> task = pending->source.GetTask();
    // A token cancelled beforehand ends the task without anything being sent.
    if (token.IsCanceled()) {
        pending->source.SetCanceled();
        return task;
    }
    const HttpRequestId id = client.Send(std::move(request), [pending](HttpResponse response) {
        // `pending` holds the connection and the cancel handler holds `pending`, so the connection
        // is given up before the result is set.
        pending->onCancel = {};
        pending->source.SetResult(std::move(response));
    });
    // Connected after Send because the handler needs `id`; this relies on answers never arriving
    // from inside Send.
    pending->onCancel = token.OnCanceled([pending, &client, id] {
        client.Cancel(id);
        pending->source.SetCanceled();
    });
    return task;
}

Engine::Task<std::optional<std::string>> DownloadAsync(HttpClient& client, std::string url,
                                                       std::chrono::milliseconds timeout) {
    auto source = std::make_shared<Engine::TaskSource<std::optional<std::string>>>();
    Engine::Task<std::optional<std::string>> task = source->GetTask();
    Download(client, std::move(url), timeout,
             [source](std::optional<std::string> body) { source->SetResult(std::move(body)); });
    return task;
}

Engine::Loop::HookId PollEachFrame(Engine::Loop& loop, HttpClient& client) {
    return loop.AddHook(Engine::LoopPhase::Input, [&client] { client.Poll(); });
}

}  // namespace Velkar::Platform
