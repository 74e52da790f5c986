/*
 * Wraps HTTP clients and WebSockets so that what is sent through them is noted in a log before it
 * goes on to the inner transport. The wrappers share one Log with the Traffic object that made
 * them, so requests and socket texts stand in the order they were sent. An HTTP entry gets its
 * status later, when the answer's callback runs. Take hands out the entries and starts a new
 * generation, and Describe turns such a list into text.
 */
#include "tools/drive/traffic.h"

#include "platform/net/http_client.h"
#include "platform/net/websocket.h"

namespace Velkar::Drive {

namespace {

// Members whose values are secrets: the listing shows that they were sent, not what.
constexpr std::string_view kSecretMembers[] = {"token",    "accessToken", "password",
                                               "passcode", "receipt",     "authorization"};

// The text with the string values of secret members replaced by "***".
std::string MaskSecrets(std::string text) {
    for (const std::string_view member : kSecretMembers) {
        const std::string key = "\"" + std::string(member) + "\"";
        std::size_t at = 0;
        while ((at = text.find(key, at)) != std::string::npos) {
            // Steps over the colon and spaces to the value. In {"token":"abc"} the key is found at
            // 1, i ends at 9 on the opening quote, and end stops at 13 on the closing one.
            std::size_t i = at + key.size();
            while (i < text.size() && (text[i] == ' ' || text[i] == ':')) ++i;
            at = i;
            if (i >= text.size() || text[i] != '"') continue;
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (end >= text.size()) break;
            text.replace(i + 1, end - i - 1, "***");
            // Opening quote, three stars and closing quote make five characters, so the search
            // resumes just past the masked value.
            at = i + 5;
        }
    }
    return text;
}

class RecordingHttpClient final : public Platform::HttpClient {
public:
    RecordingHttpClient(std::unique_ptr<Platform::HttpClient> inner,
                        std::shared_ptr<Traffic::Log> log)
        : inner(std::move(inner)), log(std::move(log)) {}

    Platform::HttpRequestId Send(Platform::HttpRequest request,
                                 Platform::HttpCallback done) override {
        // The entry must be added before the inner Send, which takes over the request and whose
        // callback needs the entry's index.
        log->messages.push_back({request.method, request.url,
                                 request.method == "GET" ? std::string() : request.body, -1});
        const std::size_t index = log->messages.size() - 1;
        const std::uint64_t generation = log->generation;
        // A weak pointer, so that a request still under way does not keep the log alive.
        std::weak_ptr<Traffic::Log> weak = log;
        return inner->Send(std::move(request), [weak, index, generation, done = std::move(done)](
                                                   Platform::HttpResponse response) {
            const auto l = weak.lock();
            // Indexes start again at 0 after Take. Without the generation check, a late answer to
            // a taken request 0 would set its status on the new request 0.
            if (l && l->generation == generation && index < l->messages.size()) {
                l->messages[index].status = response.status;
            }
            // The caller gets its answer whether or not the log still has the entry.
            done(std::move(response));
        });
    }
    void Cancel(Platform::HttpRequestId id) override { inner->Cancel(id); }
    void Poll() override { inner->Poll(); }
    std::size_t Running() const override { return inner->Running(); }

private:
    std::unique_ptr<Platform::HttpClient> inner;
    std::shared_ptr<Traffic::Log> log;
};

class RecordingWebSocket final : public Platform::WebSocket {
public:
    RecordingWebSocket(std::unique_ptr<Platform::WebSocket> inner, std::string url,
                       std::shared_ptr<Traffic::Log> log)
        : inner(std::move(inner)), url(std::move(url)), log(std::move(log)) {}

    void Connect() override { inner->Connect(); }
    void Send(std::string text) override {
        log->messages.push_back({"SOCKET", url, text, -1});
        inner->Send(std::move(text));
    }
    void Close() override { inner->Close(); }
    Platform::WebSocketState State() const override { return inner->State(); }

private:
    std::unique_ptr<Platform::WebSocket> inner;
    std::string url;
    std::shared_ptr<Traffic::Log> log;
};

}  // namespace

std::vector<SentMessage> Traffic::Take() {
    std::vector<SentMessage> out;
    // The swap leaves the log empty but in place, so wrappers already handed out go on recording
    // into it.
    out.swap(log->messages);
    ++log->generation;
    return out;
}

std::string Traffic::Describe(const std::vector<SentMessage>& messages) {
    std::string text;
    for (const SentMessage& message : messages) {
        text += message.method + " " + message.url;
        // Socket texts have no answer of their own, so their status stays -1 and is not printed.
        if (message.method != "SOCKET") {
            text += message.status < 0 ? " -> (no answer yet)"
                                       : " -> " + std::to_string(message.status);
        }
        text += '\n';
        if (!message.body.empty()) {
            // STOMP frames end in a NUL, which a terminal would not show.
            std::string body = MaskSecrets(message.body);
            std::erase(body, '\0');
            text += "  " + body + '\n';
        }
    }
    return text;
}

std::unique_ptr<Platform::HttpClient> Traffic::Record(std::unique_ptr<Platform::HttpClient> inner) {
    return std::make_unique<RecordingHttpClient>(std::move(inner), log);
}

WebSocketFactory Traffic::Record(WebSocketFactory inner) {
    return
        [inner = std::move(inner), log = log](std::string url, Platform::WebSocketHandlers handlers,
                                              Platform::Dispatcher dispatcher) {
            // The url is not moved here because the recording wrapper needs it afterwards.
            auto socket = inner(url, std::move(handlers), std::move(dispatcher));
            return std::unique_ptr<Platform::WebSocket>(
                std::make_unique<RecordingWebSocket>(std::move(socket), std::move(url), log));
        };
}

}  // namespace Velkar::Drive
