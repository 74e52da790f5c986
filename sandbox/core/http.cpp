/*
 * Splits a request target into path and query, looks up headers and decodes query values. Path and
 * Query return views into the request's target, so they must not outlive it or a change to it.
 */
#include "sandbox/core/http.h"

#include <cctype>

namespace Velkar::Sandbox {

std::string_view HttpRequest::Path() const {
    const std::string_view all = target;
    return all.substr(0, all.find('?'));
}

std::string_view HttpRequest::Query() const {
    const std::string_view all = target;
    const auto mark = all.find('?');
    return mark == std::string_view::npos ? std::string_view{} : all.substr(mark + 1);
}

std::string HttpRequest::Header(std::string_view name) const {
    std::string lower(name);
    // Lowering the name makes the lookup ignore case, provided the stored keys are lower case.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = headers.find(lower);
    return it == headers.end() ? std::string{} : it->second;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // An incomplete or non-hex escape is kept as written: "%4" stays "%4", while "a%2Fb+c"
            // becomes "a/b c".
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string QueryParam(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        // Names are compared undecoded and the first match wins. Decoding after the split keeps an
        // encoded ampersand inside its value: "b=x%26y" gives "x&y".
        if (pair.substr(0, eq) == name) {
            return eq == std::string_view::npos ? std::string{}
                                                : PercentDecode(pair.substr(eq + 1));
        }
        // Without this exit, npos + 1 would wrap to 0 and the loop would never end.
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

}  // namespace Velkar::Sandbox
