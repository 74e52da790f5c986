/*
 * Checks that HTTP exchanges wrapped as tasks finish through the loop: a hook polls the transport
 * during a step, the transport calls back, and the task takes the response. Cancelling through the
 * token ends the task at once and withdraws its request.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/task/loop.h"
#include "platform/net/http_task.h"

namespace Velkar::Platform {
namespace {

// An in-process transport that answers what the test tells it to, at the next poll.
class ScriptedHttp final : public HttpClient {
public:
    HttpRequestId Send(HttpRequest request, HttpCallback done) override {
        sent.push_back(request);
        pending.push_back({next, std::move(done)});
        return next++;
    }
    void Cancel(HttpRequestId id) override {
        std::erase_if(pending, [id](const auto& entry) { return entry.first == id; });
    }
    void Poll() override {
        // The queue is moved out first, so a callback that sends again adds to a fresh queue and
        // waits for the next poll.
        auto ready = std::move(pending);
        pending.clear();
        for (auto& [id, done] : ready) {
            HttpResponse response;
            response.status = nextStatus;
            // Ids start at 1 and sent is never trimmed, so id 1 belongs to sent[0].
            response.body = "answer to " + sent[id - 1].url;
            done(std::move(response));
        }
    }
    std::size_t Running() const override { return pending.size(); }

    std::vector<HttpRequest> sent;
    std::deque<std::pair<HttpRequestId, HttpCallback>> pending;
    HttpRequestId next = 1;
    int nextStatus = 200;
};

TEST(HttpTaskTest, TasksEndWithTheAnswerOrACancellation) {
    Engine::Loop loop;
    ScriptedHttp http;
    const auto hook = PollEachFrame(loop, http);

    Engine::Task<HttpResponse> answered = SendAsync(http, {.url = "https://a.example/x"});
    CancellationSource cancel;
    Engine::Task<HttpResponse> dropped =
        SendAsync(http, {.url = "https://a.example/y"}, cancel.Token());
    cancel.Cancel();
    EXPECT_EQ(http.Running(), 1u) << "the cancelled exchange left the transport";
    EXPECT_TRUE(dropped.IsCanceled());
    loop.Step();
    ASSERT_TRUE(answered.IsDone());
    EXPECT_EQ(answered.Result().body, "answer to https://a.example/x");

    // An error status still completes the download task, but with an empty optional.
    http.nextStatus = 404;
    Engine::Task<std::optional<std::string>> missing = DownloadAsync(http, "https://cdn/x", {});
    loop.Step();
    ASSERT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Result().has_value());
    // http is destroyed before loop, so the hook that refers to it goes first.
    loop.RemoveHook(hook);
}

}  // namespace
}  // namespace Velkar::Platform
