/*
 * Supplies a built-in configuration and save for the summon screens when the server manager holds
 * none. Each of the two is checked separately, so data already loaded is kept and a second call
 * changes nothing once both are there. The clock is set up before the sample save, because the
 * save's reset times are counted from it, and the finished records are passed on to GameData as
 * well.
 */
#include "summons/screen/summon_samples.h"

#include <string_view>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/summons/summon_save.h"

namespace Velkar {

namespace {

// Prices are written as item-amount pairs, with a semicolon between alternatives: "CUR12-1;HG-300"
// is one CUR12 or 300 HG. Each percentage table adds up to 100, as 51.5 + 20 + 24 + 4.5 and 60 +
// 34.5 + 5.5 do; keep that when changing a row.
constexpr std::string_view kSampleConfig = R"({
  "FollowerCharacter": [
    {"followerId": "CH01", "race": "Human", "rarity": "Common", "baseRarity": "Common"},
    {"followerId": "EH03", "race": "Human", "rarity": "Elite", "baseRarity": "Elite"},
    {"followerId": "EH04", "race": "Human", "rarity": "Elite", "baseRarity": "Elite"},
    {"followerId": "LH11", "race": "Human", "rarity": "Legendary", "baseRarity": "Legendary",
     "passiveSkillId": "LH11-P1"},
    {"followerId": "LH12", "race": "Human", "rarity": "Legendary", "baseRarity": "Legendary",
     "passiveSkillId": "LH12-P1"},
    {"followerId": "EB03", "race": "Beast", "rarity": "Elite", "baseRarity": "Elite"},
    {"followerId": "LB05", "race": "Beast", "rarity": "Legendary", "baseRarity": "Legendary"},
    {"followerId": "LB06", "race": "Beast", "rarity": "Legendary", "baseRarity": "Legendary"},
    {"followerId": "EM03", "race": "Machine", "rarity": "Elite", "baseRarity": "Elite"},
    {"followerId": "LM05", "race": "Machine", "rarity": "Legendary", "baseRarity": "Legendary"}
  ],
  "GachaCost": [{"id": "1", "item1": "CUR12-1;HG-300", "item10": "CUR12-10;HG-2700",
                 "factionSummon": "CUR13-1", "friendSummon": "CUR4-10", "empowered": "HG-400",
                 "changeFaction": "HG-200"}],
  "GachaPercentage": [{"rarity": "Common", "star": "1", "percent": "51.5"},
                      {"rarity": "Common", "star": "2", "percent": "20"},
                      {"rarity": "Elite", "star": "3", "percent": "24"},
                      {"rarity": "Legendary", "star": "4", "percent": "4.5"}],
  "GachaFactionPercentage": [{"rarity": "Common", "star": "2", "percent": "60"},
                             {"rarity": "Elite", "star": "3", "percent": "34.5"},
                             {"rarity": "Legendary", "star": "4", "percent": "5.5"}],
  "GachaConstant": [{"rewardRetire": "CUR1-100"}],
  "ArtifactConfig": [{"artifactId": "ART1"}, {"artifactId": "ART2"}, {"artifactId": "ART3"},
                     {"artifactId": "ART4"}, {"artifactId": "ART5"}, {"artifactId": "ART6"},
                     {"artifactId": "ART7"}],
  "GameplayConfig": [{"defaultLimitChar": "100", "maxLimitChar": "300"}]
})";

// The heroes named in the wishlist and in heroesSelected must also stand in FollowerCharacter
// above, as LH11, LB06, EB03 and LH12 do. The gacha, factionSummon and empoweredSummon sections
// have to stay, since EnsureSampleSummonData writes into them. The two reset times here are only
// placeholders that it replaces.
constexpr std::string_view kSampleSave = R"({
  "id": "sample", "name": "Aldric",
  "progress": {"currentLevel": 37, "currentLevelVip": 6},
  "inventory": {"items": [{"itemId": "CUR12", "number": 45}, {"itemId": "HG", "number": 12850},
                          {"itemId": "CUR13", "number": 6}, {"itemId": "CUR4", "number": 240}],
                "maxSlotChar": 200},
  "library": {"unlockedCharacters": {}},
  "gacha": {"gachaTimeCount": 32, "maxProgress": 30, "gachaTimes": 14,
            "gachaRewards": [{"itemId": "HG", "number": 300}, {"itemId": "CUR12", "number": 2}],
            "wishlist": [{"summonGroupType": "RegularSummon", "heroes": [
              {"raceCharacterType": "Human", "followerIds": ["LH11", "", "", "", ""]},
              {"raceCharacterType": "Beast", "followerIds": ["LB06", "EB03", "", "", ""]},
              {"raceCharacterType": "Machine", "followerIds": ["", "", "", "", ""]}]}],
            "factionSummon": {"currentFaction": "Beast", "timeResetFaction": 1767484800000,
                              "nextFaction": "Human", "factionBought": ["Beast"]},
            "empoweredSummon": {"heroesSelected": ["LH12"], "resetTime": 1767744000000,
                                "timesGachaHeroSelected": 3, "maxTimeGachaHeroSelected": 3}}
})";

constexpr std::int64_t kHourMs = 3'600'000;
// 77.5 hours, or 279,000,000 ms: the faction countdown starts at 3 days, 5 hours and 30 minutes,
// so days, hours and minutes are all above zero.
constexpr std::int64_t kFactionResetMs = 77 * kHourMs + kHourMs / 2;
constexpr std::int64_t kEmpoweredResetMs = 6 * 24 * kHourMs;

}  // namespace

// Needs a current engine loop whenever the save is absent, as the time is read from it.
void EnsureSampleSummonData() {
    ServerManager& server = ServerManager::Instance();
    if (!server.DataConfigs) {
        server.DataConfigs =
            Engine::Ref<ConfigAll>(ConfigParser::DeserializeConfigAll(kSampleConfig));
        // Code that reads the configuration through GameData rather than the server manager finds
        // the sample too.
        GameData::SetConfig(server.DataConfigs.Shared());
    }
    // This has to come before the save is set, since the missing save is its condition. The time
    // manager may not exist yet, and is then left alone. Both arguments are the same reading, so
    // no offset lies between them.
    if (!server.SaveData && TimeManager::HasInstance()) {
        const auto now = static_cast<std::int64_t>(Engine::Loop::Current().Time().UnixMs());
        TimeManager::Instance().Synchronise(now, now);
    }
    if (!server.SaveData) {
        // The function reads the loop's time at each call, so the clock keeps running instead of
        // standing at the moment of setup.
        GameData::SetServerClock(
            [] { return static_cast<std::int64_t>(Engine::Loop::Current().Time().UnixMs()); });
        server.SaveData =
            Engine::Ref<User>(std::make_shared<User>(Engine::FromJson<User>(kSampleSave)));
        // The offers count down from the moment the pictures are taken.
        const auto now = static_cast<std::int64_t>(Engine::Loop::Current().Time().UnixMs());
        GachaData& gacha = *server.SaveData->gacha;
        // Counting from now makes the remaining time the same on whatever day the sample is
        // loaded; a fixed date would sooner or later have passed.
        gacha.factionSummon->timeResetFaction = now + kFactionResetMs;
        gacha.empoweredSummon->resetTime = now + kEmpoweredResetMs;
        // Handed over last, when the reset times are already in place.
        GameData::SetSave(server.SaveData);
        // Nobody signed in on this client, so no player's device values are at hand.
        GameData::SetPreferences(nullptr);
    }
}

}  // namespace Velkar
