// One slice of the home screen's lucky spin, as the screen's own slice table lists it.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

struct LuckySpinConfig {
    std::string id;       // a whole number
    std::string rewards;  // item id, "-", amount
    VELKAR_RECORD(LuckySpinConfig, id, rewards)
};

}  // namespace Velkar
