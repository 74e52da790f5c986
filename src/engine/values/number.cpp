/*
 * Converts between numbers and text, and from doubles to integers, without depending on the
 * locale. Conversions to integers saturate instead of overflowing, and the parsers return nullopt
 * unless the whole text is one number that fits the type. The public functions are thin wrappers
 * that pick the type for the templates above them.
 */
#include "engine/values/number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Velkar::Engine {
namespace {

template <class I>
I Saturate(double value) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // The limits as doubles: the lower one is exact, the upper one rounds up to 2^(bits-1).
    constexpr double low = static_cast<double>(std::numeric_limits<I>::min());
    // For int32_t this is 2147483648, one above the largest value. Comparing with >= therefore
    // leaves only values that the cast can represent.
    constexpr double high = -low;
    if (value <= low) return std::numeric_limits<I>::min();
    if (value >= high) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes no leading plus, so it is removed here. A second sign is refused, or
    // "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        // Only the plain decimal forms: no "inf", "nan" or hexadecimal. The integer part may
        // group its digits with "," ("1,000.5"), always between two digits.
        std::string plain;
        bool inInteger = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const bool digit = c >= '0' && c <= '9';
            if (c == ',') {
                // "1,000.5" becomes "1000.5", while ",5", "1,,0" and "1.5,0" are refused. The size
                // of the groups is not checked.
                const bool between = inInteger && i > 0 && i + 1 < text.size() &&
                                     text[i - 1] >= '0' && text[i - 1] <= '9' &&
                                     text[i + 1] >= '0' && text[i + 1] <= '9';
                if (!between) return std::nullopt;
                continue;
            }
            if (!(digit || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
                return std::nullopt;
            }
            if (c == '.' || c == 'e' || c == 'E') inInteger = false;
            plain += c;
        }
        result = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                 std::chars_format::general);
        if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
            return std::nullopt;
        }
        return value;
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    }
    // Catches trailing text such as "12a" as well as values out of range, such as "2147483648" for
    // an int32_t.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, std::to_chars writes the fewest digits that read back as the same
    // value, so the float 0.1f gives "0.1". Passing it on as a double would bring out extra
    // digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

int32_t TruncateToInt(double value) {
    return Saturate<int32_t>(std::trunc(value));
}
int64_t TruncateToInt64(double value) {
    return Saturate<int64_t>(std::trunc(value));
}
int32_t RoundHalfEven(double value) {
    // std::nearbyint follows the current rounding mode, which by default sends ties to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return Saturate<int32_t>(std::nearbyint(value));
}
int64_t RoundHalfEven64(double value) {
    return Saturate<int64_t>(std::nearbyint(value));
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return Parse<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}
std::optional<uint64_t> ParseUInt64(std::string_view text) {
    return Parse<uint64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::string FloatText(float value) {
    return ShortestText(value);
}
std::string DoubleText(double value) {
    return ShortestText(value);
}

}  // namespace Velkar::Engine
