// Reading the server's configuration document into the configuration record.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // This reader takes a table the document leaves out as empty: it serves documents that hold
    // only the tables they are about (samples, tests).
    static std::shared_ptr<ConfigAll> DeserializeConfigAll(std::string_view document);
    // Reads the server's whole configuration document over `config` with the cell rules, and
    // answers the tables it gives (members that are not null), for Prepare. Throws
    // Engine::JsonError when the document does not read.
    static std::vector<std::string> ReadWholeDocument(std::string_view document, ConfigAll& config);
    // The steps after reading a document into `config`: the built-in rarity colours before the
    // document's rows (a rarity given again spoils the document), then the id indexes. Throws
    // ConfigError like DeserializeConfigAll. Given the tables a whole document gave, it also
    // refuses one that lacks a table it may not leave out; it answers the optional tables it lacks,
    // whose index stays absent.
    static std::vector<std::string> Prepare(
        ConfigAll& config, const std::vector<std::string>* documentTables = nullptr);
    // The client's built-in document (the tutorial script), read with the same cell rules and
    // indexed. Throws ConfigError or Engine::JsonError like DeserializeConfigAll.
    static LocalConfigAll DeserializeLocalConfigAll(std::string_view document);
};

}  // namespace Velkar
