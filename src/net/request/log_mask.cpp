/*
 * Copies a log text from left to right and swaps secret values for the mask on the way, without
 * parsing JSON. MaskSecrets takes each quoted string whole, with StringEnd finding its end, and
 * treats it as a member name when a colon follows; outside strings, a "?" or "&" starts the check
 * of a query parameter. IsSecretName decides in both cases. Nothing is kept between calls.
 */
#include "net/request/log_mask.h"
#include "engine/text/letter_case.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Velkar {

namespace {

// The linked-account ids carry the social sign-in credential (ID token, access token or
// identity signature) that the server checks; the account and device ids together sign a
// device in without one.
constexpr std::array kSecretParts{
    std::string_view{"token"},     std::string_view{"passcode"},   std::string_view{"password"},
    std::string_view{"authcode"},  std::string_view{"receipt"},    std::string_view{"secret"},
    std::string_view{"googleid"},  std::string_view{"facebookid"}, std::string_view{"gamecenterid"},
    std::string_view{"accountid"}, std::string_view{"deviceid"}};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The end of the JSON string that starts at `open` (the quote), one past its closing quote, or
// npos when it does not close.
size_t StringEnd(std::string_view text, size_t open) {
    // A backslash skips the character after it, so an escaped quote does not end the string:
    // "a\"b" starting at 0 ends at 6.
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// A name counts when it contains one of the parts anywhere, so "tokenAccess" matches through
// "token".
bool IsSecretName(std::string_view name) {
    const std::string lower = Engine::ToLowerAscii(name);
    return std::any_of(kSecretParts.begin(), kSecretParts.end(),
                       [&](std::string_view part) { return lower.find(part) != lower.npos; });
}

std::string MaskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const size_t end = StringEnd(text, i);
            if (end == std::string_view::npos) {
                out.append(text.substr(i));
                break;
            }
            out.append(text.substr(i, end - i));
            const std::string_view name = text.substr(i + 1, end - i - 2);
            i = end;
            size_t j = i;
            while (j < text.size() && IsSpace(text[j])) ++j;
            // Without a colon the string was a value, not a name, and is already copied. j only
            // looks ahead: i still stands right behind the name, so the main loop copies the colon
            // and what follows.
            if (j >= text.size() || text[j] != ':' || !IsSecretName(name)) continue;
            ++j;
            while (j < text.size() && IsSpace(text[j])) ++j;
            if (j >= text.size() || text[j] != '"') continue;
            const size_t valueEnd = StringEnd(text, j);
            out.append(text.substr(i, j - i));
            out.push_back('"');
            out.append(kMaskedSecret);
            out.push_back('"');
            // A secret cut off before its closing quote has no known end, so the output stops at
            // the mask and the rest is dropped.
            if (valueEnd == std::string_view::npos) return out;
            i = valueEnd;
            continue;
        }
        if ((c == '?' || c == '&') && i + 1 < text.size()) {
            size_t nameEnd = i + 1;
            while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
            if (nameEnd < text.size() && text[nameEnd] == '=' &&
                IsSecretName(text.substr(i + 1, nameEnd - i - 1))) {
                out.append(text.substr(i, nameEnd + 1 - i));
                out.append(kMaskedSecret);
                // Resumes behind the "=" and skips the value up to its delimiter, which stays for
                // the next round so that a following "&" is checked too: ?token=abc&x=1 becomes
                // ?token=***&x=1.
                i = nameEnd + 1;
                while (i < text.size() && text[i] != '&' && text[i] != '#' && !IsSpace(text[i]) &&
                       text[i] != '"')
                    ++i;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace Velkar
