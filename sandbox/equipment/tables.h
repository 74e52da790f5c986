// The configuration tables the sandbox serves, read by the equipment and item routes.
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string_view>

namespace Velkar::Sandbox {

class Server;

// The configuration document, parsed once per file version; empty when it is missing.
const boost::json::object& ServedConfig(const Server& server);
// A table of rows; empty when the configuration lacks it.
const boost::json::array& ServedTable(const Server& server, std::string_view name);
// The first row whose `key` member reads `value`, or null.
const boost::json::object* ServedRow(const Server& server, std::string_view table,
                                     std::string_view key, std::string_view value);

}  // namespace Velkar::Sandbox
