#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/core/http.h"

namespace Velkar::Sandbox {

/// The ways the sandbox can be told to misbehave.
enum class FaultMode {
    Status401,
    Status403,
    Status500,
    Status503,
    Timeout,    // never answers
    Drop,       // closes the connection without an answer
    Truncated,  // sends half the body
    Missing,    // the answer lacks its own members
    Mistyped,   // the answer's own members have the wrong JSON type
    Held,       // the answer waits until it is released, as on a line that stalls
};

std::optional<FaultMode> ParseFaultMode(std::string_view word);
std::string_view FaultModeName(FaultMode mode);

/// Failures planned for coming requests. A plan names a path exactly, or a prefix when it ends
/// in "*", and lasts for a number of answers. Status faults refuse before the request has any
/// effect; the others spoil the answer of a request that did take effect, as a lost or
/// damaged answer would.
class FaultPlan {
public:
    struct Planned {
        std::optional<FaultMode> mode;
        std::optional<HttpResponse> answer;  // a whole answer given by the tester
    };

    void Answer(std::string_view path, HttpResponse answer, int count = 1);
    void Fail(std::string_view path, FaultMode mode, int count = 1);
    /// From now on each request fails with `percent` probability, in a mode drawn at random.
    void Monkey(int percent, std::uint64_t seed);
    void Clear();

    /// Keeps the answer of a request to `path` back; the ticket its front-end asks about.
    std::uint64_t Hold(std::string_view path);
    /// Lets every held answer for `path` (a prefix when it ends in "*") go; how many.
    int Release(std::string_view path);
    /// True once the held answer of `ticket` was released; its front-end then sends it.
    bool TakeReleased(std::uint64_t ticket);

    /// The plan for this request, consumed; nullopt when it goes through untouched.
    std::optional<Planned> Take(std::string_view path);

    /// Turns a real answer into the faulty one of `mode`.
    static HttpResponse Spoil(FaultMode mode, HttpResponse real);

private:
    struct Entry {
        std::string path;
        Planned planned;
        int remaining = 1;
    };
    struct HeldAnswer {
        std::uint64_t ticket;
        std::string path;
        bool released = false;
    };
    std::vector<Entry> entries;
    std::vector<HeldAnswer> held;
    std::uint64_t lastTicket = 0;
    int monkeyPercent = 0;
    std::mt19937_64 monkeyRandom;
};

}  // namespace Velkar::Sandbox
