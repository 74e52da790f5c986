// The desktop HTTP transport: libcurl's multi interface, driven from the main loop.
#pragma once

#include <memory>
#include <string>

#include "platform/net/http_client.h"

namespace Velkar::Platform {

// Settings of the desktop HTTP transport.
struct CurlHttpOptions {
    // Extra certificate authorities (PEM file) trusted beside the system's, for a self-hosted
    // server; empty for the system store only. Peer and host are verified either way.
    std::string extraCaFile;
    std::string userAgent = "Drumvale";
};

// Runs every transfer on the calling thread without blocking: `Poll` lets libcurl move the bytes
// that are ready and delivers what has finished. Only https goes out, and plain http to loopback.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback done) override;
    void Cancel(HttpRequestId id) override;
    void Poll() override;
    std::size_t Running() const override;

    // Waits up to `maxMs` for socket activity, then polls. For tools and transport tests that
    // have no frame loop; the game never calls it.
    void WaitAndPoll(int maxMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Velkar::Platform
