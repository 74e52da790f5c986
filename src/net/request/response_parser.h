// Reading of server answers into response records.
#pragma once

#include <string_view>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

// Reads server answers. The members whose server shape differs from the client's (lists kept
// as maps, heroes kept as cards) are read by the record converters wherever they appear; a
// value that does not read is logged and stays absent while the rest of the answer is read.
class ResponseParser {
public:
    enum class Body { Null, Object };

    // Whether `text` is the JSON null or an object; throws JsonError for anything else (an
    // answer of the wrong shape), so that it is never taken for an empty success.
    static Body Classify(std::string_view text);

    // The reading options of an answer: member errors are gathered into `errors`.
    static Engine::ReadOptions GetResponseDeserializeSettings(
        std::vector<Engine::JsonError>& errors);

    // Writes one error log line per value that did not read.
    static void LogUnreadValues(const std::vector<Engine::JsonError>& errors,
                                std::string_view typeName);

    // Reads an answer into `value`, which is patched: callers pass a fresh record. False for
    // the JSON null (nothing was read); throws JsonError for a text that is no JSON object.
    template <class T>
    static bool Read(std::string_view text, T& value) {
        if (Classify(text) == Body::Null) return false;
        std::vector<Engine::JsonError> errors;
        Engine::ReadJson(text, value, GetResponseDeserializeSettings(errors));
        if (!errors.empty()) LogUnreadValues(errors, Engine::RecordTypeOf<T>().name);
        return true;
    }
};

}  // namespace Velkar
