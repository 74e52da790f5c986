/*
 * Turns marked-up text into spans of uniform look with one pass over the characters. Literal text
 * gathers in a buffer while tags change a state of nested colours, sizes, alignments and a bold
 * depth. The buffer has to be flushed into a span before the state changes, because a span takes
 * its look from the state at the moment of flushing. Colour names come from a process-wide table
 * that registration can extend, so names must be registered before the texts using them are
 * parsed.
 */
#include "engine/text/rich_text.h"
#include "engine/text/letter_case.h"

#include <cctype>
#include <charconv>

namespace Velkar::Engine {
namespace {

// Built on the first call, so registration works even during the start-up of other static objects.
// Names are kept in lower case, because lookups lower their input and then compare exactly.
std::vector<std::pair<std::string, glm::vec4>>& ColourNames() {
    static std::vector<std::pair<std::string, glm::vec4>> names = {
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0.25f, 0.25f, 1}},
        {"green", {0.3f, 0.9f, 0.35f, 1}},
        {"blue", {0.35f, 0.6f, 1, 1}},
        {"yellow", {1, 0.92f, 0.3f, 1}},
        {"orange", {1, 0.6f, 0.15f, 1}},
        {"purple", {0.75f, 0.45f, 1, 1}},
        {"grey", {0.62f, 0.65f, 0.7f, 1}},
        {"gray", {0.62f, 0.65f, 0.7f, 1}},
        {"cyan", {0.3f, 0.9f, 1, 1}},
        {"magenta", {1, 0.35f, 0.85f, 1}},
        {"gold", {1, 0.8f, 0.25f, 1}},
        {"lime", {0.7f, 1, 0.3f, 1}},
        {"brown", {0.65f, 0.42f, 0.25f, 1}},
    };
    return names;
}

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<HorizontalAlign> ParseAlign(std::string_view value) {
    const std::string lower = Engine::ToLowerAscii(value);
    if (lower == "left") return HorizontalAlign::Left;
    if (lower == "center" || lower == "centre" || lower == "middle") {
        return HorizontalAlign::Centre;
    }
    if (lower == "right") return HorizontalAlign::Right;
    return std::nullopt;
}

// Accepts a number above 0 and up to 1000 that fills the whole value: "12.5" passes, while "12px",
// "+5", "0" and an empty value give nullopt. The negated comparison also turns away NaN.
std::optional<float> ParseNumber(std::string_view value) {
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0) ||
        number > 1000) {
        return std::nullopt;
    }
    return number;
}

// Strips matching quotes some translators put around values: <color="#fff">.
std::string_view Unquote(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// One size tag; the parser sets exactly one of the two fields before storing it.
struct SizeValue {
    std::optional<float> absolute;
    std::optional<float> factor;
};

// The look in force while parsing. The back of each list is the innermost open tag, and popping it
// brings back the enclosing value; an empty list leaves the span's field unset. Bold has no value
// to restore, so a depth count is enough.
struct State {
    std::vector<glm::vec4> colours;
    int bold = 0;
    std::vector<SizeValue> sizes;
    std::vector<HorizontalAlign> aligns;
};

}  // namespace

std::optional<glm::vec4> ParseColour(std::string_view value) {
    value = Unquote(value);
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        std::vector<int> nibbles;
        for (const char c : digits) {
            const auto nibble = Hex(c);
            if (!nibble) return std::nullopt;
            nibbles.push_back(*nibble);
        }
        glm::vec4 colour{0, 0, 0, 1};
        if (nibbles.size() == 3 || nibbles.size() == 4) {
            // Multiplying by 17 repeats the hex digit: f becomes 255, and 8 becomes 136, the same
            // as "88". With three digits alpha keeps its initial 1.
            for (size_t i = 0; i < nibbles.size(); ++i) colour[i] = nibbles[i] * 17 / 255.0f;
            return colour;
        }
        if (nibbles.size() == 6 || nibbles.size() == 8) {
            for (size_t i = 0; i < nibbles.size() / 2; ++i) {
                // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502. Six digits
                // leave alpha at 1.
                colour[i] = (nibbles[i * 2] * 16 + nibbles[i * 2 + 1]) / 255.0f;
            }
            return colour;
        }
        return std::nullopt;
    }
    const std::string lower = Engine::ToLowerAscii(value);
    for (const auto& [name, colour] : ColourNames()) {
        if (name == lower) return colour;
    }
    return std::nullopt;
}

// A known name is overwritten in place, so the table holds no duplicates. Spans parsed earlier
// keep the old colour, as they store the value and not the name.
void RegisterColourName(std::string_view name, glm::vec4 colour) {
    const std::string lower = Engine::ToLowerAscii(name);
    for (auto& [known, value] : ColourNames()) {
        if (known == lower) {
            value = colour;
            return;
        }
    }
    ColourNames().emplace_back(lower, colour);
}

std::vector<TextSpan> PlainText(std::string_view text) {
    if (text.empty()) return {};
    return {TextSpan{.text = std::string(text)}};
}

std::vector<TextSpan> ParseRichText(std::string_view text) {
    std::vector<TextSpan> spans;
    State state;
    std::string pending;
    // Closes the pending text into a span with the current look, or extends the last span if the
    // look is equal. In "a</b>b" the stray tag flushes "a", then "b" joins it as "ab".
    const auto flush = [&] {
        if (pending.empty()) return;
        TextSpan span;
        span.text = std::move(pending);
        // A moved-from string has an unspecified value, so it is cleared before more text is
        // gathered.
        pending.clear();
        if (!state.colours.empty()) span.colour = state.colours.back();
        span.bold = state.bold > 0;
        if (!state.sizes.empty()) {
            span.size = state.sizes.back().absolute;
            span.sizeFactor = state.sizes.back().factor;
        }
        if (!state.aligns.empty()) span.align = state.aligns.back();
        // A tag that changed nothing (a stray close, a repeated colour) does not split text.
        if (!spans.empty()) {
            TextSpan& last = spans.back();
            if (last.colour == span.colour && last.bold == span.bold && last.size == span.size &&
                last.sizeFactor == span.sizeFactor && last.align == span.align) {
                last.text += span.text;
                return;
            }
        }
        spans.push_back(std::move(span));
    };

    size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '<') {
            const size_t next = text.find('<', at);
            const size_t end = next == std::string_view::npos ? text.size() : next;
            pending.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        const size_t close = text.find('>', at);
        const size_t nextOpen = text.find('<', at + 1);
        // A "<" with no ">" before the next "<" is plain text. Only that one character is taken,
        // so in "1 < 2 <b>x" the later tag is still recognised.
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            pending.push_back('<');
            ++at;
            continue;
        }
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        const bool closing = tag.starts_with('/');
        const std::string_view body = closing ? tag.substr(1) : tag;
        const size_t equals = body.find('=');
        // Without "=" the position is npos, and substr then takes the whole body as the name.
        const std::string name = Engine::ToLowerAscii(body.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);

        // Each branch either changes the state (the tag is consumed) or leaves it as text.
        bool consumed = false;
        if (closing) {
            // A closing tag with a value, such as "</color=red>", is not consumed and stays as
            // text.
            if (value.empty()) {
                consumed = name == "color" || name == "b" || name == "size" || name == "align" ||
                           name == "material";
                if (consumed) {
                    flush();
                    // Popping must follow the flush, and the emptiness checks let a stray close
                    // pass without touching an empty list.
                    if (name == "color" && !state.colours.empty()) state.colours.pop_back();
                    if (name == "b" && state.bold > 0) --state.bold;
                    if (name == "size" && !state.sizes.empty()) state.sizes.pop_back();
                    if (name == "align" && !state.aligns.empty()) state.aligns.pop_back();
                }
            }
        } else if (name == "b" && equals == std::string_view::npos) {
            flush();
            ++state.bold;
            consumed = true;
        } else if (name == "color" || name == "colour") {
            if (const auto colour = ParseColour(value)) {
                flush();
                state.colours.push_back(*colour);
                consumed = true;
            }
        } else if (name == "size") {
            const std::string_view number = Unquote(value);
            SizeValue size;
            // "150%" gives a factor of 1.5 and "24" an absolute size of 24. A bare "%" leaves an
            // empty number, which fails to parse, so the tag remains text.
            if (number.ends_with('%')) {
                if (const auto percent = ParseNumber(number.substr(0, number.size() - 1))) {
                    size.factor = *percent / 100.0f;
                }
            } else {
                size.absolute = ParseNumber(number);
            }
            if (size.absolute || size.factor) {
                // The innermost size replaces the outer one outright: 50% inside 200% yields a
                // factor of 0.5, not 1.
                flush();
                state.sizes.push_back(size);
                consumed = true;
            }
        } else if (name == "material" && !Unquote(value).empty()) {
            // A text material names a font look; the label's own style draws every span.
            consumed = true;
        } else if (name == "align") {
            if (const auto align = ParseAlign(Unquote(value))) {
                flush();
                state.aligns.push_back(*align);
                consumed = true;
            }
        }
        // Copies the tag from "<" through ">" exactly as typed, with its original letter case and
        // quotes.
        if (!consumed) pending.append(text.substr(at, close - at + 1));
        at = close + 1;
    }
    // Emits the text after the last flush, with the look of tags still open.
    flush();
    return spans;
}

}  // namespace Velkar::Engine
