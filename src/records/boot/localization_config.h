// The text table: one row per key with the text of every language the client knows.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// One key and its texts; an empty cell is an empty text, not a missing one.
struct LocalizationConfigData {
    std::string key;
    std::string english;
    std::string vietnamese;
    std::string french;
    std::string portuguese;
    std::string spanish;
    std::string thai;
    std::string german;
    std::string japanese;
    std::string simplifiedchinese;
    std::string traditionalchinese;
    std::string korean;
    std::string indonesian;
    std::string russian;
    std::string turkey;
    VELKAR_RECORD(LocalizationConfigData, key, english, vietnamese, french, portuguese, spanish,
                  thai, german, japanese, simplifiedchinese, traditionalchinese, korean, indonesian,
                  russian, turkey)
};

// The whole table, as shipped and as downloaded.
struct LocalizationConfig {
    std::vector<LocalizationConfigData> LocalizationConfigData;
    VELKAR_RECORD(LocalizationConfig, LocalizationConfigData)
};

}  // namespace Velkar
