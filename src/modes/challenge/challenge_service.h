// The challenge mode's requests: the stars of a won battle and the claim of every milestone the
// star total has reached.
#pragma once

#include <optional>
#include <string>

#include "engine/task/task.h"
#include "records/modes/modes_save.h"

namespace Velkar {

class ChallengeService {
public:
    // The stage as the server keeps it after this result, none after a refusal (shown).
    static Engine::Task<std::optional<ChallengeStage>> ReportResult(int stage,
                                                                    std::string challengeId,
                                                                    int starFlags);
    // True once the claimed milestones are marked, the items added and shown.
    static Engine::Task<bool> ClaimRewards();
};

}  // namespace Velkar
