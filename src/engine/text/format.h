// Run-time formats of translated texts and numbers, always in the invariant form ("," groups,
// "." decimal point) whatever the device's locale.
//
//   FormatText("{0} of {1}", 3, 10)         -> "3 of 10"
//   FormatText("{0:D2}:{1:D2}", 5, 7)       -> "05:07"
//   FormatText("{0:N0} gold", 1234567)      -> "1,234,567 gold"
//   FormatText("x{0:0.##}", 1.5f)           -> "x1.5"
//   FormatNumber(0.256f, "P0")              -> "26 %"
//
// A format item is {index[,alignment][:format]}; "{{" and "}}" stand for braces. Number formats
// are the standard ones (D, N, F, P, G, E, X with an optional precision) and custom patterns
// ("0.##", "#,##0", "00", "0.0%", sections split by ";", quoted literals). Midpoints round away
// from zero, as players count. A malformed format throws FormatError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velkar::Engine {

// A format text or number format that cannot be applied.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a format: text, a whole number or a decimal one.
class FormatArg {
public:
    enum class Kind : uint8_t { Text, Signed, Unsigned, Float, Double };

    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text) {}
    FormatArg(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}
    FormatArg(float value) : kind_(Kind::Float), double_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    FormatArg(I value) {
        if constexpr (std::is_signed_v<I>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        }
    }

    Kind GetKind() const { return kind_; }
    std::string_view Text() const { return text_; }
    int64_t Signed() const { return signed_; }
    uint64_t Unsigned() const { return unsigned_; }
    double Decimal() const { return double_; }

private:
    Kind kind_ = Kind::Text;
    std::string_view text_;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0;
};

// Replaces the format items of `format` with the arguments.
std::string FormatTextArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
    return FormatTextArgs(format, std::span(list, sizeof...(Args)));
}

// One number in a number format ("N0", "0.##", "F1", "D2", "#,##0"); an empty format gives the
// shortest form.
std::string FormatNumber(const FormatArg& value, std::string_view format);

}  // namespace Velkar::Engine
