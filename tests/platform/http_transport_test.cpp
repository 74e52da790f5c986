/*
 * Runs the curl-based client against real sockets on the loopback interface, and checks the
 * address rules that decide what it may contact. Send only registers a request; answers arrive
 * through callbacks while the client is polled, so Exchange polls until one comes. A response
 * falls into one of three groups: a status with no error, status 0 with an error, or status 0 with
 * the untrusted flag for a peer that could not prove itself. The servers live on the test's stack
 * and must outlast the exchanges made with them.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/net/address.h"
#include "platform/net/curl_http_client.h"
#include "tests/platform/support/loopback_http_server.h"
#include "tests/platform/support/test_certificate.h"

namespace Velkar::Platform {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackHttpServer;

// Sends one request and polls the real transport until it answers (bounded).
HttpResponse Exchange(CurlHttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&](HttpResponse response) { answer = std::move(response); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answer && std::chrono::steady_clock::now() < deadline) client.WaitAndPoll(20);
    // ASSERT macros return without a value and cannot be used in a function that returns one. The
    // failure is recorded here, and the caller goes on with an empty response.
    if (!answer) ADD_FAILURE() << "no answer within 10 s";
    return answer.value_or(HttpResponse{});
}

// A loopback port bound for the object's life and never listened on.
struct RefusingPort {
    RefusingPort() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // The zeroed port asks the system to pick a free one, and getsockname then reads back
        // which it chose. The bind alone reserves the port; without a listen call, connections to
        // it are refused.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (socket < 0 || ::bind(socket, generic, length) != 0 ||
            ::getsockname(socket, generic, &length) != 0) {
            ADD_FAILURE() << "cannot bind a loopback port";
        }
        port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (socket >= 0) ::close(socket);
    }
    // A copy would share the descriptor and close it twice.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int socket;
    int port = 0;
};

// Leaves the timeout at the default of HttpRequest; a test that needs another sets it on the
// result.
HttpRequest Request(std::string method, std::string url, std::string body = {},
                    HttpHeaders headers = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return request;
}

TEST(AddressTest, SplitsAndJudgesAddresses) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        int port;
        const char* target;
    };
    // Valid rows show what parsing normalises: scheme and host ignore case, https and wss default
    // to port 443, IPv6 brackets, user name and fragment are dropped, and a missing path becomes
    // "/". Ports 0 and 70000 lie outside 1 to 65535. A space or line break in the target would
    // split the request line or start a new header.
    const Case cases[] = {
        {"https://api.example.com/a/b?c=1", true, "api.example.com", 443, "/a/b?c=1"},
        {"HTTP://LocalHost:8080", true, "localhost", 8080, "/"},
        {"ws://[::1]:9000/socket?token=x", true, "::1", 9000, "/socket?token=x"},
        {"wss://user@host.example/x#frag", true, "host.example", 443, "/x"},
        {"http://127.0.0.1:0/", false, "", 0, ""},
        {"http://127.0.0.1:70000/", false, "", 0, ""},
        {"http://host/a b", false, "", 0, ""},
        {"http://host/a\r\nX: y", false, "", 0, ""},
        {"no-scheme.example/path", false, "", 0, ""},
        {"http://[::1/", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = ParseAddress(c.text);
        // Has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_EQ(address.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->target, c.target);
    }

    for (const char* host : {"localhost", "127.0.0.1", "127.5.6.7", "::1", "LOCALHOST"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    // A host name that merely begins with a loopback name or address can resolve anywhere, so a
    // prefix match would not do.
    for (const char* host : {"128.0.0.1", "10.0.0.1", "localhost.example.com", "::2",
                             "127.0.0.1.example.com", "0.0.0.0"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
    // An empty string means allowed, otherwise it is the reason for refusal. The second argument
    // is the scheme accepted for outside hosts, the third one is accepted for loopback alone; ws
    // fails here because this pair does not name it.
    EXPECT_EQ(CheckTransportAddress("http://localhost:1/x", "https", "http"), "");
    EXPECT_EQ(CheckTransportAddress("https://game.example/x", "https", "http"), "");
    EXPECT_NE(CheckTransportAddress("http://game.example/x", "https", "http"), "");
    EXPECT_NE(CheckTransportAddress("ftp://127.0.0.1/x", "https", "http"), "");
    EXPECT_NE(CheckTransportAddress("ws://127.0.0.1/x", "https", "http"), "");
}

TEST(CurlHttpTest, PostCarriesMethodHeadersAndBodyAndGetSendsNoBody) {
    LoopbackHttpServer server(false);
    CurlHttpClient client;

    // The /echo path returns the request as the server received it, so the checks on the body
    // below look at the bytes that were sent.
    const HttpResponse post =
        Exchange(client, Request("POST", server.Base() + "/echo", R"({"name":"é"})",
                                 {{"Content-Type", "application/json"}, {"x-access-token", "T"}}));
    ASSERT_EQ(post.status, 200) << post.error;
    EXPECT_EQ(post.error, "");
    EXPECT_TRUE(post.body.starts_with("POST /echo HTTP/1.1\r\n")) << post.body;
    EXPECT_NE(post.body.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(post.body.find("\r\nx-access-token: T\r\n"), std::string::npos);
    // The text has 12 characters, but é takes two bytes in UTF-8, which makes 13.
    EXPECT_NE(post.body.find("Content-Length: 13\r\n"), std::string::npos) << "bytes, not chars";
    EXPECT_TRUE(post.body.ends_with("\r\n\r\n{\"name\":\"é\"}"));
    EXPECT_EQ(post.Header("x-test"), "yes");

    const HttpResponse get = Exchange(client, Request("GET", server.Base() + "/echo", "ignored"));
    ASSERT_EQ(get.status, 200) << get.error;
    EXPECT_TRUE(get.body.starts_with("GET /echo HTTP/1.1\r\n"));
    EXPECT_EQ(get.body.find("ignored"), std::string::npos);
    EXPECT_EQ(get.body.find("Content-Length"), std::string::npos);

    // An empty POST carries no body and is not labelled as a form.
    const HttpResponse empty = Exchange(client, Request("POST", server.Base() + "/echo"));
    ASSERT_EQ(empty.status, 200) << empty.error;
    // libcurl labels a POST as application/x-www-form-urlencoded unless told otherwise, so the
    // client has to suppress that header.
    EXPECT_EQ(empty.body.find("Content-Type"), std::string::npos) << empty.body;
    EXPECT_EQ(client.Running(), 0u);
}

TEST(CurlHttpTest, ErrorStatusIsAResponseAndBrokenTransfersAreFailures) {
    LoopbackHttpServer server(false);
    CurlHttpClient client;

    const HttpResponse missing = Exchange(client, Request("GET", server.Base() + "/status/404"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "status 404");
    EXPECT_EQ(missing.error, "");

    HttpRequest slow = Request("GET", server.Base() + "/slow");
    slow.timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse timedOut = Exchange(client, slow);
    // The bound is loose enough for a busy machine, yet well under the 10 s of Exchange, so it
    // proves that the request's own 300 ms ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(timedOut.status, 0);
    EXPECT_NE(timedOut.error.find("timed out"), std::string::npos) << timedOut.error;

    const HttpResponse cut = Exchange(client, Request("GET", server.Base() + "/cut"));
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.body, "") << "a partial body is never handed on";
    EXPECT_FALSE(cut.error.empty());

    // A port held by a socket that never listens: connecting is refused, and no other process
    // can take the port meanwhile, as it could take one that was just freed.
    const RefusingPort closed;
    const HttpResponse refused = Exchange(
        client, Request("GET", "http://127.0.0.1:" + std::to_string(closed.port) + "/echo"));
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(refused.untrusted) << "a closed port is a lost line";
}

TEST(CurlHttpTest, PlainHttpToAnOutsideHostIsRefusedWithoutConnecting) {
    CurlHttpClient client;
    bool answeredInsideSend = false;
    std::optional<HttpResponse> answer;
    client.Send(Request("GET", "http://drumvale.example/api"),
                [&](HttpResponse response) { answer = std::move(response); });
    // Read before the first Poll, so it shows whether the callback ran inside Send. A refusal
    // known at once must still be delivered later, or callers would be re-entered from their own
    // call.
    answeredInsideSend = answer.has_value();
    client.Poll();
    EXPECT_FALSE(answeredInsideSend) << "answers always come from Poll";
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
    EXPECT_NE(answer->error.find("loopback"), std::string::npos) << answer->error;

    // libcurl itself can serve file and ftp addresses, so the client's own check has to stop them.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not an address"}) {
        const HttpResponse refused = Exchange(client, Request("GET", url));
        EXPECT_EQ(refused.status, 0) << url;
        EXPECT_FALSE(refused.error.empty()) << url;
    }
}

TEST(CurlHttpTest, TlsVerifiesThePeerAndRefusesAnUntrustedCertificate) {
    LoopbackHttpServer server(true);

    // Nothing tells this client about the test certificate, so verification fails. The untrusted
    // flag keeps that apart from a connection problem.
    CurlHttpClient strict;
    const HttpResponse refused = Exchange(strict, Request("GET", server.Base() + "/echo"));
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.untrusted) << "a refused certificate is no lost line";

    // The process id keeps test processes running side by side from sharing the file.
    const auto caFile = std::filesystem::temp_directory_path() /
                        ("drumvale-test-ca-" + std::to_string(getpid()) + ".pem");
    // The temporary stream closes at the end of this statement, so the certificate is fully
    // written before the client is given its path.
    std::ofstream(caFile) << Testing::LocalhostCertificate().certificatePem;
    CurlHttpClient trusting({.extraCaFile = caFile.string()});
    const HttpResponse accepted = Exchange(trusting, Request("GET", server.Base() + "/echo"));
    EXPECT_EQ(accepted.status, 200) << accepted.error;

    // The same trusted certificate under a name it was not issued for is still refused, and not
    // as a lost line.
    LoopbackHttpServer elsewhere(true, "127.0.0.2");
    const std::string byAddress = "https://127.0.0.2:" + std::to_string(elsewhere.Port()) + "/echo";
    const HttpResponse wrongName = Exchange(trusting, Request("GET", byAddress));
    EXPECT_EQ(wrongName.status, 0);
    EXPECT_TRUE(wrongName.untrusted) << wrongName.error;

    // A redirect is followed to https only: one to plain http is refused as a server that
    // could not prove itself, not as a lost line.
    LoopbackHttpServer plain(false);
    // Shows that redirects are followed at all; without it, the refusal below could not be put
    // down to the change of scheme.
    const HttpResponse onward = Exchange(
        trusting, Request("GET", server.Base() + "/redirect?to=" + server.Base() + "/echo"));
    EXPECT_EQ(onward.status, 200) << onward.error;
    const HttpResponse downgraded = Exchange(
        trusting, Request("GET", server.Base() + "/redirect?to=" + plain.Base() + "/echo"));
    EXPECT_EQ(downgraded.status, 0);
    EXPECT_TRUE(downgraded.untrusted) << downgraded.error;
    std::filesystem::remove(caFile);
}

TEST(CurlHttpTest, CancelledRequestNeverAnswersAndDownloadKeepsBytes) {
    LoopbackHttpServer server(false);
    CurlHttpClient client;
    bool called = false;
    const HttpRequestId id =
        client.Send(Request("GET", server.Base() + "/slow"), [&](HttpResponse) { called = true; });
    // Lets the transfer start, so that Cancel acts on a request in progress.
    client.Poll();
    client.Cancel(id);
    EXPECT_EQ(client.Running(), 0u);
    for (int i = 0; i < 5; ++i) client.WaitAndPoll(5);
    EXPECT_FALSE(called);

    // The outer optional tells whether the callback ran, the inner one whether there is a file. A
    // failed download is therefore a set outer value holding an empty inner one.
    std::optional<std::optional<std::string>> bytes;
    Download(client, server.Base() + "/big/300000", 10s, [&](auto body) { bytes = body; });
    std::optional<std::optional<std::string>> failed;
    Download(client, server.Base() + "/status/503", 10s, [&](auto body) { failed = body; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Both downloads share the one client and run side by side, so the wait ends when the slower
    // one has answered.
    while ((!bytes || !failed) && std::chrono::steady_clock::now() < deadline) {
        client.WaitAndPoll(20);
    }
    ASSERT_TRUE(bytes && *bytes);
    EXPECT_EQ((*bytes)->size(), 300000u);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(*failed) << "an error status is no file";
}

}  // namespace
}  // namespace Velkar::Platform
