#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

/// ASCII lower case, for names and e-mails that compare without regard to case.
std::string LowerAscii(std::string_view text);

/// Sorts keeping the order of equal elements, for the short lists of answers (boards, teams).
template <class Range, class Less>
void StableSort(Range& range, Less less) {
    for (auto i = range.begin(); i != range.end(); ++i) {
        for (auto j = i; j != range.begin() && less(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
    }
}

}  // namespace Velkar::Sandbox
