// Requests and answers of the point passes sold as shop tabs (regal and twisted bounty).
#pragma once

#include <vector>

#include "records/net/base_response.h"
#include "records/shop/store_wire.h"

namespace Velkar {

// The reward row to claim.
struct ClaimBattlePassShopRequest {
    int id = 0;
    VELKAR_RECORD(ClaimBattlePassShopRequest, id)
};

// Both claimed lists after a claim.
struct ClaimBattlePassShopResponse : BaseResponse {
    std::vector<int> freeClaimed;
    std::vector<int> premiumClaimed;
    VELKAR_RECORD_DERIVED(ClaimBattlePassShopResponse, BaseResponse, freeClaimed, premiumClaimed)
};

// The twisted bounty answers its claim with the whole pass record as well.
struct TwistedBountyClaimBattlePassShopResponse : ClaimBattlePassShopResponse {
    Ref<ShopBattlePassResponse> twistedBounty;
    VELKAR_RECORD_DERIVED(TwistedBountyClaimBattlePassShopResponse, ClaimBattlePassShopResponse,
                          twistedBounty)
};

struct ChangeSetNumberBattlePassShopRequest {
    int setNumber = 0;
    VELKAR_RECORD(ChangeSetNumberBattlePassShopRequest, setNumber)
};

// The set now chosen.
struct ChangeSetNumberBattlePassShopResponse : BaseResponse {
    int setNumber = 0;
    VELKAR_RECORD_DERIVED(ChangeSetNumberBattlePassShopResponse, BaseResponse, setNumber)
};

}  // namespace Velkar
