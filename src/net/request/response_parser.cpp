#include "net/request/response_parser.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Velkar {

using Engine::LogChannel;

namespace {
// The unreadable values of one answer that are logged one by one; the rest are counted.
constexpr size_t kLoggedValues = 10;
}  // namespace

ResponseParser::Body ResponseParser::Classify(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    const std::string_view trimmed = text.substr(first, last - first);
    if (trimmed == "null") return Body::Null;
    if (trimmed.empty() || trimmed.front() != '{')
        throw Engine::JsonError("the answer is not a JSON object", {}, first);
    return Body::Object;
}

Engine::ReadOptions ResponseParser::GetResponseDeserializeSettings(
    std::vector<Engine::JsonError>& errors) {
    Engine::ReadOptions options;
    options.collect = &errors;
    return options;
}

void ResponseParser::LogUnreadValues(const std::vector<Engine::JsonError>& errors,
                                     std::string_view typeName) {
    // A hostile answer may hold a million mistyped values: the first few are told one by one,
    // the rest in one line.
    const size_t logged = std::min(errors.size(), kLoggedValues);
    for (size_t i = 0; i < logged; ++i) {
        LogError(LogChannel::Requests, "error parsing data = {}, type = {}, name = {}",
                 errors[i].Message(), typeName, errors[i].Path());
    }
    if (errors.size() > logged) {
        LogError(LogChannel::Requests, "error parsing data: {} more unreadable values, type = {}",
                 errors.size() - logged, typeName);
    }
}

}  // namespace Velkar
