/*
 * Takes a guild or twisted boss fight from the server's end-of-battle answer to the closed battle
 * screen. CompleteBattleShadow is a coroutine registered for the three boss states; it asks for
 * the record, waits for the field rewards to be collected, then leaves early on a missing or
 * refused record or books tickets, rewards and damage into the save. The damage comes from
 * GuildBossBattleHandler, not from the server, and is written over the server's records before the
 * twisted-realm standing is read. RegisterGuildBossBattle has to run before such a fight can end
 * here or ask for its boss's hit points.
 */
#include "guild/boss/guild_boss_completion.h"

#include <algorithm>
#include <optional>

#include "battle/core/view_manager.h"
#include "battle/modes/battle_completion.h"
#include "battle/modes/mode_battles.h"
#include "guild/boss/battle_boss_guild_boss_group.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_save.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

// With a best of 500, a fight of 300 leaves damage at 500 and sets lastDamage to 300; a fight of
// 700 sets both to 700.
void RecordBossDamage(DungeonDamageRecord& record, std::int64_t damage) {
    record.lastDamage = damage;
    record.damage = std::max(record.damage, damage);
}

Engine::Task<> CompleteBattleShadow(std::shared_ptr<BattleCompletion> completion,
                                    std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const BattleState state = core->CurrentBattleState();
    const std::optional<EndShadowBattleResponse> record = co_await server->EndShadowBattle();
    // Closed as soon as the answer is in, ahead of the branches, so the early exits need no
    // closing of their own.
    completion->CloseSocket(*server);
    User* save = BattleData::TrySave();
    GuildData* guild = save != nullptr && save->guild ? save->guild.Get() : nullptr;
    // Copied before the later waits, so the result popup names the boss of this fight even if the
    // save's field changes meanwhile.
    const std::string bossId = guild != nullptr ? guild->currentTwistedBoss : std::string();
    // The chests still on the field fly to the counter before the result shows.
    if (auto group = BattleBoss_GuildBossGroup::Instance())
        co_await group->CollectAllDropRewardItems();
    core->View().ActiveGroupButtonBattleBoss(false);

    // Shared by the two early exits. `beneath` asks for two more closes after the battle screen,
    // which happens only when the dungeon was reset.
    const auto leave = [](CoreManager& owner, bool beneath) {
        ModeBattleScreens& screens = BattleCompletion::Screens();
        screens.Close(std::string(kBattleScreen));
        if (beneath) {
            screens.Close({});
            screens.Close({});
        }
        screens.SetBattleCamera(false);
        owner.RemoveAllEnemyFromCurrentCharacter();
    };
    if (!record) {
        co_await completion->ShowNoRecord();
        leave(*core, false);
        co_return;
    }
    // A reset counts as a refusal even without an error message. It also brings a fresh ticket
    // count and reset time, which are stored before the notice, so the save is current while the
    // player reads it.
    if (!record->errorMessage.empty() || record->resetDungeon) {
        if (record->resetDungeon && guild != nullptr) {
            if (state == BattleState::GuildSoloBoss) {
                guild->soloBossTicket = record->currentTicket;
                guild->resetSoloBossTime = record->timeNextReset;
            } else if (state == BattleState::GuildTeamBoss) {
                guild->teamBossTicket = record->currentTicket;
                guild->endTeamBossTime = record->timeNextReset;
            } else {
                guild->twistedBossTicket = record->currentTicket;
                guild->nextTwistedBossResetTime = record->timeNextReset;
                if (record->damageRecords) guild->twistedBosses = *record->damageRecords;
            }
        }
        if (record->resetDungeon) {
            co_await completion->ShowRecordError(record->errorCode, record->errorMessage);
        } else {
            co_await completion->ShowNoRecord();
        }
        leave(*core, record->resetDungeon);
        co_return;
    }
    // Stands in for the inventory when there is no save, so the gains can still be worked out and
    // shown.
    DicItem spare;
    DicItem& inventory = save != nullptr && save->inventory ? save->inventory->items : spare;
    // Has to come before MergeEnvelope, so that it works on the inventory as it was before the
    // answer is merged.
    const DicItem reward = ItemsGained(record->rewards, inventory);
    completion->MergeEnvelope(*record);
    if (guild != nullptr) {
        if (state == BattleState::GuildSoloBoss) guild->soloBossTicket = record->currentTicket;
        if (state == BattleState::GuildTeamBoss) guild->teamBossTicket = record->currentTicket;
        if (state == BattleState::TwistedBoss) guild->twistedBossTicket = record->currentTicket;
    }
    completion->ApplyReports(record->moreResponse);
    // The battle's damage: every hit the boss took, also those past the last chest, where the
    // bar's own counter starts its last segment again.
    const std::int64_t damage = GuildBossBattleHandler::TotalDamage();
    if (record->damageRecords && guild != nullptr) {
        Ref<DungeonDamageRecord> boss;
        if (state == BattleState::TwistedBoss) {
            guild->twistedBosses = *record->damageRecords;
            for (const auto& entry : guild->twistedBosses) {
                if (entry && entry->bossId == guild->currentTwistedBoss) boss = entry;
            }
            if (!boss) boss = Engine::MakeRef<DungeonDamageRecord>();
        } else if (!record->damageRecords->empty()) {
            // Solo and team bosses use only the first record; an empty list leaves the saved one
            // untouched.
            boss = record->damageRecords->front();
            (state == BattleState::GuildTeamBoss ? guild->teamBoss : guild->soloBoss) = boss;
        }
        if (boss) RecordBossDamage(*boss, damage);
    }
    completion->UpdateTriggerOffers(record->listTriggerOffer);
    completion->CheckRemainHeroQuest(record->ultimateHero);
    completion->QuestActivity("EndShadowHuntBattle");
    completion->ReportEarned(reward, "f_battle_dungeon");
    completion->Screens().Close(std::string(BattleCompletion::kTeamBuffPopup));
    auto data = std::make_shared<PopupResultGuildBossData>();
    data->milestone = GuildBossBattleHandler::CurHealthMilestone();
    if (state == BattleState::TwistedBoss && guild != nullptr) {
        // Read after RecordBossDamage, so the standing already includes this fight.
        auto standing = GuildBossBattleHandler::GetTwistedStanding(*guild);
        data->nextRank = standing.nextRank;
        data->nextDamageMilestone = std::move(standing.nextDamageMilestone);
    }
    data->battleState = state;
    data->damageDealt = damage;
    data->listAllCharacter = completion->AllCharacters();
    data->dictReward = reward;
    data->totalEnemyCp = core->totalEnemyCp;
    data->flashSale = record->flashSale;
    data->bossId = bossId;
    // The battle is torn down only after the player closes the result.
    co_await completion->Screens().PopupUntilClosed(
        std::string(BattleCompletion::kGuildResultPopup), data);
    core->RemoveAllEnemyFromCurrentCharacter();
    completion->CloseBattleScreen();
    completion->Screens().SetBattleCamera(false);
}

void RegisterGuildBossBattle() {
    BattleModeHooks& hooks = BattleModeHooks::Instance();
    hooks.SetCompletion(BattleState::GuildSoloBoss, &CompleteBattleShadow);
    hooks.SetCompletion(BattleState::GuildTeamBoss, &CompleteBattleShadow);
    hooks.SetCompletion(BattleState::TwistedBoss, &CompleteBattleShadow);
    // The boss's hit points at its level: the table of the boss kind the fight was prepared for.
    hooks.guildBossMaxHp = [](int level) -> std::optional<int> {
        // The boss status is read at each call, not at registration. A level with no row yields no
        // value instead of 0.
        const auto row = FindRow(
            GuildBossBattleHandler::GuildRewardConfigRef(GuildBossBattleHandler::currentBossStatus),
            level);
        if (!row) return std::nullopt;
        return row->dmg;
    };
}

}  // namespace Velkar
