/*
 * Looks up configuration rows by narrowing step by step: the file's text is hashed, the hash picks
 * a parsed document from a static cache, and the table and row lookups return references into that
 * document.
 */
#include "sandbox/equipment/tables.h"

#include <map>
#include <string>

#include "sandbox/core/content.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

const json::object& ServedConfig(const Server& server) {
    static std::map<std::string, json::object> cache;
    const auto text = server.GetContent().Read("config/ALL_CONFIG.json");
    if (!text) {
        static const json::object none;
        return none;
    }
    const std::string key = ContentHash(*text);
    auto found = cache.find(key);
    // A text that fails to parse, or whose root is no object, is cached as an empty object, so it
    // too is parsed just once and its tables read as empty.
    if (found == cache.end()) {
        auto parsed = ParseJson(*text);
        found =
            cache
                .emplace(key, parsed && parsed->is_object() ? parsed->get_object() : json::object{})
                .first;
    }
    return found->second;
}

const json::array& ServedTable(const Server& server, std::string_view name) {
    static const json::array none;
    const auto* table = ServedConfig(server).if_contains(name);
    return table && table->is_array() ? table->get_array() : none;
}

const json::object* ServedRow(const Server& server, std::string_view table, std::string_view key,
                              std::string_view value) {
    for (const auto& row : ServedTable(server, table))
        if (row.is_object() && TextOf(row.get_object(), key) == value) return &row.get_object();
    return nullptr;
}

}  // namespace Velkar::Sandbox
