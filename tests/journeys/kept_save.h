// The save the client holds, as JSON, and the comparison of two saves that skips what changes
// by itself: the journeys quit and start again and expect the server to give back what the
// client showed.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "records/core/user.h"

namespace Velkar::Testing {

namespace json = boost::json;

// Members that change by themselves while the game runs (clocks, the session, counters of
// time played) and say nothing about what the player did.
inline bool Volatile(std::string_view key) {
    static constexpr std::string_view kKeys[] = {
        "lastLogin", "lastLoginTime", "serverTime", "timeServer", "startIdleTime", "token",
        "onlineTime", "lastOnline", "sessionId", "loginTime", "lastUpdate", "now", "lastClaimTime",
        "updatedAt", "createdAt", "currentServerTimeWhenRequest",
        "currentServerTimeWhenRequestByTimezone",
        // The client works the team's power out
        // itself whenever heroes change; the server's
        // figure at sign-in is only a first guess.
        "combatPower",
        // The ascend screen marks the heroes that can
        // gain a star each time it lists them.
        "sortAccension",
        // The envelope of the answer a section was
        // last read from.
        "httpCode", "noticeObj"};
    for (std::string_view volatileKey : kKeys)
        if (key == volatileKey) return true;
    return false;
}

// Lists the places where `a` and `b` differ, as paths, skipping volatile members.
inline void Compare(const json::value& a, const json::value& b, const std::string& path,
                    std::vector<std::string>& out) {
    if (out.size() > 40) return;
    if (a.is_object() && b.is_object()) {
        const json::object& left = a.get_object();
        const json::object& right = b.get_object();
        for (const auto& [key, value] : left) {
            // The server's hero list is read into the owned cards once, at sign-in.
            if (Volatile(key) || key.ends_with("ResponseDtos")) continue;
            const json::value* other = right.if_contains(key);
            if (other == nullptr) {
                out.push_back(path + "/" + std::string(key) + " only before the restart");
                continue;
            }
            Compare(value, *other, path + "/" + std::string(key), out);
        }
        for (const auto& [key, value] : right)
            if (!Volatile(key) && !key.ends_with("ResponseDtos") && !left.contains(key))
                out.push_back(path + "/" + std::string(key) + " only after the restart");
        return;
    }
    if (a.is_array() && b.is_array()) {
        const json::array& left = a.get_array();
        const json::array& right = b.get_array();
        if (left.size() != right.size()) {
            out.push_back(path + ": " + std::to_string(left.size()) + " entries, then " +
                          std::to_string(right.size()));
            return;
        }
        for (size_t i = 0; i < left.size(); ++i)
            Compare(left[i], right[i], path + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (a.is_number() && b.is_number()) {
        const double before = a.to_number<double>();
        const double after = b.to_number<double>();
        // An instant the client sets from its clock as it acts (a cooldown's end) and the one the
        // server sets as the request arrives lie a frame or two apart: within a second they are
        // one instant.
        constexpr double kInstantMs = 1e12;
        constexpr double kSameInstantMs = 1000;
        const bool instants = before > kInstantMs && after > kInstantMs;
        if (std::abs(before - after) > (instants ? kSameInstantMs : 1e-3))
            out.push_back(path + ": " + json::serialize(a) + ", then " + json::serialize(b));
        return;
    }
    if (a != b) out.push_back(path + ": " + json::serialize(a) + ", then " + json::serialize(b));
}

// The save the client holds now, as JSON; empty before sign-in.
inline json::value SaveAsJson() {
    const User* save = GameData::TrySave();
    if (save == nullptr) return {};
    json::value value = json::parse(Engine::ToJson(*save));
    // A claimed quest reads as exactly complete when a save is loaded, whatever was
    // counted after the claim.
    json::object& top = value.as_object();
    json::value* quests = top.if_contains("quest");
    for (const char* group : {"dailyQuest", "weeklyQuest"}) {
        if (quests == nullptr || !quests->is_object()) break;
        json::value* entries = quests->as_object().if_contains(group);
        if (entries == nullptr || !entries->is_object()) continue;
        entries = entries->as_object().if_contains("progress");
        if (entries == nullptr || !entries->is_array()) continue;
        for (json::value& entry : entries->as_array()) {
            if (!entry.is_object()) continue;
            const json::value* claimed = entry.as_object().if_contains("isClaimed");
            if (claimed != nullptr && *claimed == true) entry.as_object().erase("acquireNumber");
        }
    }
    return value;
}

// Every difference between the two saves, one line each; empty when they agree.
// Top-level members named in `skip` are left to the caller.
inline std::string Differences(const json::value& before, const json::value& after,
                               std::initializer_list<std::string_view> skip = {}) {
    json::value left = before, right = after;
    for (std::string_view key : skip) {
        if (left.is_object()) left.as_object().erase(key);
        if (right.is_object()) right.as_object().erase(key);
    }
    std::vector<std::string> differences;
    Compare(left, right, "", differences);
    std::string text;
    for (const std::string& difference : differences) text += "\n  " + difference;
    return text;
}

}  // namespace Velkar::Testing
