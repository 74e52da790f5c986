/*
 * Pure functions that shorten an amount only where no digit is lost, and that settle the bar's
 * special cases before they divide.
 */
#include "campaign/menu/menu_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/text/format.h"

namespace Velkar {

std::string ExactShortText(std::int64_t number) {
    if (number > 99'999) {
        int zeros = 0;
        // 1'200'000 ends in five zeros, short of the six that M needs, so it becomes "1200K".
        for (std::int64_t rest = number; rest % 10 == 0 && zeros < 18; rest /= 10) ++zeros;
        if (zeros >= 9) return fmt::format("{}B", number / 1'000'000'000);
        if (zeros >= 6) return fmt::format("{}M", number / 1'000'000);
        if (zeros >= 3) return fmt::format("{}K", number / 1'000);
    }
    return Engine::FormatText("{0:N0}", number);
}

float ExpBarScale(std::int64_t totalExp, std::int64_t expNeed, bool atMaxLevel) {
    if (atMaxLevel) return 1;
    if (expNeed <= 0) return 0;
    return std::max(0.0f, float(double(totalExp) / double(expNeed)));
}

}  // namespace Velkar
