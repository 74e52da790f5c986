/*
 * Fills numbered items such as {0,8:N2} in a text and formats numbers by a standard letter or a
 * custom pattern. FormatTextArgs cuts the text into items, has FormatNumber turn each argument
 * into text and pads the result with Align. FormatNumber hands a number to Standard or Custom, and
 * apart from hexadecimal both work on a Decimal. Scaling and rounding thus happen on decimal
 * digits, where no binary error can creep in. Malformed formats and unsuitable values end in a
 * FormatError.
 */
#include "engine/text/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Velkar::Engine {
namespace {

// A number as decimal digits: value = 0.digits * 10^point, without trailing zeros.
struct Decimal {
    // Kept apart from the digits, and may still be set after rounding has removed them all; Sign
    // and Custom therefore test IsZero as well.
    bool negative = false;
    std::string digits;
    // 1234.5 is "12345" with point 4, and 0.05 is "5" with point -1. Moving the point multiplies
    // by a power of ten without touching the digits.
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    // Restores the normal form. Trailing zeros go freely, but each leading zero removed lowers the
    // point: "00500" with point 3 becomes "5" with point 1, still 5. Zero ends as no digits and
    // point 0.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        if (digits.empty()) point = 0;
    }

    // Keeps `fraction` digits after the point; a midpoint rounds away from zero.
    void Round(int fraction) {
        // Index of the first digit to drop. It is negative when the value lies entirely below that
        // place, and then the result is zero.
        const int cut = point + fraction;
        // There are no digits beyond the wanted place, so the number is already exact.
        if (cut >= static_cast<int>(digits.size())) return;
        const bool up = cut >= 0 && digits[static_cast<size_t>(cut)] >= '5';
        digits.resize(cut > 0 ? static_cast<size_t>(cut) : 0);
        if (cut < 0) point = -fraction;
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            // Carries through nines. For 9.99 at one place, "99" is kept and turns into "00".
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // The carry ran off the front: "00" becomes "100" and the point moves from 1 to 2,
                // giving 10. The same step turns 0.7 at no places, where no digit is kept, into 1.
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        Trim();
    }

    // Digits before the point, empty for values below 1, so callers decide whether to show a 0.
    // Trimmed zeros are put back: "12" with point 4 gives "1200".
    std::string IntegerDigits() const {
        if (point <= 0) return {};
        std::string text = digits.substr(0, static_cast<size_t>(point));
        text.resize(static_cast<size_t>(point), '0');
        return text;
    }

    // Digits after the point, without trailing zeros. A negative point stands for zeros that are
    // not stored: 0.05 gives "05".
    std::string FractionDigits() const {
        if (static_cast<int>(digits.size()) <= point) return {};
        if (point >= 0) return digits.substr(static_cast<size_t>(point));
        return std::string(static_cast<size_t>(-point), '0') + digits;
    }
};

// Goes by the kind of the argument, not its value: a double holding 3.0 is not an integer here.
bool IsInteger(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Signed || arg.GetKind() == FormatArg::Kind::Unsigned;
}

Decimal ToDecimal(const FormatArg& arg) {
    Decimal number;
    char buffer[64];
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned: {
            uint64_t magnitude = arg.Unsigned();
            if (arg.GetKind() == FormatArg::Kind::Signed) {
                number.negative = arg.Signed() < 0;
                // Negates in unsigned arithmetic, because the lowest signed value has no positive
                // counterpart and negating it as signed would overflow.
                magnitude = number.negative ? 0 - static_cast<uint64_t>(arg.Signed())
                                            : static_cast<uint64_t>(arg.Signed());
            }
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
            number.digits.assign(buffer, end);
            // With the point behind the last digit, 1200 is "1200" and point 4; Trim then leaves
            // "12" and the same point.
            number.point = static_cast<int>(number.digits.size());
            break;
        }
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            const double value = arg.Decimal();
            if (!std::isfinite(value))
                throw FormatError("cannot format a number that is not finite");
            // Reads the sign bit rather than comparing with 0, so -0.0 counts as negative until
            // the zero check at the end clears it.
            number.negative = std::signbit(value);
            // The shortest digits that read back as the same value: the number as it was written.
            const auto end = arg.GetKind() == FormatArg::Kind::Float
                                 ? std::to_chars(buffer, buffer + sizeof buffer,
                                                 std::fabs(static_cast<float>(value)),
                                                 std::chars_format::scientific)
                                       .ptr
                                 : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                 std::chars_format::scientific)
                                       .ptr;
            // Scientific form has one digit before its point, while Decimal has none, hence the +
            // 1 on the exponent: "1.5e-07" becomes "15" with point -6.
            const std::string_view text(buffer, static_cast<size_t>(end - buffer));
            const size_t e = text.find('e');
            for (const char c : text.substr(0, e)) {
                if (c != '.') number.digits += c;
            }
            number.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
            break;
        }
        case FormatArg::Kind::Text:
            throw FormatError("a number format was given text");
    }
    number.Trim();
    if (number.IsZero()) number.negative = false;
    return number;
}

// Puts a comma wherever a multiple of three digits remains: 1234567 becomes 1,234,567.
std::string Group(const std::string& digits) {
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// Writes the magnitude; the sign is left to the caller. The number must already be rounded to
// `fraction` places, since the resize below pads with zeros but would cut surplus digits without
// rounding. 1234.5 with two places, grouped, is 1,234.50.
std::string Fixed(const Decimal& number, int fraction, bool grouped) {
    std::string integer = number.IntegerDigits();
    if (integer.empty()) integer = "0";
    std::string text = grouped ? Group(integer) : integer;
    if (fraction > 0) {
        std::string digits = number.FractionDigits();
        digits.resize(static_cast<size_t>(fraction), '0');
        text += '.' + digits;
    }
    return text;
}

// The sign is written for positive exponents too: 3 with three digits is +003.
std::string Exponent(int exponent, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    return std::string(exponent < 0 ? "-" : "+") + digits;
}

// d.dddE+ddd with `fraction` digits after the point.
std::string Scientific(Decimal number, int fraction, char letter, int exponentDigits) {
    // Moves the point to just behind the first digit: 1234.5 has point 4, so the exponent is 3 and
    // 1.2345 remains. Zero has no first digit and takes exponent 0.
    int exponent = number.IsZero() ? 0 : number.point - 1;
    number.point -= exponent;
    number.Round(fraction);
    if (number.point > 1) {  // 9.99 rounded up to 10.0
        number.point -= 1;
        exponent += 1;
    }
    return Fixed(number, fraction, false) + letter + Exponent(exponent, exponentDigits);
}

// Picks plain or scientific notation by size. `precision` counts significant digits here, and 0
// means all of them.
std::string General(const FormatArg& arg, Decimal number, int precision) {
    // Whole-number kinds without a precision are written out in full, so even a 20-digit value
    // gets no exponent.
    if (IsInteger(arg) && precision == 0) {
        const std::string digits = number.IntegerDigits();
        return digits.empty() ? "0" : digits;
    }
    // Makes the cut in Round fall at index `precision`, wherever the point is. 12345.678 at 4
    // digits is rounded at place -1 to 12350, and its exponent 4 reaches the limit, so it reads
    // 1.235E+04.
    if (precision > 0) number.Round(precision - number.point);
    if (number.IsZero()) return "0";
    const int exponent = number.point - 1;
    const int limit = precision > 0 ? precision : 15;
    // Without a precision, 0.00001 is still written plainly and 0.000001 becomes 1E-06; at the
    // other end 1E+15 is the first power of ten in scientific form.
    if (exponent < -5 || exponent >= limit) {
        const int fraction = static_cast<int>(number.digits.size()) - 1;
        return Scientific(number, fraction, 'E', 2);
    }
    const int fraction = std::max(0, static_cast<int>(number.digits.size()) - number.point);
    return Fixed(number, fraction, false);
}

// Leaves out the sign when rounding left nothing: -0.004 at two places is 0.00, not -0.00.
std::string Sign(const Decimal& number, std::string text) {
    return number.negative && !number.IsZero() ? "-" + text : text;
}

// `hasPrecision` tells "F0" from "F", which falls back to two places; `precision` is 0 in both.
// `letter` keeps its case because X and E show it in their output.
std::string Standard(const FormatArg& arg, char letter, int precision, bool hasPrecision) {
    const char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
    // Handled before ToDecimal because it shows the 64-bit pattern, not the magnitude: -1 gives
    // sixteen F digits.
    if (upper == 'X') {
        if (!IsInteger(arg)) throw FormatError("the X format takes whole numbers");
        char buffer[32];
        const uint64_t bits = arg.GetKind() == FormatArg::Kind::Signed
                                  ? static_cast<uint64_t>(arg.Signed())
                                  : arg.Unsigned();
        std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr);
        if (letter == 'X') {
            for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Here the precision is a minimum width: 255 as X4 is 00FF.
        if (static_cast<int>(text.size()) < precision) {
            text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
        }
        return text;
    }
    Decimal number = ToDecimal(arg);
    switch (upper) {
        case 'D': {
            // Digits beyond the point mean a fraction, so a double of 3.0 passes and 3.5 is
            // refused.
            if (!IsInteger(arg) && static_cast<int>(number.digits.size()) > number.point) {
                throw FormatError("the D format takes whole numbers");
            }
            std::string digits = number.IntegerDigits();
            if (digits.empty()) digits = "0";
            // Pads before the sign is added, so the width counts digits alone: -42 as D5 is
            // -00042.
            if (static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            }
            return Sign(number, digits);
        }
        case 'F':
        case 'N': {
            const int fraction = hasPrecision ? precision : 2;
            number.Round(fraction);
            return Sign(number, Fixed(number, fraction, upper == 'N'));
        }
        case 'P': {
            // 0.1234 as P1 has its point moved from 0 to 2, is rounded to 12.3 and reads "12.3 %".
            // Rounding has to follow the move, or it would drop digits that are still shown.
            const int fraction = hasPrecision ? precision : 2;
            // Zero has no digits to move: its point stays, or it would read "00".
            if (!number.IsZero()) number.point += 2;
            number.Round(fraction);
            return Sign(number, Fixed(number, fraction, true) + " %");
        }
        case 'E': {
            // Six places by default and at least three exponent digits: 1234.5 as E2 is 1.23E+003.
            const int fraction = hasPrecision ? precision : 6;
            return Sign(number, Scientific(number, fraction, letter, 3));
        }
        case 'G':
        case 'R':
            // R ignores a precision and writes the shortest digits that identify the value.
            return Sign(number, General(arg, number, upper == 'G' ? precision : 0));
        default:
            throw FormatError(std::string("unknown number format \"") + letter + "\"");
    }
}

// A custom pattern such as "#,##0.##" or "0.0%", one section of it.
struct Pattern {
    // One piece of the pattern in written order, so that literals can stand between digits, as in
    // "000-0000".
    struct Token {
        enum Kind { Literal, Digit, Point } kind = Literal;
        std::string text;   // Literal
        bool zero = false;  // Digit: '0' (shown always) rather than '#'
    };
    // Tokens before the point; those after it go to `fraction`. Custom fills the two in different
    // directions, the integer part aligned to the right and the fraction from the left.
    std::vector<Token> integer;
    std::vector<Token> fraction;
    bool grouped = false;
    int scale = 0;  // powers of ten: +2 per '%', -3 per scaling ','
    bool hasPoint = false;
};

// Splits one section into tokens and collects its grouping and scaling. `part` names the list
// being filled and moves to the fraction at the first point.
Pattern ParsePattern(std::string_view text) {
    Pattern pattern;
    std::vector<Pattern::Token>* part = &pattern.integer;
    // Commas seen since the last digit of the integer part: grouping when a digit follows,
    // scaling by 1,000 each when the point or the end follows.
    int pendingCommas = 0;
    bool digitSeen = false;
    const auto literal = [&](std::string value) {
        // Joins neighbouring literals into one token.
        if (!part->empty() && part->back().kind == Pattern::Token::Literal) {
            part->back().text += value;
        } else {
            part->push_back({Pattern::Token::Literal, std::move(value)});
        }
    };
    const auto closeCommas = [&] {
        // Commas still pending here had no digit after them, so they scale: "0,K" shows 12000 as
        // 12K.
        if (pendingCommas > 0 && part == &pattern.integer) pattern.scale -= 3 * pendingCommas;
        pendingCommas = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '0':
            case '#':
                // A digit follows the commas, so they ask for grouping, as in "#,##0", and no
                // longer count for scaling.
                if (pendingCommas > 0 && digitSeen && part == &pattern.integer) {
                    pattern.grouped = true;
                }
                pendingCommas = 0;
                digitSeen = true;
                part->push_back({Pattern::Token::Digit, {}, c == '0'});
                break;
            case '.':
                // A second point is ignored.
                if (pattern.hasPoint) break;
                closeCommas();
                pattern.hasPoint = true;
                part = &pattern.fraction;
                break;
            case ',':
                // Commas before the first digit or in the fraction have no effect and are not
                // printed either.
                if (part == &pattern.integer && digitSeen) ++pendingCommas;
                break;
            case '%':
                pattern.scale += 2;
                literal("%");
                break;
            case '\\':
                if (i + 1 >= text.size()) throw FormatError("a number format ends in \"\\\"");
                literal(std::string(1, text[++i]));
                break;
            case '\'':
            case '"': {
                // The text runs to the same quote character, so the other kind may appear inside,
                // and a backslash there is ordinary text.
                const size_t end = text.find(c, i + 1);
                if (end == std::string_view::npos) {
                    throw FormatError("a quoted text in a number format is not closed");
                }
                literal(std::string(text.substr(i + 1, end - i - 1)));
                i = end;
                break;
            }
            default:
                literal(std::string(1, c));
        }
    }
    // Commas at the very end scale as well; after a point there are none pending.
    closeCommas();
    return pattern;
}

// Splits at semicolons outside quotes and escapes, following the same quoting rules as
// ParsePattern so that both agree on where a section ends. The result has at least one entry,
// which Custom relies on, and the views point into `format`.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) {
                throw FormatError("a quoted text in a number format is not closed");
            }
            i = end;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// Chooses a section, rounds the number to the places it offers, then walks its tokens and fills in
// digits.
std::string Custom(const FormatArg& arg, std::string_view format) {
    Decimal number = ToDecimal(arg);
    const std::vector<std::string_view> sections = Sections(format);
    if (sections.size() > 3) throw FormatError("a number format has more than three sections");
    std::string_view section = sections[0];
    bool signInPattern = false;  // the negative section writes its own sign
    // With "0.0;(0.0);none", -2.5 reads (2.5) and 0 reads none. An empty section falls back to the
    // first, and then a negative number gets its minus sign as usual.
    if (number.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        signInPattern = true;
    } else if (number.IsZero() && sections.size() == 3 && !sections[2].empty()) {
        section = sections[2];
    }
    const Pattern pattern = ParsePattern(section);

    number.point += pattern.scale;
    int maxFraction = 0;
    int minFraction = 0;
    for (const auto& token : pattern.fraction) {
        if (token.kind != Pattern::Token::Digit) continue;
        ++maxFraction;
        // The last '0' decides how many places must appear: "0.0#0" demands three, "0.##" none.
        if (token.zero) minFraction = maxFraction;
    }
    number.Round(maxFraction);

    int placeholders = 0;
    int minInteger = 0;
    for (const auto& token : pattern.integer) {
        if (token.kind != Pattern::Token::Digit) continue;
        ++placeholders;
        if (token.zero && minInteger == 0) minInteger = -placeholders;  // marks the first '0'
    }
    // Turns the position of the first '0' into the number of digits from there to the point:
    // "#,##0" has it fourth of four, so 4 - 4 + 1 = 1, while "0##" gives 3. Without a '0' it stays
    // 0, and 0.5 under "#.0" reads .5.
    if (minInteger < 0) minInteger = placeholders + minInteger + 1;

    std::string integer = number.IntegerDigits();
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<size_t>(minInteger) - integer.size(), '0');
    }
    // Has no trailing zeros, so optional places vanish by themselves; the required ones are
    // restored below, making 1.5 under "0.00" read 1.50.
    std::string fraction = number.FractionDigits();
    if (static_cast<int>(fraction.size()) < minFraction) {
        fraction.resize(static_cast<size_t>(minFraction), '0');
    }

    std::string text;
    // The sign precedes everything, literals included: -5 under "$0" is -$5.
    if (number.negative && !number.IsZero() && !signInPattern) text += '-';
    const int length = static_cast<int>(integer.size());
    // Writes one integer digit and the comma that follows it when a multiple of three digits is
    // still to come.
    const auto emit = [&](int index) {
        text += integer[static_cast<size_t>(index)];
        const int fromRight = length - 1 - index;
        if (pattern.grouped && fromRight > 0 && fromRight % 3 == 0) text += ',';
    };
    int seen = 0;
    for (const auto& token : pattern.integer) {
        if (token.kind == Pattern::Token::Literal) {
            text += token.text;
            continue;
        }
        // Aligns digits and placeholders at the right. A negative slot means the number is too
        // short for this placeholder, which then writes nothing. The first placeholder also takes
        // all surplus digits: 12345 under "0-00" has slot 2 there, writes 123 and ends as 123-45.
        const int slot = length - (placeholders - seen);  // digit index of this placeholder
        if (seen == 0) {
            for (int i = 0; i <= slot; ++i) emit(i);
        } else if (slot >= 0) {
            emit(slot);
        }
        ++seen;
    }
    // A pattern such as ".00" has no integer placeholder to carry the digits, so they are written
    // here: 12.5 reads 12.50.
    if (placeholders == 0) {
        for (int i = 0; i < length; ++i) emit(i);
    }
    // The point depends on there being digits behind it: 3 under "0.##" is plain 3.
    if (!fraction.empty()) text += '.';
    size_t next = 0;
    // Literals are written even when the digits have run out. Rounding to maxFraction ensures that
    // there are enough placeholders for the digits.
    for (const auto& token : pattern.fraction) {
        if (token.kind == Pattern::Token::Literal) {
            text += token.text;
        } else if (next < fraction.size()) {
            text += fraction[next++];
        }
    }
    return text;
}

// A single ASCII letter with up to two digits, such as "N0". The limit keeps the precision at 99
// or below; anything longer is read as a custom pattern.
bool IsStandard(std::string_view format) {
    if (format.empty()) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
    }
    return format.size() <= 3;
}

// Negative widths align left, positive ones right. Longer text is returned whole, not cut.
std::string Align(std::string text, int alignment) {
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return alignment < 0 ? text + pad : pad + text;
}

}  // namespace

std::string FormatNumber(const FormatArg& value, std::string_view format) {
    // Text passes through unchanged, whatever format is given.
    if (value.GetKind() == FormatArg::Kind::Text) return std::string(value.Text());
    if (format.empty()) return Standard(value, 'G', 0, false);
    if (IsStandard(format)) {
        int precision = 0;
        if (format.size() > 1)
            std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        return Standard(value, format[0], precision, format.size() > 1);
    }
    return Custom(value, format);
}

std::string FormatTextArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    text.reserve(format.size() + 16 * args.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A closing brace met here lies outside an item, because the loop jumps past the brace
        // that ends one. It must therefore be doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                text += '}';
                ++i;
                continue;
            }
            throw FormatError("a \"}\" without its \"{\" in \"" + std::string(format) + "\"");
        }
        if (c != '{') {
            text += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            text += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the item, so a number format cannot contain one, even in
        // quotes.
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            throw FormatError("a \"{\" without its \"}\" in \"" + std::string(format) + "\"");
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        if (item.find('{') != std::string_view::npos) {
            throw FormatError("a \"{\" inside a format item in \"" + std::string(format) + "\"");
        }
        std::string_view numberFormat;
        // The colon is split off before the comma is looked for, because the format may hold
        // commas itself: in {0:#,##0} the comma is not a width.
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            numberFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view width = item.substr(comma + 1);
            while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
            while (!width.empty() && width.back() == ' ') width.remove_suffix(1);
            const auto [end, error] =
                std::from_chars(width.data(), width.data() + width.size(), alignment);
            // The whole width must be a number, so "5x" is refused; a leading minus is accepted
            // and means left alignment.
            if (width.empty() || error != std::errc() || end != width.data() + width.size()) {
                throw FormatError("a bad width in \"" + std::string(format) + "\"");
            }
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        size_t index = 0;
        // The index is unsigned, so "-1" fails to parse instead of reaching the range check.
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || error != std::errc() || end != item.data() + item.size()) {
            throw FormatError("a bad format item \"{" + std::string(item) + "}\" in \"" +
                              std::string(format) + "\"");
        }
        if (index >= args.size()) {
            throw FormatError("\"" + std::string(format) + "\" asks for argument " +
                              std::to_string(index) + " of " + std::to_string(args.size()));
        }
        // Padding comes after formatting: {0,10:N2} with 1234.5 gives 1,234.50 behind two spaces.
        text += Align(FormatNumber(args[index], numberFormat), alignment);
        // Continues at the closing brace; the loop's increment then steps over it.
        i = close;
    }
    return text;
}

}  // namespace Velkar::Engine
