/*
 * Decides whether typed names, intros and e-mail addresses are acceptable, answering with a plain
 * yes or no. Names and intros share CheckName and differ in their bounds and in whether a wrong
 * character is logged. Guild bounds and banned words come from the configuration at each call,
 * while the e-mail pattern is compiled once and shared. The banned word test is separate: the name
 * checks do not call it.
 */
#include "core/text/validation.h"

#include <algorithm>
#include <memory>

// Must stand before the include, as it selects the 8-bit functions of PCRE2.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/guild/guild_config.h"
#include "records/social/social_config.h"

namespace Velkar::Utilities {

namespace {

bool AllowedInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

bool MatchesNamePattern(std::string_view text) {
    return std::all_of(text.begin(), text.end(), AllowedInName);
}

// Empty, out of bounds, a space at either end, then the pattern, in that order.
bool CheckName(std::string_view text, size_t minLength, size_t maxLength, bool logPattern) {
    if (text.empty()) return false;
    const size_t length = Utf16Length(text);
    if (length < minLength || length > maxLength) return false;
    // Relies on the empty test above, since front and back need a character. Spaces inside the
    // text pass, also several in a row.
    if (text.front() == ' ' || text.back() == ' ') return false;
    if (!MatchesNamePattern(text)) {
        if (logPattern) Engine::LogError(Engine::LogChannel::General, "Not match format");
        return false;
    }
    return true;
}

// The address pattern; the local part must not be empty, so "@ab.cd" is no address.
constexpr std::string_view emailPattern =
    R"(^(?!\.)("([^"\r\\]|\\["\r\\])*"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\.)\.)+)(?<!\.))"
    R"(@[a-z0-9][\w\.-]*[a-z0-9]\.[a-z][a-z\.]*[a-z]$)";

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

// Compiled once; matched without regard to letter case.
const pcre2_code* CreateValidEmailRegex() {
    static const std::unique_ptr<pcre2_code, CodeFree> code = [] {
        int error = 0;
        PCRE2_SIZE offset = 0;
        return std::unique_ptr<pcre2_code, CodeFree>(
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(emailPattern.data()), emailPattern.size(),
                          PCRE2_CASELESS, &error, &offset, nullptr));
    }();
    return code.get();
}

}  // namespace

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (const unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // A lead byte from 0xF0 starts a four-byte character, which takes a surrogate pair in
        // UTF-16. So a two-byte letter counts 1 and an emoji of four bytes counts 2.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

bool IsProfileNameValid(std::string_view profileName) {
    return CheckName(profileName, PROFILE_NAME_MIN_LENGTH, PROFILE_NAME_MAX_LENGTH, true);
}

bool IsGuildNameValid(std::string_view guildName) {
    const auto& constant = GameData::Config().GuildConstant;
    // Without the guild constants the table's own defaults hold.
    constexpr int kDefaultMinGuildName = 6;
    constexpr int kDefaultMaxGuildName = 20;
    const int minLength = constant ? constant->minNameLength : kDefaultMinGuildName;
    const int maxLength = constant ? constant->maxNameLength : kDefaultMaxGuildName;
    // Negative bounds become 0 before the cast, which would otherwise turn them into huge sizes.
    // Even with a minimum of 0 an empty name is rejected.
    return CheckName(guildName, static_cast<size_t>(std::max(minLength, 0)),
                     static_cast<size_t>(std::max(maxLength, 0)), true);
}

bool IsProfileIntroValid(std::string_view intro) {
    return CheckName(intro, 1, PROFILE_INTRO_MAX_LENTH, false);
}

bool ContainBanWords(std::string_view sentence) {
    const auto& words = GameData::Config().BanWords;
    size_t start = 0;
    while (start <= sentence.size()) {
        // With no further space, `find` gives npos and the end is clamped to the text size;
        // `start` then becomes size + 1 and ends the loop.
        const size_t end = std::min(sentence.find(' ', start), sentence.size());
        const std::string_view word = sentence.substr(start, end - start);
        for (const auto& row : words) {
            if (row && row->word == word) return true;
        }
        start = end + 1;
    }
    return false;
}

bool CheckMail(std::string_view email) {
    const pcre2_code* code = CreateValidEmailRegex();
    // If the pattern failed to compile, no address is accepted.
    if (!code) return false;
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    const int result = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(email.data()), email.size(),
                                   0, 0, match, nullptr);
    pcre2_match_data_free(match);
    // A match gives a count of groups; no match and matching errors are both negative and count as
    // no address.
    return result >= 0;
}

}  // namespace Velkar::Utilities
