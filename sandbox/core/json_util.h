#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Sandbox {

/// Parses `text`; nullopt when it is not one valid JSON document.
std::optional<boost::json::value> ParseJson(std::string_view text);
std::string ToText(const boost::json::value& value);

/// Member readers that forgive a missing member or a number written as text, as clients do.
std::string TextOf(const boost::json::object& object, std::string_view key);
std::int64_t IntOf(const boost::json::object& object, std::string_view key,
                   std::int64_t fallback = 0);
double NumberOf(const boost::json::object& object, std::string_view key, double fallback = 0);
bool BoolOf(const boost::json::object& object, std::string_view key, bool fallback = false);

/// The member as an object, made (or replaced, when it holds something else) on first use.
boost::json::object& ObjectAt(boost::json::object& object, std::string_view key);
boost::json::array& ArrayAt(boost::json::object& object, std::string_view key);

}  // namespace Velkar::Sandbox
