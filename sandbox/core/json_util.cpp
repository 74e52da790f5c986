#include "sandbox/core/json_util.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <charconv>

namespace Velkar::Sandbox {

namespace json = boost::json;

std::optional<json::value> ParseJson(std::string_view text) {
    json::error_code error;
    json::parse_options options;
    options.max_depth = 64;
    json::value value = json::parse(text, error, {}, options);
    if (error) return std::nullopt;
    return value;
}

std::string ToText(const json::value& value) {
    return json::serialize(value);
}

std::string TextOf(const json::object& object, std::string_view key) {
    const json::value* member = object.if_contains(key);
    if (member == nullptr) return {};
    if (member->is_string()) return std::string(member->get_string());
    if (member->is_int64()) return std::to_string(member->get_int64());
    if (member->is_uint64()) return std::to_string(member->get_uint64());
    if (member->is_double()) return json::serialize(*member);
    if (member->is_bool()) return member->get_bool() ? "true" : "false";
    return {};
}

std::int64_t IntOf(const json::object& object, std::string_view key, std::int64_t fallback) {
    const json::value* member = object.if_contains(key);
    if (member == nullptr) return fallback;
    if (member->is_int64()) return member->get_int64();
    if (member->is_uint64()) return static_cast<std::int64_t>(member->get_uint64());
    if (member->is_double()) return static_cast<std::int64_t>(member->get_double());
    if (member->is_string()) {
        const auto& text = member->get_string();
        std::int64_t out = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (error == std::errc{} && end == text.data() + text.size()) return out;
    }
    return fallback;
}

double NumberOf(const json::object& object, std::string_view key, double fallback) {
    const json::value* member = object.if_contains(key);
    if (member == nullptr) return fallback;
    if (member->is_number()) return member->to_number<double>();
    if (member->is_string()) {
        const auto& text = member->get_string();
        double out = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (error == std::errc{} && end == text.data() + text.size()) return out;
    }
    return fallback;
}

bool BoolOf(const json::object& object, std::string_view key, bool fallback) {
    const json::value* member = object.if_contains(key);
    if (member == nullptr) return fallback;
    if (member->is_bool()) return member->get_bool();
    if (member->is_string()) return member->get_string() == "true";
    if (member->is_number()) return member->to_number<double>() != 0;
    return fallback;
}

json::object& ObjectAt(json::object& object, std::string_view key) {
    json::value& member = object[key];
    if (!member.is_object()) member = json::object{};
    return member.get_object();
}

json::array& ArrayAt(json::object& object, std::string_view key) {
    json::value& member = object[key];
    if (!member.is_array()) member = json::array{};
    return member.get_array();
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace Velkar::Sandbox
