/*
 * Keeps the planned faults and the held answers, and turns real answers into faulty ones. Answer
 * and Fail queue entries that Take consumes in the order they were planned; the random monkey is
 * consulted only when no entry covers the path. Spoil is independent of that state and works on
 * the response alone. Held answers follow their own course: Hold issues a ticket, Release marks
 * it, and TakeReleased removes it. There is no locking here, so calls on one plan must not overlap
 * between threads.
 */
#include "sandbox/core/faults.h"

#include <algorithm>
#include <array>
#include <boost/json/serialize.hpp>

#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

struct ModeName {
    FaultMode mode;
    std::string_view name;
};

// Serves both as the word table and as the pool Take draws from with equal chance, so a mode added
// here can also turn up at random.
constexpr std::array ModeNames{
    ModeName{FaultMode::Status401, "401"},       ModeName{FaultMode::Status403, "403"},
    ModeName{FaultMode::Status500, "500"},       ModeName{FaultMode::Status503, "503"},
    ModeName{FaultMode::Timeout, "timeout"},     ModeName{FaultMode::Drop, "drop"},
    ModeName{FaultMode::Truncated, "truncated"}, ModeName{FaultMode::Missing, "missing"},
    ModeName{FaultMode::Mistyped, "mistyped"},
};
// Not drawn by the monkey: a held answer waits for a release that a random run never sends.
constexpr ModeName HeldName{FaultMode::Held, "hold"};

bool IsEnvelopeMember(std::string_view key) {
    return key == "errorMessage" || key == "errorCode" || key == "httpCode" || key == "noticeObj";
}

// Each kind maps to a different one, and all three number kinds become a string, so a reader never
// gets the type it expects.
json::value WrongType(const json::value& value) {
    switch (value.kind()) {
        case json::kind::string:
            return 12345;
        case json::kind::int64:
        case json::kind::uint64:
        case json::kind::double_:
            return "not a number";
        case json::kind::bool_:
            return "yes";
        case json::kind::object:
            return json::array{1, 2, 3};
        case json::kind::array:
            return json::object{{"wrong", true}};
        case json::kind::null:
            return json::array{};
    }
    return nullptr;
}

bool Covers(std::string_view plan, std::string_view path) {
    if (!plan.empty() && plan.back() == '*')
        return path.starts_with(plan.substr(0, plan.size() - 1));
    return plan == path;
}

}  // namespace

std::optional<FaultMode> ParseFaultMode(std::string_view word) {
    for (const auto& entry : ModeNames) {
        if (entry.name == word) return entry.mode;
    }
    if (word == HeldName.name) return HeldName.mode;
    return std::nullopt;
}

std::string_view FaultModeName(FaultMode mode) {
    for (const auto& entry : ModeNames) {
        if (entry.mode == mode) return entry.name;
    }
    if (mode == HeldName.mode) return HeldName.name;
    return "?";
}

void FaultPlan::Answer(std::string_view path, HttpResponse answer, int count) {
    entries.push_back({ExpandVersion(path), Planned{std::nullopt, std::move(answer)}, count});
}

void FaultPlan::Fail(std::string_view path, FaultMode mode, int count) {
    entries.push_back({ExpandVersion(path), Planned{mode, std::nullopt}, count});
}

void FaultPlan::Monkey(int percent, std::uint64_t seed) {
    monkeyPercent = std::clamp(percent, 0, 100);
    monkeyRandom.seed(seed);
}

void FaultPlan::Clear() {
    entries.clear();
    // Answers already held stay, so they can still be released after the plans are gone.
    monkeyPercent = 0;
}

std::uint64_t FaultPlan::Hold(std::string_view path) {
    // Tickets count up from 1, so the 0 that a response carries by default never names a held
    // answer.
    held.push_back({++lastTicket, std::string(path)});
    return lastTicket;
}

int FaultPlan::Release(std::string_view path) {
    const std::string plan = ExpandVersion(path);
    int count = 0;
    for (HeldAnswer& answer : held) {
        // Skipping those already released keeps them out of the count when the same path is
        // released twice.
        if (answer.released || !Covers(plan, answer.path)) continue;
        answer.released = true;
        ++count;
    }
    return count;
}

// Gives true once per ticket, because the entry is erased on success; an unknown, waiting or
// already taken ticket gives false.
bool FaultPlan::TakeReleased(std::uint64_t ticket) {
    const auto found = std::find_if(held.begin(), held.end(), [ticket](const HeldAnswer& answer) {
        return answer.ticket == ticket && answer.released;
    });
    if (found == held.end()) return false;
    held.erase(found);
    return true;
}

std::optional<FaultPlan::Planned> FaultPlan::Take(std::string_view path) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!Covers(it->path, path)) continue;
        // Copied first, since erasing the entry would destroy it. With a count of 2, the first
        // take leaves 1 and the second removes the entry, letting a later entry for the same path
        // take over.
        Planned planned = it->planned;
        if (--it->remaining <= 0) entries.erase(it);
        return planned;
    }
    if (monkeyPercent > 0) {
        std::uniform_int_distribution<int> roll(0, 99);
        // The roll runs from 0 to 99, so 30 percent fails on 0 to 29, 0 never fails and 100 always
        // does. The same seed and the same sequence of calls repeat the same faults.
        if (roll(monkeyRandom) < monkeyPercent) {
            std::uniform_int_distribution<std::size_t> pick(0, ModeNames.size() - 1);
            return Planned{ModeNames[pick(monkeyRandom)].mode, std::nullopt};
        }
    }
    return std::nullopt;
}

HttpResponse FaultPlan::Spoil(FaultMode mode, HttpResponse real) {
    switch (mode) {
        case FaultMode::Status401:
            return Refuse(401, ErrorCode::Unauthorized, "Unauthorized");
        case FaultMode::Status403:
            return Refuse(403, 403, "Forbidden");
        case FaultMode::Status500:
            return Refuse(500, 500, "Internal server error");
        case FaultMode::Status503:
            return Refuse(503, 503, "Service unavailable");
        case FaultMode::Timeout:
            real.delivery = Delivery::Never;
            return real;
        case FaultMode::Drop:
            real.delivery = Delivery::Drop;
            return real;
        case FaultMode::Truncated:
            real.delivery = Delivery::Truncated;
            return real;
        case FaultMode::Held:
            // Only the delivery is set; the ticket comes from Hold and has to be put into the
            // response separately.
            real.delivery = Delivery::Held;
            return real;
        case FaultMode::Missing:
        case FaultMode::Mistyped: {
            auto json = ParseJson(real.body);
            // A body that is not a JSON object has no members to spoil and passes unchanged.
            if (!json || !json->is_object()) return real;
            json::object spoilt;
            for (const auto& member : json->get_object()) {
                // Envelope members survive, so the damage lies in the answer's own data:
                // {"errorCode":0,"gold":5} becomes {"errorCode":0} when missing, and gold becomes
                // "not a number" when mistyped.
                if (IsEnvelopeMember(member.key())) {
                    spoilt[member.key()] = member.value();
                } else if (mode == FaultMode::Mistyped) {
                    spoilt[member.key()] = WrongType(member.value());
                }
            }
            real.body = json::serialize(spoilt);
            return real;
        }
    }
    return real;
}

}  // namespace Velkar::Sandbox
