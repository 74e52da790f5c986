/*
 * Turns a finished challenge battle into stars and a result, and builds the request that starts
 * one. ChallengeBattleOf collects the facts from the characters and the replay;
 * FinishChallengeBattle judges them, reports a win, refreshes the stage screen and waits for the
 * popup's answer; FollowChallengeAnswer moves to the next stage. The current stage and the
 * formations are shared state in ChallengeUtil, so the gear is read for whichever stage is current
 * when ChallengeBattleOf runs.
 */
#include "modes/challenge/challenge_battle.h"

#include <algorithm>
#include <set>

#include "battle/logic/character.h"
#include "battle/modes/battle_result_data.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/protocol/battle_messages.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/ui/controls/scroll_view.h"
#include "modes/challenge/challenge_result_popup.h"
#include "modes/challenge/challenge_scene.h"
#include "modes/challenge/challenge_service.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_model.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

constexpr float kMsPerSecond = 1000;

}  // namespace

ChallengeSimulateRequestor::ChallengeSimulateRequestor(int stage,
                                                       std::vector<std::string> formation) {
    data.stageId = stage;
    if (const ChallengeDetaiData* detail = ChallengeUtil::StageGet(stage))
        data.challengeId = detail->ChallengeId;
    data.formation = std::move(formation);
}

std::string ChallengeSimulateRequestor::InitDataPayload() const {
    return Engine::ToJson(data);
}

// Follows two links in the save: a formation's gen id finds the hero card, and each piece id on
// that card finds the owned piece, whose `equipmentId` is returned. Heroes or pieces not found are
// skipped, and gear worn by two heroes is listed twice.
std::vector<std::string> EquippedIds(const std::vector<std::string>& formation) {
    std::vector<std::string> ids;
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return ids;
    for (const std::string& genId : formation) {
        const auto* hero = save->inventory->characterCards.Find(genId);
        if (!hero || !*hero) continue;
        for (const std::string& pieceId : (*hero)->equipments) {
            const auto* piece = save->inventory->equipmentCards.Find(pieceId);
            if (piece && *piece) ids.push_back((*piece)->equipmentId);
        }
    }
    return ids;
}

ChallengeBattle ChallengeBattleOf(const std::vector<std::shared_ptr<Character>>& characters,
                                  const Simulation::BattleData& replay, bool isWin,
                                  float battleLength) {
    ChallengeBattle battle;
    battle.isWin = isWin;
    battle.battleSeconds = battleLength;
    std::set<std::string> side;
    for (const auto& character : characters) {
        if (!character || character->MyTeam.TeamId != IdTeam::Player) continue;
        // The ids of the player's side are kept so that the replay loop can tell its skill casts
        // from the enemy's.
        side.insert(character->Id());
        battle.side.push_back({.heroId = character->Model.IdInConfig,
                               .race = character->Model.Race,
                               .customSkin = character->Model.UseCustomSkin(),
                               .died = character->IsDied()});
    }
    // The replay's last action is the battle's end.
    float used = 0;
    // Taking the maximum over all entries, whichever side acts, means the replay need not be
    // sorted. Times are in milliseconds: a last action at 42500 is 42.5 seconds, which leaves 47.5
    // of a 90 second battle.
    for (const auto& entry : replay.heroActions.actionTimes) {
        used = std::max(used, static_cast<float>(entry.time) / kMsPerSecond);
        if (entry.action.CharacterAction == ActionCharacter::PlaySkill &&
            side.contains(entry.action.CharacterActionId))
            ++battle.activeSkillsPlayed;
    }
    // The clamp matters when the length is shorter than the replay, for instance 0 for want of a
    // configuration.
    battle.timeLeftSeconds = std::max(0.0F, battleLength - used);
    battle.equippedIds = EquippedIds(ChallengeUtil::FormationGet(ChallengeUtil::CurrentStage));
    return battle;
}

Engine::Task<int> FinishChallengeBattle(ChallengeBattleEnd end) {
    ChallengeUtil::Init();
    // The stages are initialised first because the judging works on them. Without a judgement no
    // popup opens and the answer is NO.
    const std::optional<ChallengeDetaiData> judged =
        ChallengeUtil::BattleResult(end.stage, end.battle);
    if (!judged) co_return ReturnedData::NO;
    // A won battle reports its stars; the server keeps the best of every battle.
    if (end.battle.isWin) {
        const std::optional<ChallengeStage> stored = co_await ChallengeService::ReportResult(
            judged->Stage, judged->ChallengeId, judged->StarFlags());
        // If the report brings no stage back, the local one stays as it is and the result is still
        // shown.
        if (stored) ChallengeUtil::StageUpdate(*stored);
    }
    ChallengeScene::StageRefresh(true);
    // The stage is looked up again after the update, so the popup shows the stage as it is now
    // held and not the `judged` copy.
    const ChallengeDetaiData* stage = ChallengeUtil::StageGet(end.stage);
    if (!stage) co_return ReturnedData::NO;
    auto data = std::make_shared<ChallengeResultData>();
    data->IsWin = end.battle.isWin;
    data->Challenge = *stage;
    data->ListAllCharacter = std::move(end.characters);
    data->TotalPlayerCp = end.totalPlayerCp;
    data->TotalEnemyCp = end.totalEnemyCp;
    co_return co_await ModeBattleScreens::Current().PopupAnswer(
        std::string(ChallengeResultPopup::kScene), data);
}

// Only YES moves on. After the last stage there is no next one, so the current stage stays and
// nothing is refreshed.
void FollowChallengeAnswer(int answer) {
    if (answer != ReturnedData::YES) return;
    const int next = ChallengeUtil::CurrentStage + 1;
    if (!ChallengeUtil::StageGet(next)) return;
    ChallengeUtil::CurrentStage = next;
    ChallengeScene::StageRefresh(true);
}

}  // namespace Velkar
