// Requests and answers of the idle-chest event; those of the free-reward ads and the ad team
// buff are in records/boot/ads_records.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/boot/ads_records.h"
#include "records/net/base_response.h"

namespace Velkar {

// The reward multiplier of a running idle-chest event.
struct IdleRewardEventConfig {
    int multiple = 0;
    VELKAR_RECORD(IdleRewardEventConfig, multiple)
};

struct IdleChestEventRespone : BaseResponse {
    std::vector<Ref<::Velkar::IdleRewardEventConfig>> IdleRewardEventConfig;
    VELKAR_RECORD_DERIVED(IdleChestEventRespone, BaseResponse, IdleRewardEventConfig)
};

}  // namespace Velkar
