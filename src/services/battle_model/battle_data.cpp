/*
 * Gives battle code one place to get its configuration, skills, interactions and player save.
 * Configuration and save fall back to the game's own when the battle was given none. The Try forms
 * can return null where Config and Save throw std::logic_error. The speed, state and revive
 * helpers read through the same accessors, so they follow whatever is currently set.
 */
#include "services/battle_model/battle_data.h"

#include <stdexcept>

#include "core/local/local_save_support.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/battle/battle_config.h"
#include "records/battle/skill_manager.h"
#include "records/boot/ads_config.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/config_find.h"
#include "services/battle_model/stat_formulas.h"

namespace Velkar {
namespace {

struct Held {
    // Shared ownership keeps the tables alive while they are set here.
    std::shared_ptr<const ConfigAll> config;
    std::shared_ptr<const SkillManager> skills;
    std::vector<InteractionRaceCharacter> interactions;
    GamePlayConfig gamePlay;
    // A function rather than a pointer, so that each read asks for the save anew.
    std::function<User*()> save;
};

Held& State() {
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

const ConfigAll& BattleData::Config() {
    const ConfigAll* config = TryConfig();
    if (!config) throw std::logic_error("the battle has no configuration");
    return *config;
}
// Until the battle is given data of its own, it reads what the game holds.
const ConfigAll* BattleData::TryConfig() {
    // The game's configuration is looked up on every call, not copied here.
    return State().config ? State().config.get() : GameData::TryConfig();
}

void BattleData::SetSaveSource(std::function<User*()> source) {
    State().save = std::move(source);
}

User* BattleData::TrySave() {
    // A source that returns null is taken at its word: the game's save is used only when no source
    // is set.
    return State().save ? State().save() : GameData::TrySave();
}

User& BattleData::Save() {
    User* save = TrySave();
    if (!save) throw std::logic_error("the battle has no player save");
    return *save;
}

const SkillManager& BattleData::Skills() {
    // Skills have no fallback, so SetSkills has to run before the first read.
    if (!State().skills) throw std::logic_error("the battle has no skill configuration");
    return *State().skills;
}

const std::vector<InteractionRaceCharacter>& BattleData::Interactions() {
    return State().interactions;
}
const GamePlayConfig& BattleData::GamePlay() {
    return State().gamePlay;
}

// Afterwards configuration and save come from the game again, and Skills throws until it is set
// anew. References obtained from Config or Skills may dangle once the last owner lets go.
void BattleData::Clear() {
    // The hero calculator's formulas belong to the client that bound them, like its tables.
    StatFormulas::Bind({}, {});
    State().config.reset();
    State().skills.reset();
    State().interactions.clear();
    State().save = nullptr;
}

namespace {
// Null when either the configuration or its speed row is missing; the callers then use the
// defaults of a fresh BattleConst.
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

// A state not listed here counts as no simulation, so a new simulated mode has to be added by
// hand.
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

namespace {
constexpr int kBossStageScenery = -5;
constexpr std::string_view kReviveAdFeature = "adsRevive";
}  // namespace

bool BattleStateExtension::IsBossStage(BattleState state) {
    if (state != BattleState::BossLoop) return false;
    const ConfigAll* config = BattleData::TryConfig();
    if (config == nullptr) return false;
    const auto row = FindRow(config->WorldMapConfigRef, AreaManager::Instance().NextAreaStage());
    // A stage without a world-map row is not a boss stage.
    return row && row->enviromentId == kBossStageScenery;
}

// Passes several gates in turn, and any failure on the way, such as a missing configuration or
// save, ends as a logged refusal rather than an exception in the caller.
bool BattleUtilitites::CanUseRevive(BattleState currentState) {
    try {
        const ConfigAll& config = BattleData::Config();
        const auto ad = FindRow(config.EnableAdsConfigRef, std::string(kReviveAdFeature));
        // Only a row that is present and not required refuses; a missing row lets the check go on.
        if (ad && !ad->require) return false;
        if (currentState != BattleState::BossLoop) return false;
        // Without the ad constants nothing says how many losses earn the offer.
        if (!config.AdConstConfig) return false;
        // The same counter that SetLocalSaveRevive raises and resets.
        const int losses = LocalSaveSupport::GetIntData(LocalSaveKey::Lose, "BossLoop");
        const int needed = config.AdConstConfig->amountLoseToRevive;
        int remain = 0;
        // With 3 losses needed, 2 give false at once and the save is not read. The remain value is
        // required by the call but not used here.
        return losses >= needed &&
               UserSaveUtilities::EnoughTimeToRevive(BattleData::Save(), remain);
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Battle, "revive allowance unreadable: {}",
                           error.what());
        return false;
    }
}

// Counts BossLoop losses in a row: two plain defeats make 2, and a win or a used revive sets the
// count back to 0. Other states leave it untouched.
void BattleUtilitites::SetLocalSaveRevive(BattleState state, bool isPlayerWin, bool hasRevived) {
    if (state != BattleState::BossLoop) return;
    if (isPlayerWin || hasRevived) {
        LocalSaveSupport::SetIntData(LocalSaveKey::Lose, "BossLoop", 0);
    } else {
        LocalSaveSupport::AddIntData(LocalSaveKey::Lose, "BossLoop", 1);
    }
}

}  // namespace Velkar
