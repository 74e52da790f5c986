// The text forms that analytics properties give moments of time.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace Velkar::AnalyticTexts {

// A moment as "MM/dd/yyyy HH:mm:ss", UTC: the form of the log-in and log-out properties.
inline std::string UtcDateTime(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

inline std::string UtcDateTimeOfMs(std::int64_t unixMs) {
    return UtcDateTime(unixMs / 1000);
}

}  // namespace Velkar::AnalyticTexts
