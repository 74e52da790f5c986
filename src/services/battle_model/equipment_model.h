// The equipment stat text of the configuration ("Attack-12;Hp-300"): which stat a piece raises
// and by how much.
#pragma once

#include <string_view>

#include "engine/values/ordered_map.h"
#include "records/equipment/equipment_enums.h"

namespace Velkar {

struct EquipmentModel {
    // Entries split at ";" or a blank, each a stat name spelled exactly and a float split at "-"
    // or a blank; empty text gives an empty map. A stat named twice, a name outside the stat
    // kinds or a value that is not a number is an error of the text (std::invalid_argument).
    static Engine::OrderedMap<EquipmentStatType, float> ParseListStringToDictObject(
        std::string_view text);
};

}  // namespace Velkar
