// A server service on the virtual clock with a scripted transport and a recording screen layer.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "net/request/server_ui.h"
#include "platform/net/http_client.h"
#include "platform/net/http_task.h"
#include "platform/storage/keyring.h"

namespace Velkar::Testing {

// Answers each exchange with the next scripted response at the following poll.
class ScriptedHttp final : public Platform::HttpClient {
public:
    Platform::HttpRequestId Send(Platform::HttpRequest request,
                                 Platform::HttpCallback done) override {
        sent.push_back(std::move(request));
        pending.push_back({next, std::move(done)});
        return next++;
    }
    void Cancel(Platform::HttpRequestId id) override {
        std::erase_if(pending, [id](const auto& entry) { return entry.first == id; });
    }
    void Poll() override {
        auto ready = std::move(pending);
        pending.clear();
        for (auto& [id, done] : ready) {
            Platform::HttpResponse response;
            if (answers.empty()) {
                response.error = "nothing scripted";
            } else {
                response = answers.front();
                answers.pop_front();
            }
            done(std::move(response));
        }
    }
    std::size_t Running() const override { return pending.size(); }

    void Answer(int status, std::string body, std::string error = {}) {
        Platform::HttpResponse response;
        response.status = status;
        response.body = std::move(body);
        response.error = std::move(error);
        answers.push_back(std::move(response));
    }
    std::string Header(size_t index, std::string_view name) const {
        for (const auto& [key, value] : sent.at(index).headers)
            if (key == name) return value;
        return "<none>";
    }

    std::vector<Platform::HttpRequest> sent;
    std::deque<Platform::HttpResponse> answers;
    std::deque<std::pair<Platform::HttpRequestId, Platform::HttpCallback>> pending;
    Platform::HttpRequestId next = 1;
};

// Records what the service asks of the screens. Boxes stay open until the test confirms them
// when `holdBoxes` is set; otherwise they confirm at once.
class RecordingUi final : public ServerUi {
public:
    std::string Localize(std::string_view key) override { return "T:" + std::string(key); }
    std::string LocalizeFormat(std::string_view key,
                               const std::vector<std::string>& arguments) override {
        std::string out = "T:" + std::string(key);
        for (const auto& argument : arguments) out += "|" + argument;
        return out;
    }
    Engine::Task<> ShowMessageBox(std::string title, std::string body,
                                  std::string confirm) override {
        boxes.push_back(title + " / " + body + " / " + confirm);
        if (!holdBoxes) co_return;
        auto source = std::make_shared<Engine::TaskSource<>>();
        open.push_back(source);
        co_await source->GetTask();
    }
    Engine::Task<> ShowMaintenanceBox() override {
        ++maintenance;
        events.push_back("maintenance");
        co_return;
    }
    void ShowLoadingPopup(std::string key, std::string text) override {
        events.push_back("loading " + key + " " + text);
    }
    void HideLoadingPopup(std::string key) override { events.push_back("hide " + key); }
    void ShowTouchBlocker(const TouchBlockerView& view) override { blocker = view; }
    bool HasBlockerLabel() const override { return blockerLabel; }
    void ForceInboxLoad() override { ++inboxLoads; }
    void OnProfileResynced(bool closeScenes) override {
        events.push_back(closeScenes ? "resynced, screens closed" : "resynced, screens kept");
    }
    Engine::Task<> TearDownGame() override {
        events.push_back("teardown");
        co_return;
    }
    Engine::Task<> LoadStartScene() override {
        events.push_back("start scene");
        co_return;
    }

    // Confirms the oldest open box.
    void Confirm() {
        ASSERT_FALSE(open.empty()) << "no box is open";
        auto source = open.front();
        open.erase(open.begin());
        source->SetResult();
    }

    bool holdBoxes = false;
    bool blockerLabel = false;
    std::vector<std::string> boxes;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<Engine::TaskSource<>>> open;
    TouchBlockerView blocker;
    int maintenance = 0;
    int inboxLoads = 0;
};

// A response record of the envelope's shape with one field of its own.
struct TestNotice {
    bool mailbox = false;
    VELKAR_RECORD(TestNotice, mailbox)
};
struct TestResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Engine::Ref<TestNotice> noticeObj;
    int gold = 0;
    VELKAR_RECORD(TestResponse, errorMessage, errorCode, httpCode, noticeObj, gold)
};
struct TestRequest {
    std::string name;
    int amount = 0;
    VELKAR_RECORD(TestRequest, name, amount)
};

// One row of an endpoint table: the call, which yields its answer's error message whatever the
// record, and the verb, path and body it must send.
using EndpointCall = std::function<Engine::Task<std::string>()>;

template <class MAKE>
EndpointCall Send(MAKE make) {
    return [make]() -> Engine::Task<std::string> {
        return [](MAKE m) -> Engine::Task<std::string> {
            auto answer = co_await m();
            co_return answer.errorMessage;
        }(make);
    };
}

struct EndpointRow {
    EndpointCall call;
    std::string method;
    std::string path;
    std::string body;  // "" for no body
    bool box = false;  // shows the error box itself
};

inline constexpr std::string_view kEnvironmentToken = "environment-token";
inline constexpr std::string_view kApiHost = "https://api.example";

class NetFixture : public ::testing::Test {
protected:
    NetFixture() : logLevel(Engine::GetLogLevel()) {
        Engine::SetLogLevel(Engine::LogLevel::Debug);
        LinkAPI::SetEnvironment({std::string(kEnvironmentToken),
                                 {.api = std::string(kApiHost),
                                  .socket = "wss://api.example/ws",
                                  .bundles = "https://cdn.example"}});
        HttpRequest::SetClient(&http);
        pollHook = Platform::PollEachFrame(loop, http);
        service = ServerManager::Create({.keyring = &keyring, .ui = &ui});
    }
    ~NetFixture() override {
        service->Destroy();
        loop.RemoveHook(pollHook);
        HttpRequest::SetClient(nullptr);
        LinkAPI::Reset();
        Engine::SetLogLevel(logLevel);
    }

    // Runs frames until the task ends (at most a minute of virtual time).
    template <class T>
    void Finish(const Engine::Task<T>& task, double maxMs = 60'000) {
        loop.RunUntil([&] { return task.IsDone(); }, maxMs);
        ASSERT_TRUE(task.IsDone()) << "the task did not end";
    }

    // Every row goes out, one after another, with its verb, path, token and body; its error
    // answer reaches the caller, and the common box shows only for the rows that show it.
    void ExpectEachRowSends(const std::vector<EndpointRow>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const EndpointRow& row = rows[i];
            SCOPED_TRACE(row.path);
            ui.boxes.clear();
            http.Answer(401, R"({"errorMessage":"REFUSED","errorCode":0})");
            auto task = row.call();
            Finish(task);
            ASSERT_EQ(http.sent.size(), i + 1);
            const auto& request = http.sent[i];
            EXPECT_EQ(request.method, row.method);
            EXPECT_EQ(request.url, std::string(kApiHost) + row.path);
            EXPECT_EQ(http.Header(i, "x-access-token"), "session-1");
            EXPECT_EQ(request.body, row.body);
            EXPECT_EQ(task.Result(), "REFUSED") << "the error envelope reaches the caller";
            EXPECT_EQ(ui.boxes.size(), row.box ? 1U : 0U);
        }
    }

    Engine::LogLevel logLevel;
    Engine::CaptureLog log;
    Engine::Loop loop;
    ScriptedHttp http;
    RecordingUi ui;
    Platform::MemoryKeyring keyring;
    Engine::Loop::HookId pollHook{};
    std::shared_ptr<ServerManager> service;
};

}  // namespace Velkar::Testing
