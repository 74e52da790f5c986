// Configuration row that picks the battle scenery of a campaign area.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// `environmentId` joins the scenery id, the colour group index and the spawn type with "-".
struct EnvironmentConfig {
    int area = 0;
    std::string environmentId;
    VELKAR_RECORD(EnvironmentConfig, area, environmentId)
};

}  // namespace Velkar
