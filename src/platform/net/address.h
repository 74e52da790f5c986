// Splitting of transport addresses and the rule on which of them may go out unencrypted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Platform {

// The parts of an absolute address such as "https://host:443/path?query".
struct Address {
    std::string scheme;  // Lower case: "http", "https", "ws", "wss".
    std::string host;    // Without the brackets of an IPv6 literal.
    int port = 0;        // The scheme's default when the address names none.
    std::string target;  // Path and query, "/" at least.

    bool Secure() const { return scheme == "https" || scheme == "wss"; }
};

// Reads an absolute address; none when it is malformed or has a port out of range.
std::optional<Address> ParseAddress(std::string_view text);

// True for "localhost", 127.0.0.0/8 and ::1: hosts whose traffic never leaves the machine.
bool IsLoopbackHost(std::string_view host);

// Checks an address before a transfer starts: `secure` and `plain` are the allowed schemes (for
// example "https" and "http"). A plain address must name a loopback host. Returns the reason for
// a refusal, or the empty text when the address may be used.
std::string CheckTransportAddress(std::string_view text, std::string_view secure,
                                  std::string_view plain);

}  // namespace Velkar::Platform
