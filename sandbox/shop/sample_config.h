#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

#include "sandbox/core/items.h"

namespace Velkar::Sandbox {

class Server;

/// The rows of one table of the configuration the sandbox serves (empty when it has none).
/// The document is read once and kept while its text stays the same.
const boost::json::array& ConfigRows(const Server& server, std::string_view table);
/// The first row of `table` whose member `key` has the text `value`, or null.
const boost::json::object* ConfigRow(const Server& server, std::string_view table,
                                     std::string_view key, std::string_view value);

}  // namespace Velkar::Sandbox
