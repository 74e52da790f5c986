/*
 * Splits an absolute address into scheme, host, port and target, and decides from those parts
 * whether a transfer may use it. CheckTransportAddress parses first, accepts the secure scheme for
 * any host, and asks IsLoopbackHost only for the plain one. The functions share no state and never
 * resolve names.
 */
#include "platform/net/address.h"
#include "engine/text/letter_case.h"

#include <arpa/inet.h>

#include <cctype>
#include <charconv>

namespace Velkar::Platform {

namespace {

int DefaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    // An unknown scheme is no parse error; it gets port 0 when the address names none, and callers
    // judge the scheme.
    return 0;
}

bool ValidSchemeChar(char c) {
    // isalnum is undefined for negative values, which a plain char can hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<Address> ParseAddress(std::string_view text) {
    for (char c : text) {
        // Blanks and control characters have no place in an address; refusing them keeps a
        // crafted text from smuggling a second line into a request.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    }
    const auto colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    for (char c : text.substr(0, colon)) {
        if (!ValidSchemeChar(c)) return std::nullopt;
    }
    Address address;
    address.scheme = Engine::ToLowerAscii(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 3);
    const auto slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    std::string_view target = slash == std::string_view::npos ? "" : rest.substr(slash);
    if (const auto hash = target.find('#'); hash != std::string_view::npos) {
        target = target.substr(0, hash);
    }
    address.target =
        target.empty() || target[0] != '/' ? "/" + std::string(target) : std::string(target);
    // The last '@' ends the user part, which is dropped and not reported.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view port;
    // An IPv6 literal holds colons itself, so its port is looked for only after the bracket:
    // "[::1]:8080" gives host "::1" and port 8080.
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        address.host = Engine::ToLowerAscii(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else {
        const auto portColon = authority.rfind(':');
        address.host = Engine::ToLowerAscii(authority.substr(0, portColon));
        if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
        // The last colon was taken as the port's, so one that remains means an IPv6 literal
        // without brackets.
        if (address.host.find(':') != std::string::npos) return std::nullopt;
    }
    if (address.host.empty()) return std::nullopt;
    if (port.empty()) {
        address.port = DefaultPort(address.scheme);
    } else {
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end check refuses trailing text such as "80a"; a number too large for int arrives as
        // an error.
        if (error != std::errc{} || end != port.data() + port.size() || value < 1 ||
            value > 65535) {
            return std::nullopt;
        }
        address.port = value;
    }
    return address;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Engine::ToLowerAscii(host);
    if (lower == "localhost" || lower == "localhost.") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, lower.c_str(), &v6) == 1) {
        static const in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
        return std::equal(std::begin(v6.s6_addr), std::end(v6.s6_addr),
                          std::begin(loopback.s6_addr));
    }
    return false;
}

std::string CheckTransportAddress(std::string_view text, std::string_view secure,
                                  std::string_view plain) {
    const auto address = ParseAddress(text);
    if (!address) return "malformed address";
    if (address->scheme == secure) return {};
    if (address->scheme == plain) {
        // The host was parsed without brackets, the form inet_pton expects.
        if (IsLoopbackHost(address->host)) return {};
        return "plain " + std::string(plain) + " is allowed only for loopback hosts; use " +
               std::string(secure) + " for " + address->host;
    }
    return "unsupported scheme \"" + address->scheme + "\"";
}

}  // namespace Velkar::Platform
