#include "sandbox/shop/sample_config.h"

#include <memory>
#include <mutex>

#include "sandbox/core/content.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Parsed once per version of the file; the content holds it while the file stays as it is.
const json::object& Document(const Server& server) {
    return *server.GetContent().Object("config/ALL_CONFIG.json");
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
