/*
 * Runs HTTP exchanges on libcurl's multi interface without a thread of its own: nothing moves and
 * no callback runs until the owner calls Poll or WaitAndPoll. Send checks the address, then either
 * registers a configured handle or queues a refusal, and returns an id in both cases. libcurl
 * fills the Transfer through OnBody and OnHeader. Poll takes finished transfers out of the tables,
 * lets Finish settle their responses, and only then calls back.
 */
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <deque>
#include <mutex>

#include "platform/net/address.h"

namespace Velkar::Platform {

namespace {

// A response larger than this is cut off as a failure rather than filling the memory.
constexpr std::size_t kMaxBodyBytes = 512u << 20;
constexpr long kMaxRedirects = 5;

void GlobalInit() {
    // call_once makes the process-wide setup happen a single time, however many clients are
    // created and from whichever threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    // Borrows the lookup of HttpResponse, so request headers are matched by the same rule as
    // response headers.
    HttpResponse probe;
    probe.headers = headers;
    return probe.Header(name).has_value();
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Transfer {
        HttpRequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        HttpRequest request;
        HttpResponse response;
        HttpCallback done;
        bool tooLarge = false;
        // libcurl writes here for as long as the handle exists, so the buffer belongs to the
        // Transfer and not to a function.
        char errorText[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            // The handle goes first because it still refers to the header list. It must have left
            // the multi handle by now, which Cancel, Poll and the client's destructor see to.
            if (easy) curl_easy_cleanup(easy);
            if (headerList) curl_slist_free_all(headerList);
        }
    };

    CurlHttpOptions options;
    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> running;
    // Answers decided before any byte moved (refused addresses); delivered at the next poll.
    std::deque<std::pair<HttpRequestId, std::unique_ptr<Transfer>>> refused;

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A body of exactly 536870912 bytes still passes. Returning fewer bytes than were offered
        // makes libcurl abort the transfer, and tooLarge lets Finish name the real cause.
        if (transfer->response.body.size() + bytes > kMaxBodyBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new status line: a redirect or an interim answer came before; keep only the last.
            transfer->response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->response.headers.emplace_back(Trim(line.substr(0, colon)),
                                                    Trim(line.substr(colon + 1)));
        }
        return bytes;
    }

    void Configure(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const HttpRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Poll gets back from a bare handle to its Transfer with this. The address stays good
        // because the tables move the unique_ptr, not the object.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        // Keeps libcurl from using signals for timeouts, which do not go well with other threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect may only lead to https, so that no hop leaves the machine in the clear.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Loopback traffic never goes through a proxy named in the environment.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 asks that the certificate names the host; the peer check above covers only its chain.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.extraCaFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, options.extraCaFile.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // Limits the whole exchange, body included, not just the connecting.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

        const bool get = request.method == "GET";
        if (get) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            if (request.method == "POST") {
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
            } else {
                // Replaces only the method's name. The body options below still apply, so a PUT or
                // DELETE sends its body like a POST.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
            // Must come before the copy: libcurl takes this many bytes then. Without it the body
            // would be measured as C text and end at its first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        for (const auto& [name, value] : request.headers) {
            const std::string line = name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        if (!get && !HasHeader(request.headers, "Content-Type")) {
            // Without this, libcurl would label every body as a form.
            transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type:");
        }
        // An empty value removes the header. Otherwise libcurl may announce a larger body with
        // "Expect: 100-continue" and wait for the server's answer before sending it.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    }

    // A refused certificate (self-signed, of another name, of an unknown authority) or a
    // redirect to plain http: every address the game starts from passed its check, so an
    // unsupported protocol can only be a redirect's.
    static bool RefusesTheServersIdentity(CURLcode code) {
        switch (code) {
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_ISSUER_ERROR:
            case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            case CURLE_SSL_INVALIDCERTSTATUS:
            case CURLE_UNSUPPORTED_PROTOCOL:
                return true;
            default:
                return false;
        }
    }

    void Finish(Transfer& transfer, CURLcode code) {
        // Any complete answer counts as success here, so a 404 arrives with its status, headers
        // and body and without an error text.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            transfer.response.status = static_cast<int>(status);
            return;
        }
        // Status 0 marks an exchange without a usable answer; what had arrived by then is dropped,
        // so no one takes a partial body for a whole one.
        transfer.response.status = 0;
        transfer.response.body.clear();
        transfer.response.headers.clear();
        transfer.response.untrusted = RefusesTheServersIdentity(code);
        // Asked first, since libcurl's own text would speak only of a failed write.
        if (transfer.tooLarge) {
            transfer.response.error = "response larger than the allowed size";
        } else if (transfer.errorText[0] != '\0') {
            // The buffer is more specific than the code's general text but may stay empty, hence
            // the fallback.
            transfer.response.error = transfer.errorText;
        } else {
            transfer.response.error = curl_easy_strerror(code);
        }
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : impl(std::make_unique<Impl>()) {
    // Has to precede the first use of libcurl, here curl_multi_init.
    GlobalInit();
    impl->options = std::move(options);
    impl->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // The order libcurl asks for: detach the handles, clean them up by clearing the table, then
    // free the multi handle. Callbacks of unfinished exchanges are not called.
    for (auto& [id, transfer] : impl->running)
        curl_multi_remove_handle(impl->multi, transfer->easy);
    impl->running.clear();
    curl_multi_cleanup(impl->multi);
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->id = impl->nextId++;
    transfer->done = std::move(done);
    transfer->request = std::move(request);
    // Kept apart because transfer is moved from before the id is returned.
    const HttpRequestId id = transfer->id;
    const std::string refusal = CheckTransportAddress(transfer->request.url, "https", "http");
    if (!refusal.empty()) {
        transfer->response.error = refusal + ": " + transfer->request.url;
        // Answered at the next poll, so the callback never runs inside Send, before the caller
        // knows the id.
        impl->refused.emplace_back(id, std::move(transfer));
        return id;
    }
    transfer->easy = curl_easy_init();
    impl->Configure(*transfer);
    curl_multi_add_handle(impl->multi, transfer->easy);
    impl->running.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Cancel(HttpRequestId id) {
    if (const auto found = impl->running.find(id); found != impl->running.end()) {
        // Detached before the erase, whose destructor cleans the handle up. The callback is
        // dropped with the Transfer, and an unknown id does nothing.
        curl_multi_remove_handle(impl->multi, found->second->easy);
        impl->running.erase(found);
        return;
    }
    std::erase_if(impl->refused, [id](const auto& entry) { return entry.first == id; });
}

void CurlHttpClient::Poll() {
    // Owns the transfers during the callbacks, which may change both tables through Send and
    // Cancel.
    std::vector<std::unique_ptr<Impl::Transfer>> finished;
    while (!impl->refused.empty()) {
        finished.push_back(std::move(impl->refused.front().second));
        impl->refused.pop_front();
    }
    int active = 0;
    // Does what is possible without blocking.
    curl_multi_perform(impl->multi, &active);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Impl::Transfer* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        // Copied now, because removing the handle makes the message invalid.
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(impl->multi, message->easy_handle);
        const auto found = impl->running.find(raw->id);
        if (found == impl->running.end()) continue;
        // Must come before the Transfer is destroyed, as it reads the status from the handle.
        impl->Finish(*raw, code);
        finished.push_back(std::move(found->second));
        impl->running.erase(found);
    }
    // Callbacks run last: they may start or cancel other exchanges.
    for (auto& transfer : finished) {
        if (transfer->done) transfer->done(std::move(transfer->response));
    }
}

std::size_t CurlHttpClient::Running() const {
    // Refusals count until they are delivered, so a caller that polls while this is above 0
    // receives them too.
    return impl->running.size() + impl->refused.size();
}

void CurlHttpClient::WaitAndPoll(int maxMs) {
    // libcurl knows nothing of refused exchanges; waiting with some queued could hold back answers
    // that are ready for up to maxMs.
    if (impl->refused.empty()) curl_multi_poll(impl->multi, nullptr, 0, maxMs, nullptr);
    Poll();
}

}  // namespace Velkar::Platform
