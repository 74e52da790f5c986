// Amounts and battle arithmetic: 32-bit floats, their conversion to integers, and numbers read
// and written in the invariant form (a "." decimal point, never the device's locale).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Engine {

// Toward zero. NaN gives 0; values past the range saturate at its ends.
int32_t TruncateToInt(double value);
int64_t TruncateToInt64(double value);
// To the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4). NaN gives 0; values past
// the range saturate.
int32_t RoundHalfEven(double value);
int64_t RoundHalfEven64(double value);

// Invariant parsing: optional surrounding spaces, an optional sign, digits; the decimal forms
// also take "," between the digits of the integer part ("1,000.5"), a "." fraction and an
// exponent. Anything else, an empty text or a number out of range gives nothing. The device's
// decimal comma is never a decimal point: "1,5" reads 15.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Shortest invariant text that reads back to the same value ("0.1", "12", "1e+30").
std::string FloatText(float value);
std::string DoubleText(double value);

}  // namespace Velkar::Engine
