/*
 * Checks how answers and local changes are merged into the player's save, and what is announced
 * for them. The fixture builds a small configuration and save in memory, and the tests call the
 * service's handlers on them directly, so no answer has to be scripted. The handlers change
 * SaveData and report through signals and the event bus, which the tests record as lists and
 * compare in order. Hooks and GameData are reached through static calls and outlive a test, so
 * they are cleared again after use.
 */
#include <gtest/gtest.h>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "net/request/save_hooks.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/battle_model/character_info.h"
#include "services/roster/sorter.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

using Engine::MakeRef;
using Engine::Ref;

// Starts each test from the same save: 120 of CUR1, and level 4 with 20 experience. Expected
// totals and changes are counted from there.
class SavePatchingTest : public NetFixture {
protected:
    SavePatchingTest() {
        // Whatever an earlier start bound, these tests choose their own hooks.
        SaveHooks::Current().heroBattleForm = {};
        SaveHooks::Current().totemOrder = {};
        auto& configs = *(service->DataConfigs = MakeRef<ConfigAll>());
        // SyncAddItem takes an item just when it has a row here, which is why UNKNOWN is dropped
        // later. Reward totals have no such condition: NEW has no row and is stored.
        for (const char* id : {"CUR1", "CUR3", "GEM"}) {
            auto row = MakeRef<ItemConfig>();
            row->itemId = id;
            configs.ItemConfigRef.Set(id, row);
        }
        // A row's expNeed is the price of reaching that level from the one below: from level 4
        // with 170 experience, 100 buys level 5 and 70 remain. Level 7 is the last row and so the
        // highest level that can be reached.
        for (auto [level, need] : {std::pair{5, 100}, {6, 300}, {7, 500}}) {
            auto row = MakeRef<AccountConfig>();
            row->level = level;
            row->expNeed = need;
            configs.AccountConfig.push_back(row);
            configs.AccountConfigRef.Set(level, row);
        }
        for (int star = 1; star <= 6; ++star) {
            auto row = MakeRef<RacePoint>();
            row->star = star;
            row->point = star * star * 10;  // 10 40 90 160 250 360
            configs.RacePoint.push_back(row);
        }
        for (auto [id, race] :
             {std::pair{"wolf", RaceCharacterType::Beast}, {"knight", RaceCharacterType::Human}}) {
            auto row = MakeRef<FollowerCharacter>();
            row->followerId = id;
            row->race = race;
            row->flag = "Active";
            configs.FollowerCharacterRef.Set(id, row);
        }
        // Caps exist for stars 1 and 2 alone, so the tests give one of these stars to a hero they
        // put in a totem slot.
        for (auto [star, max] : {std::pair{1, 40}, {2, 60}}) {
            auto row = MakeRef<LevelLimit>();
            row->star = star;
            row->maxLevel = max;
            configs.LevelLimit.push_back(row);
        }
        configs.PiggyBankConfig = MakeRef<PiggyBankConfig>();
        configs.PiggyBankConfig->maxAmount = 100;

        auto& save = *(service->SaveData = MakeRef<User>());
        save.inventory = MakeRef<InventoryData>();
        save.inventory->items.Set("CUR1", 120.0f);
        save.progress = MakeRef<ProgressData>();
        save.progress->currentLevel = 4;
        save.progress->currentExp = 20;
        items = service->OnInventoryItemChanged.Connect(
            [this](const std::string& id, float total, float change) {
                changes.push_back(fmt::format("{} {} {}", id, total, change));
            });
        levels = service->OnLevelChanged.Connect(
            [this](int level, std::int64_t exp) { levelChanges.push_back({level, exp}); });
    }

    // Puts the card straight into the save, with no message, library score or totem refresh; a
    // second call with the same id replaces the first. The returned reference is the stored card
    // itself, so a test can still change it.
    Ref<InventoryCharacterCard> Hero(std::string id, std::string kind, int star, int level) {
        auto card = MakeRef<InventoryCharacterCard>();
        card->genId = std::move(id);
        card->characterId = std::move(kind);
        card->star = star;
        card->level = level;
        service->SaveData->inventory->characterCards.Set(card->genId, card);
        return card;
    }

    // The hooks outlive the fixture, so what a test bound must not reach the next one.
    ~SavePatchingTest() override {
        SaveHooks::Current().heroBattleForm = {};
        SaveHooks::Current().totemOrder = {};
    }

    User& Save() { return *service->SaveData; }

    std::vector<std::string> changes;
    std::vector<std::pair<int, std::int64_t>> levelChanges;
    // Declared after the two lists that the callbacks write to, so the connections are destroyed
    // before them.
    Engine::Connection items, levels;
};

TEST_F(SavePatchingTest, RewardTotalsAreSetNotAdded) {
    BaseResponse answer;
    answer.rewardItems.Set("CUR1", 500.0f);
    answer.rewardItems.Set("NEW", 25.0f);
    service->HandleRewardResponse(answer);
    // The same answer again must leave the amounts alone: 500 - 120 gives a change of 380 the
    // first time and 0 the second. A message is still sent for a change of 0.
    service->HandleRewardResponse(answer);
    EXPECT_EQ(Save().inventory->items.At("CUR1"), 500.0f);
    const std::vector<std::string> expected{"CUR1 500 380", "NEW 25 25", "CUR1 500 0", "NEW 25 0"};
    EXPECT_EQ(changes, expected);

    answer.errorMessage = "refused";
    answer.rewardItems.Set("CUR1", 1.0f);
    service->HandleRewardResponse(answer);
    EXPECT_EQ(Save().inventory->items.At("CUR1"), 500.0f) << "a failed envelope merges nothing";
}

TEST_F(SavePatchingTest, SyncsMoveAmountsAndTurnExperienceIntoLevels) {
    service->SyncAddItem(std::vector<Item>{{"GEM", 25}, {"UNKNOWN", 9}});
    service->SyncRemoveItem(Item{"CUR1", 130});
    EXPECT_EQ(Save().inventory->items.At("GEM"), 25.0f);
    EXPECT_EQ(Save().inventory->items.At("CUR1"), 0.0f) << "never below 0";
    EXPECT_FALSE(Save().inventory->items.Contains("UNKNOWN"));
    // Two entries of one item in one reward both count, in a gain and in a cost alike.
    service->SyncAddItem(std::vector<Item>{{"GEM", 10}, {"CUR1", 40}, {"GEM", 5}});
    // 25 + 10 + 5. Had the last GEM entry replaced the first, this would be 30.
    EXPECT_EQ(Save().inventory->items.At("GEM"), 40.0f);
    service->SyncRemoveItem(std::vector<Item>{{"GEM", 12}, {"GEM", 8}});
    EXPECT_EQ(Save().inventory->items.At("GEM"), 20.0f);

    struct Case {
        int level;
        std::int64_t exp, add;
        int endLevel;
        std::int64_t endExp;
    };
    // Traced with the needs 100, 300 and 500: 20 + 150 = 170 pays 100 for level 5 and leaves 70.
    // 20 + 80 meets the need exactly, so the level rises and 0 remain. 400 crosses two levels and
    // ends at 6, still with one message. From level 6, 10 + 10000 reaches 7, where no further row
    // exists and the experience is set to that row's 500.
    const Case cases[] = {
        {4, 20, 150, 5, 70},                               // through level 5 (100)
        {4, 20, 80, 5, 0},                                 // exactly the next level
        {4, 20, 50, 4, 70},                                // not enough
        {4, 0, 100 + 300, 6, 0}, {6, 10, 10'000, 7, 500},  // past the last row: the bar shows full
    };
    for (const Case& c : cases) {
        Save().progress->currentLevel = c.level;
        Save().progress->currentExp = c.exp;
        levelChanges.clear();
        service->SyncAddItem(Engine::OrderedMap<std::string, float>{{"CUR3", float(c.add)}});
        EXPECT_EQ(Save().progress->currentLevel, c.endLevel) << c.add;
        EXPECT_EQ(Save().progress->currentExp, c.endExp) << c.add;
        EXPECT_EQ(levelChanges.size(), 1u);
    }
    EXPECT_FALSE(Save().inventory->items.Contains("CUR3")) << "experience is no amount";
    levelChanges.clear();
    // Taking CUR3 away arrives as negative experience; no level is lowered and no message goes
    // out.
    service->SyncRemoveItem(Item{"CUR3", 50});
    EXPECT_TRUE(levelChanges.empty()) << "negative experience changes nothing";
}

TEST_F(SavePatchingTest, RewardHeroesJoinTheInventoryAndTheLibrary) {
    std::vector<size_t> announced;
    auto heroes =
        service->OnNewHeroes.Connect([&](const std::vector<Ref<InventoryCharacterCard>>& list) {
            announced.push_back(list.size());
        });
    BaseResponse answer;
    for (auto [id, kind, star] : {std::tuple{"h1", "wolf", 3}, {"h2", "knight", 1}}) {
        auto hero = MakeRef<InventoryHeroCard>();
        hero->id = id;
        hero->followerId = kind;
        hero->star = star;
        answer.rewardHeroes.push_back(hero);
    }
    answer.avatarFrames = {"frame1"};
    service->HandleRewardResponse(answer);
    EXPECT_EQ(announced, std::vector<size_t>{2});
    EXPECT_EQ(Save().inventory->characterCards.At("h1")->characterId, "wolf");
    EXPECT_EQ(Save().lb->beastScore, 90);
    EXPECT_EQ(Save().lb->humanScore, 10);
    EXPECT_EQ(Save().inventory->avatarFrames, std::vector<std::string>{"frame1"});

    // Reaching 5 stars from a recorded 3 adds position 4 minus position 2; no more for 4.
    service->CheckUpdateLibrary(*Hero("h3", "wolf", 5, 1));
    EXPECT_EQ(Save().lb->beastScore, 90 + 250 - 90);
    // The library counts the best star reached per kind, here 5, so a further wolf of star 4 adds
    // nothing.
    service->CheckUpdateLibrary(*Hero("h4", "wolf", 4, 1));
    EXPECT_EQ(Save().lb->beastScore, 250);
    service->HandleRewardResponse(BaseResponse{});
    EXPECT_EQ(announced.size(), 1u) << "no heroes, no message";
}

// Writes every save message of the bus and of the service's signals into one log.
class SaveMessages : public IRegister {
public:
    // Listens on the bus and on the signals with one shared log, so the position of an entry shows
    // which of the two came first. The callbacks hold this object's address, so it has to stay
    // where it was built.
    explicit SaveMessages(ServerManager& server) {
        subscriptions.push_back(EventSubscription::To<EventItemChange>(this));
        subscriptions.push_back(EventSubscription::To<EventLvlChange>(this));
        subscriptions.push_back(EventSubscription::To<EventCombatPowerChange>(this));
        subscriptions.push_back(EventSubscription::To<EventNewHero>(this));
        subscriptions.push_back(EventSubscription::To<EventLostHero>(this));
        signals.push_back(server.OnInventoryItemChanged.Connect(
            [this](const std::string& id, float, float) { log.push_back("signal item " + id); }));
        signals.push_back(server.OnLevelChanged.Connect(
            [this](int, std::int64_t) { log.push_back("signal level"); }));
        signals.push_back(server.OnCombatPowerChanged.Connect(
            [this](std::int64_t) { log.push_back("signal power"); }));
        signals.push_back(
            server.OnNewHeroes.Connect([this](const std::vector<Ref<InventoryCharacterCard>>&) {
                log.push_back("signal new");
            }));
        signals.push_back(
            server.OnLostHeroes.Connect([this](const std::vector<Ref<InventoryCharacterCard>>&) {
                log.push_back("signal lost");
            }));
    }

    void OnEvent(const EventBase& message) override {
        switch (message.Id) {
            case EventEnum::ItemsChange: {
                const auto& change = static_cast<const EventItemChange&>(message);
                log.push_back(fmt::format("bus item {} {} {}", change.IdItems, change.TotalValue,
                                          change.ValueChanged));
                break;
            }
            case EventEnum::LevelChange: {
                const auto& change = static_cast<const EventLvlChange&>(message);
                log.push_back(fmt::format("bus level {} {}", change.NewLvl, change.CurrentExp));
                break;
            }
            case EventEnum::CombatPowerChange:
                log.push_back(
                    fmt::format("bus power {}",
                                static_cast<const EventCombatPowerChange&>(message).CombatPower));
                break;
            case EventEnum::NewHero: {
                std::string ids;
                for (const auto& hero : static_cast<const EventNewHero&>(message).newHeroes)
                    ids += " " + hero->GenId;
                log.push_back("bus new" + ids);
                break;
            }
            case EventEnum::LostHero: {
                std::string ids;
                for (const auto& hero : static_cast<const EventLostHero&>(message).heroes)
                    ids += " " + hero->GenId;
                log.push_back("bus lost" + ids);
                break;
            }
            default:
                break;
        }
    }

    std::vector<std::string> log;

private:
    // Declared after log, so the subscriptions and connections end before the text they write to
    // does.
    std::vector<EventSubscription> subscriptions;
    std::vector<Engine::Connection> signals;
};

TEST_F(SavePatchingTest, EveryChangeGoesOnTheBusBeforeTheSignal) {
    // Binds the hook that the fixture left empty. Hero messages on the bus carry heroes with a
    // GenId, while the signals carry inventory cards, so a battle form has to be made from the
    // card.
    SaveHooks::Current().heroBattleForm = [](const InventoryCharacterCard& card) {
        return MakeRef<CharacterInfo>(card);
    };
    SaveMessages messages(*service);
    std::vector<std::string> rewardedHeroes;
    auto rewards = SaveHooks::Current().onRewardHeroes.Connect(
        [&](const std::vector<Ref<InventoryCharacterCard>>& cards) {
            for (const auto& card : cards) rewardedHeroes.push_back(card->genId);
        });
    BaseResponse answer;
    answer.rewardItems.Set("CUR1", 500.0f);
    auto rewarded = MakeRef<InventoryHeroCard>();
    rewarded->id = "h1";
    rewarded->followerId = "wolf";
    rewarded->star = 1;
    answer.rewardHeroes.push_back(rewarded);
    service->HandleRewardResponse(answer);
    service->UpDateItems({{"GEM", 7.0f}});
    // GEM goes from 7 to 10 and is reported as total 10, change 3. CUR3 is turned into experience
    // and appears as a level message.
    service->SyncAddItem(Engine::OrderedMap<std::string, float>{{"GEM", 3.0f}, {"CUR3", 150.0f}});
    service->UpdateCombatPower(4321);
    service->HandleAddHeroes({Hero("s1", "knight", 2, 1), Hero("s2", "wolf", 1, 1)});
    // An id that is not in the inventory is skipped, and the others are reported together in the
    // order asked.
    service->HandleRemoveHeroes({"s1", "nobody", "h1"});
    service->HandleAddHeroes({});
    service->HandleRemoveHeroes({"nobody"});
    const std::vector<std::string> expected{
        "bus item CUR1 500 380",
        "signal item CUR1",  // reward totals
        "bus new h1",
        "signal new",  // reward heroes
        "bus item GEM 7 7",
        "signal item GEM",  // absolute amounts
        "bus item GEM 10 3",
        "signal item GEM",  // deltas
        "bus level 5 70",
        "signal level",  // 20 + 150 experience, 100 for level 5
        "bus power 4321",
        "signal power",  //
        "bus new s1 s2",
        "signal new",  // summoned
        "bus lost s1 h1",
        "signal lost",  // retired; no message for empty lists
    };
    EXPECT_EQ(messages.log, expected);
    EXPECT_EQ(rewardedHeroes, std::vector<std::string>{"h1"}) << "summons are no reward";
}

TEST_F(SavePatchingTest, TheTotemLiftsSlotHeroesToTheFifthMainHero) {
    Save().totem = MakeRef<TotemData>();
    // Levels 90, 80 and 70 leave two of the five main places open. The hero main comes in on top
    // with 95, and slotted gets the last place with 10, as no sixth active hero outranks it.
    for (auto [id, level] : {std::pair{"a", 90}, {"b", 80}, {"c", 70}}) Hero(id, "wolf", 3, level);
    Hero("slotted", "knight", 2, 10);
    Hero("main", "knight", 1, 95);
    // A kind the configuration has switched off never takes a main place, however high.
    auto retired = MakeRef<FollowerCharacter>();
    retired->followerId = "ghost";
    retired->flag = "Inactive";
    service->DataConfigs->FollowerCharacterRef.Set("ghost", retired);
    Hero("ghost1", "ghost", 5, 99);
    // The third slot names a hero that the inventory lacks. After the refresh all three slots are
    // empty: two heroes became main, and gone does not exist.
    for (auto [id, original] : {std::pair{"slotted", 10}, {"main", 95}, {"gone", 3}}) {
        auto slot = MakeRef<TotemSlot>();
        slot->characterCardId = id;
        slot->originalLevel = original;
        Save().totem->totemSlotList.push_back(slot);
    }
    service->RefreshTotem();
    const std::vector<std::string> main{"main", "a", "b", "c", "slotted"};
    EXPECT_EQ(Save().totem->mainHeroList, main) << "five heroes: the slotted one is main now";
    for (const auto& slot : Save().totem->totemSlotList) EXPECT_EQ(slot->characterCardId, "");

    // Five others outrank the slot heroes: they get the fifth's level, capped by their star.
    Save().inventory->characterCards.Erase("main");
    Hero("d", "wolf", 3, 60);
    Hero("e", "wolf", 3, 50);
    Hero("star1", "knight", 1, 12);
    // The order is now 90, 80, 70, 60, 50, so e sets the level for the slots. slotted may go to 60
    // with star 2 and gets the full 50; star1 is stopped at 40.
    Save().totem->totemSlotList[0]->characterCardId = "slotted";
    Save().totem->totemSlotList[1]->characterCardId = "star1";
    Save().totem->totemSlotList[1]->originalLevel = 12;
    service->RefreshTotem();
    EXPECT_EQ(Save().totem->mainHeroList, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Save().inventory->characterCards.At("slotted")->level, 50);
    EXPECT_EQ(Save().inventory->characterCards.At("star1")->level, 40) << "star 1 caps at 40";
    EXPECT_EQ(service->GetOriginLevelCharacterByGenId("star1"), 12);
    // slotted now stands at 50, level with e, so a refresh has to give the same outcome when it
    // starts from lifted levels.
    service->RefreshTotem();
    EXPECT_EQ(Save().inventory->characterCards.At("slotted")->level, 50) << "stable on rerun";
}

TEST_F(SavePatchingTest, TheTotemOrdersTiesByPowerKindCreationAndId) {
    SaveHooks::Current().totemOrder = [](const SaveHooks::Cards& cards) {
        return Sorter::SortInventoryCharacterCard(cards, SortStyle::Totem);
    };
    // A copy of the fixture's configuration goes into GameData for the time of this test; the last
    // line takes it out again.
    GameData::SetConfig(std::make_shared<ConfigAll>(*service->DataConfigs));
    Save().totem = MakeRef<TotemData>();
    // The ties are set against the order of insertion: x2 is created last but is a knight, x3 is
    // added before x0 with the same creation, and x1 is added first yet ends last. With top, five
    // heroes fill the five places, so the whole order can be read.
    for (auto [id, kind, created] : {std::tuple{"x1", "wolf", 200},
                                     {"x2", "knight", 300},
                                     {"x3", "wolf", 100},
                                     {"x0", "wolf", 100}}) {
        Hero(id, kind, 2, 50)->createdAt = created;
    }
    Hero("top", "wolf", 1, 51);
    service->RefreshTotem();
    // Equal levels and base powers: the kind "knight" before "wolf", then the earlier creation,
    // then the instance id.
    EXPECT_EQ(Save().totem->mainHeroList,
              (std::vector<std::string>{"top", "x2", "x0", "x3", "x1"}));
    GameData::SetConfig(nullptr);
}

TEST_F(SavePatchingTest, FormationsLoseAndRenameHeroesInPlace) {
    Save().formationHeroes = MakeRef<FormationData>();
    Save().formationHeroes->mainFormation = {"a", "b", ""};
    Save().pvp = MakeRef<ArenaData>();
    Save().pvp->attackFormation = {"b", "c"};
    std::vector<std::string> friendly{"b"};
    // The callback hands out a pointer to the list, so the service edits friendly in place; the
    // list has to live as long as those calls are made.
    service->SetExtraFormations([&] { return std::vector<std::vector<std::string>*>{&friendly}; });
    std::vector<std::string> single{"a", "b", ""};
    // Emptying keeps the length, so the other heroes keep their places. The return value tells
    // whether anything was found.
    EXPECT_TRUE(ServerManager::RemoveSlotInFormation(single, {"b"}));
    EXPECT_EQ(single, (std::vector<std::string>{"a", "", ""}));
    EXPECT_FALSE(ServerManager::RemoveSlotInFormation(single, {"z"}));

    // b and c are both used up for up. mainFormation holds just b and has it replaced;
    // attackFormation holds both, so its first place becomes up.
    service->ChangeIdOfSlotInFormation({{{"b", "c"}, "up"}});
    EXPECT_EQ(Save().formationHeroes->mainFormation, (std::vector<std::string>{"a", "up", ""}));
    // No hero stands in one formation twice: the second consumed hero's place is emptied.
    EXPECT_EQ(Save().pvp->attackFormation, (std::vector<std::string>{"up", ""}));
    Save().formationHeroes->mainFormation = {"a", "b"};
    // Here the new id already stands in the formation, so b's place is emptied and the a in the
    // first place stays.
    service->ChangeIdOfSlotInFormation({{{"b"}, "a"}});
    EXPECT_EQ(Save().formationHeroes->mainFormation, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(friendly, std::vector<std::string>{"up"});
    service->UpdateAllFormationAfterRemoveCharacter({"up"});
    EXPECT_EQ(Save().pvp->attackFormation, (std::vector<std::string>{"", ""}));

    Save().pvp->equipmentCardIds = {"w1", "a1", "h1", "t1"};
    bool changed = false;
    // a1 is replaced by a2 and x matches nothing. The named fields are filled from the list by
    // position: the second place goes to armorInventoryId and the fourth to trinketInventoryId,
    // which is filled although that place did not change.
    service->UpdateAllEquipmentAfterBlacksmith({"a1", "x"}, "a2", changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Save().pvp->armorInventoryId, "a2");
    EXPECT_EQ(Save().pvp->trinketInventoryId, "t1");
}

TEST_F(SavePatchingTest, PiggyBankQuestAndTutorialRepairs) {
    std::vector<std::string> activity;
    auto quests = service->OnQuestActivity.Connect(
        [&](const std::string& what, int amount) { activity.push_back(what); });
    // 70 + 50 would be 120 and is held at the 100 of the configuration. The quest activity is sent
    // when the bank becomes full, so the third call, which finds it full, adds none.
    service->UpdatePointPiggyBank(70);
    service->UpdatePointPiggyBank(50);
    service->UpdatePointPiggyBank(50);
    EXPECT_EQ(Save().progress->piggyBank, 100);
    EXPECT_EQ(activity, std::vector<std::string>{"MaxPiggyBank"});

    auto row = MakeRef<DailyQuestConfig>();
    row->requireNumber = 8;
    service->DataConfigs->DailyQuestConfigRef.Set("q1", row);
    auto quest = MakeRef<QuestData>();
    quest->dailyQuest = MakeRef<GroupQuest>();
    for (auto [id, claimed] : {std::pair{"q1", true}, {"q2", true}}) {
        auto progress = MakeRef<QuestProgress>();
        progress->isClaimed = claimed;
        progress->acquireNumber = 2;
        quest->dailyQuest->progress.Set(id, progress);
    }
    // A claimed quest counts as finished, so its number is raised from 2 to the 8 that its row
    // requires.
    service->FixQuestData(quest);
    EXPECT_EQ(quest->dailyQuest->progress.At("q1")->acquireNumber, 8);
    EXPECT_EQ(quest->dailyQuest->progress.At("q2")->acquireNumber, 2) << "no row, no change";

    Save().lb = MakeRef<LbData>();
    // 1005 is the first stage at which the repair writes the intro entry; one below it nothing is
    // written.
    Save().lb->currentAreaStage = 1004;
    service->FixTutorialData();
    EXPECT_FALSE(Save().tutorial && Save().tutorial->features.Contains("intro"));
    Save().lb->currentAreaStage = 1005;
    service->FixTutorialData();
    EXPECT_EQ(Save().tutorial->features.At("intro"), 999);
}

}  // namespace
}  // namespace Velkar::Testing
