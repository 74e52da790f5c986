// A challenge stage's battle: its start on the realtime channel, what the finished battle shows
// the star conditions, and the end that judges, stores and shows its stars.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/modes/simulate_requestors.h"
#include "engine/task/task.h"
#include "modes/challenge/challenge_util.h"
#include "records/modes/challenge_battle.h"

namespace Velkar {

class Character;
namespace Simulation {
struct BattleData;
}

class ChallengeSimulateRequestor : public ISimulateBattleRequestor {
public:
    static constexpr std::string_view kTopic = "init-simulate-challenge-battle";

    ChallengeSimulateRequestor(int stage, std::vector<std::string> formation);
    BattleState GetBattleState() const override { return BattleState::Challenge; }
    std::string Topic() const override { return std::string(kTopic); }
    std::string InitDataPayload() const override;
    int EnviromentIndex() const override { return ChallengeUtil::Environment; }
    void OnStartBattleComplete(BattleSocketHandler&) override {}

    SendInitChallengeBattle data;
};

// What the star conditions look at, from the characters of a finished replay and its actions:
// the player's side, the gear its heroes wore, the skills they cast and the time it took.
ChallengeBattle ChallengeBattleOf(const std::vector<std::shared_ptr<Character>>& characters,
                                  const Simulation::BattleData& replay, bool isWin,
                                  float battleLength);
// The gear ids the heroes of a formation (gen ids) wear, from the save.
std::vector<std::string> EquippedIds(const std::vector<std::string>& formation);

// A finished challenge battle as its end step hands it over.
struct ChallengeBattleEnd {
    int stage = 0;
    ChallengeBattle battle;
    std::vector<std::shared_ptr<Character>> characters;
    std::int64_t totalPlayerCp = 0;
    std::int64_t totalEnemyCp = 0;
};

// Judges the stars, stores them with the server, refreshes the stage screen and shows the
// result; answers the result popup's choice (ReturnedData: NO, YES next stage, CHANGE retry).
Engine::Task<int> FinishChallengeBattle(ChallengeBattleEnd end);
// After the battle screens have closed: the next stage shows its detail on the stage screen.
void FollowChallengeAnswer(int answer);

}  // namespace Velkar
