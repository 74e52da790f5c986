/*
 * Keeps the battle's shared inputs in one process-wide holder: configuration, skills, race
 * interactions, game-play settings and a callback that yields the player's save. Config, Skills
 * and Save throw std::logic_error while their part is absent, whereas TryConfig and TrySave return
 * null. The speed getters read through TryConfig and fall back to the defaults of BattleConst, so
 * they answer even before a configuration is set.
 */
#include "battle/model/battle_data.h"

#include <stdexcept>

#include "core/state/game_data.h"
#include "records/battle/battle_config.h"
#include "records/battle/skill_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"

namespace Velkar {
namespace {

struct Held {
    std::shared_ptr<const ConfigAll> config;
    std::shared_ptr<const SkillManager> skills;
    std::vector<InteractionRaceCharacter> interactions;
    GamePlayConfig gamePlay;
    std::function<User*()> save;
};

Held& State() {
    // Built on the first call, so it exists whichever accessor runs first.
    static Held held;
    return held;
}

}  // namespace

void BattleData::SetConfig(std::shared_ptr<const ConfigAll> config) {
    State().config = std::move(config);
}
void BattleData::SetSkills(std::shared_ptr<const SkillManager> skills) {
    State().skills = std::move(skills);
}
void BattleData::SetInteractions(std::vector<InteractionRaceCharacter> rows) {
    State().interactions = std::move(rows);
}

// The reference shares no ownership: it can dangle once SetConfig or Clear drops the held pointer,
// so do not keep it across them.
const ConfigAll& BattleData::Config() {
    const ConfigAll* config = TryConfig();
    if (!config) throw std::logic_error("the battle has no configuration");
    return *config;
}
const ConfigAll* BattleData::TryConfig() {
    return State().config.get();
}

void BattleData::SetSaveSource(std::function<User*()> source) {
    State().save = std::move(source);
}

User* BattleData::TrySave() {
    // The source is asked at each call, so a save it swaps later is seen. An empty std::function
    // would throw when called, hence the test.
    return State().save ? State().save() : nullptr;
}

User& BattleData::Save() {
    User* save = TrySave();
    if (!save) throw std::logic_error("the battle has no player save");
    return *save;
}

const SkillManager& BattleData::Skills() {
    if (!State().skills) throw std::logic_error("the battle has no skill configuration");
    return *State().skills;
}

const std::vector<InteractionRaceCharacter>& BattleData::Interactions() {
    return State().interactions;
}
const GamePlayConfig& BattleData::GamePlay() {
    return State().gamePlay;
}

// Afterwards Config, Skills and Save throw until set again, and Interactions is empty; gamePlay
// keeps its value.
void BattleData::Clear() {
    State().config.reset();
    State().skills.reset();
    State().interactions.clear();
    State().save = nullptr;
}

namespace {
// Null stands for a missing configuration as well as for one without its BattleConst record.
const BattleConst* Speeds() {
    const ConfigAll* config = BattleData::TryConfig();
    return config && config->BattleConst ? config->BattleConst.TryGet() : nullptr;
}
}  // namespace

float Global::NormalSpeedGame() {
    const BattleConst* speeds = Speeds();
    return speeds ? speeds->normalSpeed : BattleConst{}.normalSpeed;
}
float Global::NormalBattleSpeedGame() {
    const BattleConst* speeds = Speeds();
    return speeds ? speeds->normalBattleSpeed : BattleConst{}.normalBattleSpeed;
}
float Global::DoubleSpeedGame() {
    const BattleConst* speeds = Speeds();
    return speeds ? speeds->doubleBattleSpeed : BattleConst{}.doubleBattleSpeed;
}

bool BattleStateExtension::IsGuildBossState(BattleState state) {
    return state == BattleState::GuildSoloBoss || state == BattleState::GuildTeamBoss ||
           state == BattleState::TwistedBoss;
}

// A state not listed counts as no simulation, so a new simulated kind of battle must be added
// here.
bool BattleUtilitites::IsSimulation(BattleState battleState) {
    switch (battleState) {
        case BattleState::Pvp:
        case BattleState::PrizeHunt:
        case BattleState::TokensHunter:
        case BattleState::Friend:
        case BattleState::ArcaneMaze:
        case BattleState::HeroTrial:
        case BattleState::GrandAdventure:
            return true;
        default:
            return false;
    }
}

}  // namespace Velkar
