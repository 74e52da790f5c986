// Pictures of guild hunting with the veteran's guild: the three boss pages, the result of a fight
// and of a raid, the raid, the log, the team boss notice and the twisted realm's popups.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/task/wait.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "guild/hunting/dungeon_scene.h"
#include "guild/hunting/guild_boss_popups.h"
#include "guild/hunting/register_hunting.h"
#include "guild/hunting/twisted_realm_popups.h"
#include "guild/service/guild_manager.h"
#include "records/guild/guild_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

// The veteran's guild, fetched so that the screens read it from the cache.
Engine::Task<> OwnGuild() {
    auto* guild = GuildManager::TryInstance();
    // Both failures throw instead of returning, so a picture that depends on the guild stops here.
    // Callers may dereference the manager and its data after this without a test.
    if (guild == nullptr || !guild->InGuild())
        throw std::runtime_error("the hunting pictures need the veteran's guild");
    if (!co_await guild->GuildInfo(guild->data()->guildId, false))
        throw std::runtime_error("the veteran's guild did not load");
}

// Looks the scene up anew on each call and throws when it is not open, so the page states only
// work after ShowDungeon. The cast gives null both for a missing scene and for one of another
// type.
DungeonScene& Hunting() {
    auto* scene = dynamic_cast<DungeonScene*>(Gallery::Screens().Find(DungeonScene::kScene));
    if (scene == nullptr) throw std::runtime_error("the hunting screen is not open");
    return *scene;
}

Engine::Task<> ShowDungeon() {
    // The guild is loaded before the screen opens, as the screen reads it from the cache.
    co_await OwnGuild();
    co_await Gallery::Screens().AsyncView(std::string(DungeonScene::kScene), true);
    co_await Engine::Delay(300);
}

Engine::Task<> ShowTeamPage() {
    // The switch is relative to the page now showing, so the page reached depends on where the
    // screen stands beforehand.
    Hunting().SwitchToNextBoss();
    co_await Engine::Delay(300);
}

Engine::Task<> ShowTwistedPage() {
    // One step more than ShowTeamPage, counted from the same starting page.
    Hunting().SwitchToNextBoss();
    Hunting().SwitchToNextBoss();
    co_await Engine::Delay(300);
}

// Builds a new object on every call, so ShowRaidResult can turn its copy into a raid without
// changing the plain result. The solo state leads the popup into its branch with chest and
// rewards.
std::shared_ptr<PopupResultBattleGuildBoss::PopupData> SampleResult() {
    auto data = std::make_shared<PopupResultBattleGuildBoss::PopupData>();
    data->battleState = BattleState::GuildSoloBoss;
    data->damageDealt = 186'400;
    // The milestone chooses both the chest picture and the threshold that the damage is measured
    // against in the bar.
    data->milestone = 4;
    data->dictReward.Set("CUR10", 240);
    data->dictReward.Set("HG", 30);
    data->dictReward.Set("CUR2", 120);
    data->dictReward.Set("CUR1", 18'000);
    return data;
}

Engine::Task<> ShowResult() {
    co_await Gallery::Screens().Popup(std::string(PopupResultBattleGuildBoss::kScene),
                                      SampleResult());
}

Engine::Task<> ShowRaidResult() {
    // Both results use the same scene, so the open one is closed and given time to go before the
    // next is shown.
    Gallery::Screens().Close(PopupResultBattleGuildBoss::kScene);
    co_await Engine::Delay(300);
    auto data = SampleResult();
    // As a raid the popup hides the log button, shows the raid text with the count of 3 and sends
    // no end-of-battle event.
    data->isRaid = true;
    data->raidCount = 3;
    co_await Gallery::Screens().Popup(std::string(PopupResultBattleGuildBoss::kScene), data);
}

// The veteran's last fight against the current twisted boss, told as the fight's end tells it:
// the bar in the twisted ladder's segment that the damage reached, the mastery lines from the
// guild's record.
Engine::Task<> ShowTwistedResult() {
    Gallery::Screens().Close(PopupResultBattleGuildBoss::kScene);
    co_await Engine::Delay(300);
    co_await OwnGuild();
    // Relies on OwnGuild having thrown if there were no guild, as neither pointer is tested here.
    GuildData& guild = *GuildManager::TryInstance()->data();
    auto data = std::make_shared<PopupResultBattleGuildBoss::PopupData>();
    data->battleState = BattleState::TwistedBoss;
    // The popup looks this id up in its own table for the portrait; an id it does not know leaves
    // the picture hidden.
    data->bossId = guild.currentTwistedBoss;
    data->damageDealt = GuildBossBattleHandler::GetCurrentDataOfTwistedBoss(guild)->lastDamage;
    auto standing = GuildBossBattleHandler::GetTwistedStanding(guild);
    data->nextRank = standing.nextRank;
    data->nextDamageMilestone = std::move(standing.nextDamageMilestone);
    // The milestone is worked out by the handler's shared battle state, so the selected boss is
    // remembered first. The order matters: prepare the battle, add the damage, then read the
    // milestone that the damage reached.
    const BossStatus before = GuildBossBattleHandler::currentBossStatus;
    GuildBossBattleHandler::PrepareBattle(BattleState::TwistedBoss);
    GuildBossBattleHandler::AddDamageTaken(static_cast<float>(data->damageDealt));
    data->milestone = GuildBossBattleHandler::CurHealthMilestone();
    co_await Gallery::Screens().Popup(std::string(PopupResultBattleGuildBoss::kScene), data);
    // Put back once the popup is up, so the boss selected in the handler is the same as before
    // this picture.
    GuildBossBattleHandler::currentBossStatus = before;
}

Engine::Task<> ShowRaid() {
    // The popup takes the last damage from the saved guild and would show 0 without one.
    co_await OwnGuild();
    auto data = std::make_shared<PopupGuildBossRaid::PopupGuildBossRaidData>();
    data->bossStatus = BossStatus::SoloBoss;
    // Only sets the number on the button; no ticket is spent by opening the popup, since the raid
    // starts on a tap.
    data->remainTicket = 2;
    co_await Gallery::Screens().Popup(std::string(PopupGuildBossRaid::kScene), data);
}

Engine::Task<> ShowLog() {
    co_await OwnGuild();
    auto data = std::make_shared<PopupGuildBossLog::PopupGuildBossLogData>();
    data->bossStatus = BossStatus::SoloBoss;
    // The rows come from the server: the popup starts its request on opening and counts as ready
    // once the answer is in.
    co_await Gallery::Screens().Popup(std::string(PopupGuildBossLog::kScene), data);
    co_await Engine::Delay(400);
}

Engine::Task<> ShowOpenBoss() {
    auto data = std::make_shared<PopupOpenBossEvent::PopupData>();
    data->isLeader = true;
    // More points than needed, so the figures stay uncoloured and the leader's confirm would be
    // answered with YES.
    data->activityPoint = 18'400;
    data->maxActivityPoint = 9'000;
    co_await Gallery::Screens().Popup(std::string(PopupOpenBossEvent::kScene), data);
    co_await Engine::Delay(300);
}

Engine::Task<> ShowOpenBossAsMember() {
    // The leader's notice uses the same scene and has to go first.
    Gallery::Screens().Close(PopupOpenBossEvent::kScene);
    co_await Engine::Delay(300);
    auto data = std::make_shared<PopupOpenBossEvent::PopupData>();
    // isLeader keeps its default of false, and 4200 of 9000 is too little, so this shows the
    // member's text with red figures.
    data->activityPoint = 4'200;
    data->maxActivityPoint = 9'000;
    co_await Gallery::Screens().Popup(std::string(PopupOpenBossEvent::kScene), data);
    co_await Engine::Delay(300);
}

Engine::Task<> ShowNextBoss() {
    auto data = std::make_shared<PopupTwistedRealmNextBoss::NextBossViewData>();
    data->bossId = "B1";
    // Stays 0 when there is no guild data. Unlike the pictures that call OwnGuild, this one
    // neither loads the guild nor throws without it.
    data->next_boss_time = 0;
    if (const auto* guild = GuildManager::TryInstance(); guild && guild->data())
        data->next_boss_time = guild->data()->nextTwistedBossResetTime;
    co_await Gallery::Screens().Popup(std::string(PopupTwistedRealmNextBoss::kScene), data);
    co_await Engine::Delay(300);
}

Engine::Task<> ShowTwistedReward() {
    auto data = std::make_shared<PopupTwistedRealmReward::TwistedRealmReward>();
    data->bossId = "B1";
    data->highestDamage = 640'000;
    data->currentRank = 2;
    co_await Gallery::Screens().Popup(std::string(PopupTwistedRealmReward::kScene), data);
    co_await Engine::Delay(300);
}

}  // namespace

void AddGuildHuntingGallery(Gallery& gallery) {
    // Add registers the basic picture of a scene and AddState a further one under the same scene
    // name. The states build on the basic picture: the two dungeon pages need the screen it
    // opened, and the later popup states close what was shown before them.
    gallery.Add(std::string(DungeonScene::kScene), ShowDungeon);
    gallery.AddState(DungeonScene::kScene, "teamBoss", ShowTeamPage);
    gallery.AddState(DungeonScene::kScene, "twistedRealm", ShowTwistedPage);
    gallery.Add(std::string(PopupResultBattleGuildBoss::kScene), ShowResult);
    gallery.AddState(PopupResultBattleGuildBoss::kScene, "raid", ShowRaidResult);
    gallery.AddState(PopupResultBattleGuildBoss::kScene, "twistedRealm", ShowTwistedResult);
    gallery.Add(std::string(PopupGuildBossRaid::kScene), ShowRaid);
    gallery.Add(std::string(PopupGuildBossLog::kScene), ShowLog);
    gallery.Add(std::string(PopupOpenBossEvent::kScene), ShowOpenBoss);
    gallery.AddState(PopupOpenBossEvent::kScene, "member", ShowOpenBossAsMember);
    gallery.Add(std::string(PopupTwistedRealmNextBoss::kScene), ShowNextBoss);
    gallery.Add(std::string(PopupTwistedRealmReward::kScene), ShowTwistedReward);
}

}  // namespace Velkar
