#include "net/request/response_parser.h"

#include "engine/log/log.h"

namespace Velkar {

using Engine::LogChannel;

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
    for (const Engine::JsonError& error : errors) {
        LogError(LogChannel::Requests, "error parsing data = {}, type = {}, name = {}",
                 error.Message(), typeName, error.Path());
    }
}

}  // namespace Velkar
