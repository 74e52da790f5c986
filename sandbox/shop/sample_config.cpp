#include "sandbox/shop/sample_config.h"

#include <memory>
#include <mutex>

#include "sandbox/core/content.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

struct CachedConfig {
    std::string hash;
    json::object document;
};

const json::object& Document(const Server& server) {
    static std::mutex guard;
    static CachedConfig cached;
    static const json::object empty;
    const auto text = server.GetContent().Read("config/ALL_CONFIG.json");
    if (!text) return empty;
    const std::string hash = ContentHash(*text);
    const std::lock_guard lock(guard);
    if (cached.hash != hash) {
        const auto parsed = ParseJson(*text);
        cached.document = parsed && parsed->is_object() ? parsed->as_object() : json::object();
        cached.hash = hash;
    }
    return cached.document;
}

}  // namespace

const json::array& ConfigRows(const Server& server, std::string_view table) {
    static const json::array none;
    const json::object& document = Document(server);
    const auto found = document.find(table);
    if (found == document.end() || !found->value().is_array()) return none;
    return found->value().as_array();
}

const json::object* ConfigRow(const Server& server, std::string_view table, std::string_view key,
                              std::string_view value) {
    for (const json::value& row : ConfigRows(server, table)) {
        if (row.is_object() && TextOf(row.as_object(), key) == value) return &row.as_object();
    }
    return nullptr;
}

}  // namespace Velkar::Sandbox
