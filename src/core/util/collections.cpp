/*
 * Holds the non-template helpers: a weighted draw and the coloured developer log lines, where the
 * current-time log formats its mark through the same function that callers can use directly.
 */
#include "core/util/collections.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/values/chance.h"

namespace Velkar::Utilities {

std::mt19937& SharedRandom() {
    return Engine::SharedRandom();
}

int RandomWithWeigh(const std::vector<int>& numChoices, std::mt19937& random) {
    // Summed in a wider type so that many large int weights do not overflow.
    long long sum = 0;
    for (const int weight : numChoices) sum += weight;
    if (sum <= 0) return -1;
    // With weights 2, 3 and 5, r runs from 0 to 9; r = 4 passes the 2, becomes 2, and draws the 3.
    long long r = std::uniform_int_distribution<long long>(0, sum - 1)(random);
    for (const int weight : numChoices) {
        if (r < weight) return weight;
        r -= weight;
    }
    return -1;
}

void LogColor(std::string_view message) {
    Engine::LogDebug(Engine::LogChannel::General, "<color=green>{}</color>", message);
}

}  // namespace Velkar::Utilities

namespace Velkar::LoggerTime {

std::string TimeMark(std::string_view prefix, std::int64_t unixMs) {
    constexpr std::int64_t msPerMinute = 60'000;
    // The second modulo keeps times before 1970 in range: -1 gives 59,999.
    const std::int64_t mark = ((unixMs % msPerMinute) + msPerMinute) % msPerMinute;
    if (prefix.empty()) return fmt::format("<color=cyan>{}</color>", mark);
    return fmt::format("<color=cyan>{}: {}</color>", prefix, mark);
}

void LogCurrentTime(std::string_view prefix) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    Engine::LogDebug(Engine::LogChannel::General, "{}", TimeMark(prefix, now));
}

void LogWithWhiteColor(std::string_view data) {
    Engine::LogDebug(Engine::LogChannel::General, "<color=white>{}</color>", data);
}

}  // namespace Velkar::LoggerTime
