/*
 * Joins the guild feature to the rest of the game. RegisterGuild is the entry point: it hands
 * callbacks to the badge, profile, combat-power, find-item, push and event systems, registers the
 * guild managers, and then lets each guild area register its screens. Most callbacks look up
 * GuildManager when they run instead of keeping a pointer, so they cope with the service being
 * absent.
 */
#include "guild/register.h"

#include <memory>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "equipment/inventory/item_popups.h"
#include "events/event_links.h"
#include "guild/boss/guild_boss_completion.h"
#include "guild/donations/register_donations.h"
#include "guild/ground/guild_ground_scene.h"
#include "guild/guild_utilitites.h"
#include "guild/hunting/dungeon_scene.h"
#include "guild/hunting/register_hunting.h"
#include "guild/manage/profile_member_actions.h"
#include "guild/missions/register_missions.h"
#include "guild/screens/register_screens.h"
#include "guild/service/guild_manager.h"
#include "guild/skills/guild_skill_rules.h"
#include "guild/skills/register_skills.h"
#include "net/flags/flag_manager.h"
#include "net/realtime/push_receivers.h"
#include "net/time/time_manager.h"
#include "records/battle/team_records.h"
#include "records/core/user.h"
#include "records/guild/guild_core_wire.h"
#include "records/guild/guild_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/power/bonus_adder.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "social/avatar/profile_scene.h"

namespace Velkar {
namespace {

// The guild skills as one of the combat-power calculator's account-wide sources.
class GuildBonusSource : public IBonusAdder {
public:
    // Shares ownership of the adder, which must not be null, as the methods below forward to it
    // unchecked.
    explicit GuildBonusSource(std::shared_ptr<GuildBonusAdder> guild) : guild(std::move(guild)) {}
    void AddToTotal(std::vector<BonusStat>& totalPlus,
                    std::vector<BonusStat>& totalPercent) const override {
        // The vectors are the caller's running totals, passed on by reference so that the guild's
        // share lands in them directly.
        guild->AddToTotal(totalPlus, totalPercent);
    }
    void AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>& totalPlus,
                             std::vector<BonusStat>& totalPercent) const override {
        guild->AddToTotalWithRange(rangeType, totalPlus, totalPercent);
    }
    void AddToTotalWithRace(RaceCharacterType race, std::vector<BonusStat>& totalPlus,
                            std::vector<BonusStat>& totalPercent) const override {
        guild->AddToTotalWithRace(race, totalPlus, totalPercent);
    }

private:
    std::shared_ptr<GuildBonusAdder> guild;
};

// The find-item popup's guild sources: the morale and missions are fetched, under the loading
// overlay, only when the game holds none yet. False when the fetch failed.
Engine::Task<bool> PrepareFindItemSource(std::string sceneName) {
    // The name is a by-value parameter, so it stays valid in the coroutine while the fetch is
    // awaited.
    if (sceneName == "s_guildMorale" && !GameData::Save().moraleData) {
        auto* guild = GuildManager::TryInstance();
        LoadingSession loading;
        // Without a guild service the && stops before the fetch, and the result is false, as for a
        // failed request.
        const bool fetched = guild != nullptr && co_await guild->GetMorale(false);
        // The overlay is ended before either return, so it does not stay up on failure.
        loading.End();
        if (!fetched) co_return false;
    }
    // A missing service enters this branch as well, so that it ends in false instead of passing as
    // prepared.
    if (auto* guild = GuildManager::TryInstance();
        sceneName == "s_guildMission" && !(guild && guild->GetMissionData())) {
        LoadingSession loading;
        const bool fetched = guild != nullptr && co_await guild->GetGuildMission(false);
        loading.End();
        if (!fetched) co_return false;
    }
    // Reached at once, without a fetch, for any other scene name and for data that is already
    // held.
    co_return true;
}

// The save's guild skills count for the player's heroes; another player's team brings its
// owner's.
void BindGuildBonusSource() {
    // Two factories are bound, not finished sources: each call builds a new adder, the first from
    // the save as it is then, the second from the skills carried by the given team.
    BonusSources::Bind(
        BonusSourceKind::Guild,
        [] { return std::make_shared<GuildBonusSource>(GuildBonusAdder::BuildFromSave()); },
        [](const TeamDataResponse& team) {
            return std::make_shared<GuildBonusSource>(
                std::make_shared<GuildBonusAdder>(team.guildSkills));
        });
}

using N = ReddotName;

// With no flag manager the feature counts as active; only a manager that says otherwise turns it
// off.
bool FlagActive(std::string_view feature) {
    FlagManager* flags = FlagManager::TryInstance();
    return flags == nullptr || flags->IsActive(feature);
}

}  // namespace

void AddGuildReddots(std::vector<std::shared_ptr<IReddotChecker>>& nodes) {
    // The parent badge of the grounds. It names its children by ReddotName, and its own condition
    // asks only whether the player is in a guild.
    nodes.push_back(std::make_shared<ReddotChecker>(
        N::GuildGround, ReddotType::NeedChild,
        std::vector<ReddotName>{N::GuildHall, N::GuildDonate, N::GuildDaily, N::GuildMorale,
                                N::GuildMission, N::GuildHunting},
        [](const User&, const ConfigAll&) {
            const auto* guild = GuildManager::TryInstance();
            return guild != nullptr && guild->InGuild();
        }));
    nodes.push_back(ReddotChecker::Leaf(N::GuildApplications, [](const User&, const ConfigAll&) {
        const auto* guild = GuildManager::TryInstance();
        if (guild == nullptr) return false;
        // Null when the player's own member entry is not known; the badge is then unlit.
        const auto me = guild->MyInfo();
        // Plain members are ruled out before the applications are looked at, so the badge is for
        // the higher roles only.
        if (!me || me->role == GuildRole::MEMBER) return false;
        const auto applications = guild->TempApplications();
        return applications && !applications->applications.empty();
    }));
    // The team boss is open and the hunting screen has not been seen since it opened today.
    nodes.push_back(
        ReddotChecker::Leaf(N::GuildHuntingOpenTeamBoss, [](const User& user, const ConfigAll&) {
            if (!user.guild || !TimeManager::HasInstance()) return false;
            // The time is tested first, so FirstTimeToday is asked only while the boss is open.
            // With an end time of 500, a clock at 499 passes and one at 500 does not.
            return TimeManager::Instance().GetUnixUtcNow(true) < user.guild->endTeamBossTime &&
                   ReddotSupport().FirstTimeToday(N::GuildHuntingOpenTeamBoss);
        }));
    nodes.push_back(ReddotChecker::Leaf(N::GuildMission, [](const User&, const ConfigAll&) {
        return GuildUtilitites::ReddotMission();
    }));
    nodes.push_back(ReddotChecker::Leaf(N::GuildLevel, [](const User&, const ConfigAll&) {
        return GuildUtilitites::ReddotLevel();
    }));
    // Hangs on the request badge below as its only child, and on the guildDonate flag.
    nodes.push_back(std::make_shared<ReddotChecker>(
        N::GuildDonate, ReddotType::NeedChild, std::vector<ReddotName>{N::GuildDonateRequest},
        [](const User&, const ConfigAll&) { return FlagActive("guildDonate"); }));
    nodes.push_back(ReddotChecker::Leaf(N::GuildDonateRequest, [](const User&, const ConfigAll&) {
        const auto* guild = GuildManager::TryInstance();
        const auto me = guild ? guild->MyInfo() : nullptr;
        // The cooldown is a moment in server milliseconds, not a length of time. A value of 1000
        // lights the badge from 1001 on; at exactly 1000 it is still unlit.
        return me && me->requestDonateCooldown < GameData::ServerUnixMsNow();
    }));
}

namespace {

// Where the events lead into the guild: the twisted-bounty pass to the twisted realm's bosses, the
// quest rows to the buildings of the open grounds.
void LinkEvents() {
    // Fills the hooks of the shared EventLinks instance, so that events can reach the guild
    // through them.
    EventLinks& links = EventLinks::Instance();
    links.inGuild = [] {
        const GuildManager* guild = GuildManager::TryInstance();
        return guild && guild->InGuild();
    };
    links.openTwistedRealm = [] {
        auto data = std::make_shared<DungeonScene::DungeonSceneData>();
        // Makes the dungeon scene start on the twisted realm's bosses; the hook opens the scene
        // without waiting for it.
        data->currentBossStatus = BossStatus::TwistedRealm;
        (void)SceneManager::Instance().AsyncView(std::string(DungeonScene::kScene), true,
                                                 std::move(data));
    };
    links.openGuildBuilding = [](EventLinks::GuildBuilding building) {
        using Feature = GuildGroundScene::GuildFeature;
        GuildGroundScene* ground = GuildGroundScene::Instance();
        // The buildings belong to the grounds, so with no grounds scene the tap is dropped; this
        // hook does not open one.
        if (!ground) return;
        // Translates the events' own enum into the grounds' features, then goes through the same
        // OnTapFeature for each. A value without a case does nothing.
        switch (building) {
            case EventLinks::GuildBuilding::Store:
                ground->OnTapFeature(Feature::Store);
                break;
            case EventLinks::GuildBuilding::Donate:
                ground->OnTapFeature(Feature::Donate);
                break;
            case EventLinks::GuildBuilding::Skill:
                ground->OnTapFeature(Feature::Skill);
                break;
            case EventLinks::GuildBuilding::Hunting:
                ground->OnTapFeature(Feature::Hunting);
                break;
        }
    };
}

}  // namespace

void RegisterGuild(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterGuildBossBattle();
    // Passed as a function: this line does not build the badges itself.
    ReddotManager::Instance().AddCatalogue(AddGuildReddots);
    // The profile screen reaches guild actions through these static hooks, which keeps the guild
    // code out of its own.
    ProfileScene::manageGuildMember = ProfileMemberActions::ManageMember;
    ProfileScene::refreshGuildMember = ProfileMemberActions::Refresh;
    ProfileScene::guildNameChanged = ProfileMemberActions::NameChanged;
    ProfileScene::ownGuildName = ProfileMemberActions::OwnGuildName;
    auto& managers = SingleTonInGameHandleManager::Instance();
    // Guards against registering twice when this function runs again. GuildManager stands for
    // both, so the two must be registered together.
    if (!managers.IsRegistered<GuildManager>()) {
        managers.RegisterManager<GuildManager>("GuildManager");
        managers.RegisterManager<GuildRuntimeData>("GuildRuntimeData");
    }
    BindGuildBonusSource();
    // The find-item popup gets the coroutine above as its hook; the bool tells it whether the
    // scene's data is there.
    PopupFindItem::prepareScene = &PrepareFindItemSource;
    // Pushed batches are applied without holding up the channel.
    PushReceivers::Instance().guild = [](std::vector<Ref<GuildNotificationMessage>> notices) {
        // The service is looked up for each batch. Without one the notices are dropped, and a
        // completed task is returned so that the caller still has something to await.
        if (auto* guild = GuildManager::TryInstance())
            return guild->HandleWsMessages(std::move(notices));
        return Engine::CompletedTask();
    };
    LinkEvents();
    // Each area gets the same loaders and the same gallery pointer, which may be null.
    RegisterGuildScreens(layouts, scenes, gallery);
    RegisterGuildHunting(layouts, scenes, gallery);
    RegisterGuildDonations(layouts, scenes, gallery);
    RegisterGuildMissions(layouts, scenes, gallery);
    RegisterGuildSkills(layouts, scenes, gallery);
}

}  // namespace Velkar
