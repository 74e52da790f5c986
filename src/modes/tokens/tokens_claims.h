// What every tokens-hunter claim and exchange does with the server's answer: the record it
// reads, its reload, the reward taken into the save and shown, and a refusal told.
#pragma once

#include "engine/task/task.h"
#include "records/net/base_response.h"

namespace Velkar {

struct TokensHunterData;

// The record of the current service; null before the first start-up.
const TokensHunterData* TokensRecord();
// Fetches the record again; a failure shows the error box and keeps the old one.
Engine::Task<> ReloadTokensRecord();
// Merges the answer into the save and logs what it earned.
void KeepTokensReward(const BaseResponse& answer);
// Shows the answer's rewards in the reward popup, once it has opened.
Engine::Task<> ShowTokensReward(BaseResponse answer);
// Both of the above: the reward is kept, then shown.
Engine::Task<> TakeTokensReward(BaseResponse answer);
// The common error box, with the error code in place of the HTTP status.
Engine::Task<> ShowTokensRefusal(BaseResponse answer);

}  // namespace Velkar
