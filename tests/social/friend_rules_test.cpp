// The rules of friends, the profile and the broadcast ticker that need no screen.
#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "records/battle/battle_end_records.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/social/broadcast_records.h"
#include "services/battle_model/character_info.h"
#include "social/avatar/profile_scene.h"
#include "social/broadcast/ws_notification.h"
#include "social/friends/friend_manager.h"
#include "social/friends/friend_screens.h"
#include "social/profile/profile_rules.h"
#include "tests/screens/screen_fixture.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar::Testing {
namespace {

// Builds a friend row from the few values a test cares about. The defaults leave the name empty
// and the numbers at 0.
Ref<FriendDetailResponse> Player(std::string id, std::string name = "", std::int64_t power = 0,
                                 std::int64_t lastOnline = 0) {
    auto row = Engine::MakeRef<FriendDetailResponse>();
    row->userId = std::move(id);
    row->name = std::move(name);
    row->combatPower = power;
    row->lastOnline = lastOnline;
    return row;
}

TEST(FriendFormation, TheFriendsHeroesKeepTheirSlotsAndTheirGear) {
    FriendFormationResponse response;
    auto hero = Engine::MakeRef<UserHeroDetail>();
    hero->characterId = "CHAR_LH01";
    hero->level = 120;
    hero->star = 9;
    // Each text holds the equipment id, its level after a dash and, optionally, a faction after a
    // second dash: "EQ_A03-12-Beast" is EQ_A03 at level 12 with a bonus for Beast.
    hero->equipments = {"EQ_W05-40", "", "EQ_A03-12-Beast"};
    // The index in the formation is the battle slot, so the null at 0 must come through as an
    // empty entry; dropping it would move the hero from slot 1 to slot 0.
    response.attackFormation = {nullptr, hero};
    const auto team = FriendUtil::GetEnemyFormation(response);
    ASSERT_EQ(team.size(), 2u);
    EXPECT_FALSE(team[0]) << "an empty slot stays empty";
    ASSERT_TRUE(team[1]);
    EXPECT_EQ(team[1]->GetItemId(), "CHAR_LH01") << "a hero stands for its hero in a list of items";
    // Asked through the base type, as a list of items would ask. This holds only while GetItemId
    // is virtual and overridden, not merely hidden by the hero's own version.
    EXPECT_EQ(static_cast<const Item&>(*team[1]).GetItemId(), "CHAR_LH01");
    EXPECT_TRUE(team[1]->itemId.empty()) << "its own item id stays empty";
    EXPECT_EQ(team[1]->CharacterId, "CHAR_LH01");
    EXPECT_EQ(team[1]->Level, 120);
    EXPECT_EQ(team[1]->Star, 9);
    // Unlike the formation, gear is packed: three texts give two entries, and the armour text at
    // index 2 lands at index 1. An index into Equipments is therefore no gear slot.
    ASSERT_EQ(team[1]->Equipments.size(), 2u) << "the empty text is skipped";
    EXPECT_EQ(team[1]->Equipments[0].equipmentId, "EQ_W05");
    EXPECT_EQ(team[1]->Equipments[0].level, 40);
    EXPECT_EQ(team[1]->Equipments[1].equipmentId, "EQ_A03");
    EXPECT_EQ(team[1]->Equipments[1].bonusFaction, RaceCharacterType::Beast);
}

TEST(FriendRecordMerge, WhatAnAnswerCarriesReplacesTheCacheAndWhatItLeavesOutStays) {
    FriendDataResponse cached;
    cached.friends = FriendRows{Player("1"), Player("2")};
    cached.requests = FriendRows{Player("3")};
    cached.attackFormation = std::vector<std::string>{"h1", "", "h3", "", ""};
    cached.totalPointSentToday = 4;
    cached.dailyPointReceived = 2;

    FriendBaseResponse accepted;  // an accept answers with the lists it changed only
    accepted.friends = FriendRows{Player("1"), Player("2"), Player("3")};
    // Present but empty, which differs from absent: this clears the cached request of player 3,
    // while leaving the field unset would have kept it.
    accepted.requests = FriendRows{};
    accepted.totalPointSentToday = 5;
    FriendRules::Merge(cached, accepted);

    ASSERT_TRUE(cached.friends);
    // The list is replaced whole, not appended to: two cached rows and three answered ones leave
    // three, not five.
    EXPECT_EQ(cached.friends->size(), 3u);
    EXPECT_TRUE(cached.requests && cached.requests->empty()) << "an empty list is carried";
    EXPECT_EQ(cached.totalPointSentToday, 5);
    EXPECT_EQ(cached.dailyPointReceived, 2) << "a counter without a value stays";
    // The friendly-battle team the player arranged is not lost to an answer that lacks it.
    ASSERT_TRUE(cached.attackFormation);
    EXPECT_EQ(cached.attackFormation->at(2), "h3");
}

TEST(FriendRules, SearchTextsErrorsAndRows) {
    struct Case {
        const char* text;
        std::optional<std::string> id;
        std::optional<std::string> name;
    };
    // A search sets either the id or the name, never both. The whole text must read as a number to
    // be an id, which also drops leading zeros; "12ab" stays a name, and so does the twenty-digit
    // text, which is too large for a 64-bit integer. An empty text gives an empty name, not an
    // absent one.
    const Case cases[] = {{"00123", "123", std::nullopt},
                          {"-5", "-5", std::nullopt},
                          {"abc", std::nullopt, "abc"},
                          {"", std::nullopt, ""},
                          {"12ab", std::nullopt, "12ab"},
                          {"99999999999999999999", std::nullopt, "99999999999999999999"}};
    for (const Case& c : cases) {
        const auto request = FriendRules::SearchRequestOf(c.text);
        EXPECT_EQ(request.id, c.id) << c.text;
        EXPECT_EQ(request.name, c.name) << c.text;
    }
    EXPECT_EQ(FriendManager::ErrorKey(4210), "STRING_FRIEND_IN_BLOCK_LIST");
    EXPECT_EQ(FriendManager::ErrorKey(4223), "STRING_USER_NOT_UNLOCK_ARENA");
    EXPECT_EQ(FriendManager::ErrorKey(4219), "") << "not every code has a text";

    EXPECT_EQ(FriendRules::AnalyticList(FriendRows{Player("7", "Ana"), Player("9", "Bo")}),
              "7-Ana;9-Bo");
    // The thousands are the area and the remainder the stage: 12005 is 12 * 1000 + 5.
    EXPECT_EQ(FriendRules::AreaStageText(12005), "12-5");
    // Both times are in milliseconds, and the difference of 1999 is cut to 1 second, not rounded
    // to 2.
    EXPECT_EQ(FriendRules::SecondsAway(1'000'000 + 1999, 1'000'000), 1);
}

TEST(FriendRules, TheListSortsStablyByItsKey) {
    std::vector<std::shared_ptr<FriendItemView::ViewData>> rows;
    // The values are chosen so that each key gives another order and has its own trap: "mira" and
    // "Mira" differ only in case, and b and d share the power 900.
    for (const auto& player : {Player("a", "mira", 300, 10), Player("b", "Aldo", 900, 30),
                               Player("c", "Mira", 100, 20), Player("d", "zed", 900, 5)})
        rows.push_back(FriendItemView::ViewData::From(*player));
    auto ids = [](const std::vector<std::shared_ptr<FriendItemView::ViewData>>& sorted) {
        std::string out;
        for (const auto& row : sorted) out += row->playerId;
        return out;
    };
    // Latest online first: 30, 20, 10, 5.
    EXPECT_EQ(ids(FriendRules::Sorted(rows, FriendRules::kSortStatus)), "bcad");
    // Case is ignored, so a and c tie and keep their input order. A case-sensitive sort would put
    // "Mira" ahead of "mira" and give bcad.
    EXPECT_EQ(ids(FriendRules::Sorted(rows, FriendRules::kSortName)), "bacd")
        << "equal names keep the server's order";
    // Strongest first, with b before d at 900 because b came first in the input.
    EXPECT_EQ(ids(FriendRules::Sorted(rows, FriendRules::kSortPower)), "bdac");
    EXPECT_EQ(ids(FriendRules::Sorted(rows, 7)), "bcad") << "an unknown key sorts by last online";
}

TEST(ProfileRules, StageLabelsAndTheManageButton) {
    EXPECT_EQ(ProfileScene::StageSuffix(0), " 1-1");
    // A missing area or stage part counts as 1, so 0 and 1000 both read 1-1. The leading space
    // lets the suffix follow another word directly.
    EXPECT_EQ(ProfileScene::StageSuffix(1000), " 1-1");
    EXPECT_EQ(ProfileScene::StageSuffix(3007), " 3-7");
    EXPECT_EQ(ProfileScene::StageSuffix(12015), " 12-15");
    struct Case {
        bool guildView;
        const char* mine;
        const char* theirs;
        bool shown;
    };
    // The button needs the guild view and a rank strictly above the other's, in the order Leader,
    // Elder, Member. Equal ranks and empty ones give nothing, and outside the guild view even a
    // Leader gets no button.
    const Case cases[] = {{true, "Leader", "Elder", true},   {true, "Leader", "Member", true},
                          {true, "Elder", "Member", true},   {true, "Elder", "Elder", false},
                          {true, "Member", "Member", false}, {true, "", "", false},
                          {false, "Leader", "Member", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ProfileScene::CanManageMember(c.guildView, c.mine, c.theirs), c.shown)
            << c.mine << " looking at " << c.theirs;
}

TEST(ProfileRules, TheFirstTeamTakesTheStrongestHeroOfEachCharacter) {
    ConfigAll config;
    // Only these three characters get a configuration row; XX below is left without one on
    // purpose.
    for (const char* id : {"CA", "CB", "CC"}) {
        auto row = Engine::MakeRef<FollowerCharacter>();
        row->followerId = id;
        row->race = RaceCharacterType::Human;
        config.FollowerCharacter.push_back(row);
    }
    auto hero = [](std::string gen, std::string character, int star, int level) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = std::move(gen);
        card->characterId = std::move(character);
        card->star = star;
        card->level = level;
        return card;
    };
    // Stars count first, then level: b (5 stars, level 12) leads a (5 stars, level 10), and CC
    // follows with 4 stars. c1 and c2 are equal, so the earlier one is taken. With 7 stars, x
    // would lead the team if it were a candidate.
    const std::vector<Ref<InventoryCharacterCard>> owned = {
        hero("a", "CA", 5, 10), hero("b", "CB", 5, 12), hero("c1", "CC", 4, 1),
        hero("c2", "CC", 4, 1), hero("x", "XX", 7, 99)};
    const auto team = ProfileRules::DefaultFormation({}, owned, config, nullptr);
    EXPECT_EQ(team, (std::vector<std::string>{"b", "a", "c1", "", ""}))
        << "one copy of CC; a hero without a configuration row is no candidate";

    // "gone" is not among the owned heroes. Its slot stays a hole, and the new heroes b and a go
    // in after the kept c2 instead of filling it, so the team still has five slots with c2 in its
    // place.
    const auto kept = ProfileRules::DefaultFormation({"gone", "c2"}, owned, config, nullptr);
    EXPECT_EQ(kept, (std::vector<std::string>{"", "c2", "b", "a", ""}))
        << "a retired hero's slot is emptied; the kept CC copy blocks the other";
}

class TickerRules : public ScreenTest {};

TEST_F(TickerRules, AnnouncementsBecomeLinesInTheOrderOfTheirHeroes) {
    WsNotificationData merge;
    merge.type = "MERGE";
    merge.userName = "Bram";
    // The lines must follow the order of these calls, so the record has to keep insertion order;
    // sorted by id, EM03 would come first.
    merge.characterIds.Set("LH11", 4);
    merge.characterIds.Set("LB06", 5);
    merge.characterIds.Set("EM03", 6);
    const auto merged = WsNotification::GetContents(merge);
    ASSERT_EQ(merged.size(), 2u) << "below five stars is no news";
    EXPECT_EQ(merged[0], "Bram raised Sylva to 5★!");
    EXPECT_EQ(merged[1], "Bram raised Anvil to 6★!");

    WsNotificationData gacha = merge;
    gacha.type = "GACHA";
    // The five-star floor belongs to merges only: the same heroes as a summon give three lines,
    // the 4★ one included.
    EXPECT_EQ(WsNotification::GetContents(gacha).size(), 3u);
    gacha.type = "gacha";
    EXPECT_TRUE(WsNotification::GetContents(gacha).empty()) << "the kinds match as sent";

    // A name that looks like a format or markup stays the name.
    WsNotificationData odd = gacha;
    odd.type = "GACHA";
    odd.userName = "{0}<b>x";
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the line begins with the raw name. If the name were read as part of the format, its {0}
    // would be replaced.
    EXPECT_EQ(WsNotification::GetContents(odd)[0].rfind("{0}<b>x summoned", 0), 0u);

    WsNotificationData event;
    event.type = "EVENT";
    event.from = 1'767'272'700'000;  // 2026-01-01 13:05 UTC
    event.to = 1'767'312'000'000;    // 2026-01-02 00:00 UTC
    event.title = "NOTI_EVENT_DOUBLE_LOOT";
    event.content = "plain words";
    // Times show the hour on a twelve-hour clock with the minutes dropped: 13:05 becomes 01:00 and
    // midnight 12:00. The title is a text key and is looked up, while content that is no key
    // passes through as written.
    EXPECT_EQ(WsNotification::GetContents(event),
              (std::vector<std::string>{"01:00 to 12:00 — Double loot: plain words"}));
}

TEST(TickerTiming, ALineScrollsForItsOwnWidthOrTheBandsWhicheverIsLonger) {
    // The longer width decides: 1600 for this line, 1000 for the short one below, whose own 300
    // plays no part. Both results fit 100 units a second plus 4 seconds: 16 + 4 and 10 + 4.
    EXPECT_FLOAT_EQ(WsNotification::ScrollSeconds(1600, 1000), 20.0f);
    EXPECT_FLOAT_EQ(WsNotification::ScrollSeconds(300, 1000), 14.0f);
}

}  // namespace
}  // namespace Velkar::Testing
