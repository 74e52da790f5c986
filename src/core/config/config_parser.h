// Reading the server's configuration document into the configuration record.
#pragma once

#include <memory>
#include <string_view>

namespace Velkar {

struct ConfigAll;
struct LocalConfigAll;

// Reads configuration documents: every cell through its compact-text reader, one bad cell of a
// lenient kind logged and read empty, then the id indexes built.
class ConfigParser {
public:
    // The configuration of `document`, prepared. Throws ConfigError or Engine::JsonError when
    // the document cannot be used as a whole (not JSON, null, a strict cell that does not read,
    // a repeated id); the caller keeps its previous configuration then.
    static std::shared_ptr<ConfigAll> DeserializeConfigAll(std::string_view document);
    // The steps after reading a document into `config`: the built-in rarity colours under the
    // document's rows, then the id indexes. Throws ConfigError like DeserializeConfigAll.
    static void Prepare(ConfigAll& config);
    // The client's built-in document (the tutorial script), read with the same cell rules and
    // indexed. Throws ConfigError or Engine::JsonError like DeserializeConfigAll.
    static LocalConfigAll DeserializeLocalConfigAll(std::string_view document);
};

}  // namespace Velkar
