// The battle core as the battle units, the battle screens and the popups see it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/values/ordered_map.h"
#include "records/battle/battle_enums.h"

namespace Velkar {

class BattleGrid;
class Character;
class IGameBattleObsever;

using CharacterTable = Engine::OrderedMap<std::string, std::shared_ptr<Character>>;

// Something a passive skill waits for; in the client's battles nothing registers (passive skills
// run on the game server), but the registry is kept for the battle screens.
struct EventTriggerPassiveSkill {
    PassiveSkillType PassiveType = PassiveSkillType::Unknown;
};
class IRegisterPassive {
public:
    virtual ~IRegisterPassive() = default;
    virtual std::vector<PassiveSkillType> ListEventTrigger() const = 0;
    virtual void OnCheckPassive(const EventTriggerPassiveSkill& eventBase) = 0;
};

// Routines of plain battle objects that run across frames on game time (a projectile's flight);
// the battle loops stop all of them at each battle end.
class LogicRoutineService {
public:
    void Start(float delaySeconds, std::function<void()> completion);
    void Advance(float dt);
    void StopAllCoroutines() { routines.clear(); }
    size_t Count() const { return routines.size(); }

private:
    struct Routine {
        float remaining;
        std::function<void()> completion;
    };
    std::vector<Routine> routines;
};

class ICoreManager {
public:
    virtual ~ICoreManager() = default;
    virtual BattleState CurrentBattleState() const = 0;
    virtual int GetCurrentStageBattle() const = 0;
    // `amount` distinct living characters of the side other than `characterContainId`, drawn at
    // random; empty when there is no candidate.
    virtual std::vector<std::shared_ptr<Character>> GetRandomCharacterByTeamId(
        IdTeam idTeam, int amount, const std::string& characterContainId) = 0;
    virtual int GetTotalAllianceDeadByTeamId(IdTeam teamId) const = 0;
    virtual const CharacterTable& GetCurrentCharacters() const = 0;
    virtual void LevelUpBossDungeon(const std::string& idCharacter) = 0;
    virtual BattleGrid& GetBattleGrid() = 0;
    virtual std::vector<std::shared_ptr<Character>> GetListCharacterByTeamId(
        IdTeam idTeam) const = 0;
    virtual void ChangeTargetAllTeamToCharId(IdTeam teamTarget,
                                             const std::shared_ptr<Character>& target) = 0;
    virtual void ResetTargetAllTeam(IdTeam teamTarget, bool needClearTarget) = 0;
    virtual int GetTotalCharacterByTeamId(IdTeam idTeam) const = 0;
    virtual bool RequestAutoPlaySkill(const std::string& characterId) = 0;
    virtual const std::vector<std::string>& GetListTeamBuffIdByTeamId(IdTeam idTeam) const = 0;
    virtual void RegisterPassive(IRegisterPassive* iRegister) = 0;
    virtual void UnRegisterPassive(IRegisterPassive* iRegister) = 0;
    virtual void ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) = 0;
    virtual std::int64_t GetCombatPowerByTeamId(IdTeam idTeam) const = 0;
    virtual void ResetDataCurrentCharacters(bool haveResetReport) = 0;
    virtual void RequestPlaySkill(const std::string& id) = 0;
    virtual IGameBattleObsever& GetGameBattleObsever() = 0;
    virtual bool InBattle() const = 0;

    // What the units need besides: seconds of game time since the start, the shared random
    // generator of the battle and the routine host.
    virtual double GameClockSeconds() const = 0;
    virtual std::mt19937& Random() = 0;
    virtual LogicRoutineService& Routines() = 0;
};

}  // namespace Velkar
