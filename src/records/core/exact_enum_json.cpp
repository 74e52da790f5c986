// Reading of the enumerations that the server names exactly (VELKAR_EXACT_ENUM_JSON).
#include <cmath>
#include <limits>

#include "engine/json/json.h"
#include "engine/values/number.h"
#include "records/core/record_types.h"

namespace Velkar {

namespace {

// Names win over numbers: the text is parsed as a number only once no entry equals it. With
// RarityEquipment, "Epic" and "100" both give 100, while "epic" gives no value.
std::optional<int64_t> ExactNumber(const Engine::EnumTable& names, std::string_view text) {
    for (const auto& entry : names.entries) {
        if (entry.name == text) return entry.value;
    }
    const auto number = Engine::ParseInt32(text);
    if (!number) return std::nullopt;
    return *number;
}

}  // namespace

int64_t ReadExactEnum(const Engine::JsonView& from, const Engine::EnumTable& names) {
    if (from.IsString()) return ExactNumber(names, from.AsString()).value_or(UnknownEnumValue);
    if (from.IsNumber()) {
        const double number = from.AsDouble();
        // Fractions and magnitudes above the int32 maximum are refused before the cast, which
        // would be undefined for a double outside int64_t. So 3.0 reads as 3, and 2.5 as -1.
        const bool whole = std::isfinite(number) && std::floor(number) == number &&
                           std::fabs(number) <= std::numeric_limits<int32_t>::max();
        return whole ? static_cast<int64_t>(number) : UnknownEnumValue;
    }
    return UnknownEnumValue;
}

void WriteEnumNumber(Engine::JsonOut& to, int64_t value) {
    to.Int(value);
}

}  // namespace Velkar
