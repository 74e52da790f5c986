// A batch of levels that the server refuses, or whose answer goes wrong, leaves the hero screen
// showing what the server holds: levels the server never stored are taken back, levels it did
// store are kept, and the player can go on playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "hero_flow_fixture.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/roster/formation_scene.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/controller.h"
#include "services/roster/sorter.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kLevelUpPath = "/api/v{version}/marketplace/game/hero/level-up";
constexpr int kLevels = 3;

class LevelUpAnswers : public HeroFlow {
protected:
    static bool OnTop(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        if (!manager || manager->ActiveShield()) return false;
        if (manager->Top() && manager->Top()->SceneName() == scene) return true;
        return manager->CurrentTabView() == scene &&
               (!manager->Top() || manager->Top()->SceneName() == "s_mainGame");
    }
    // The strongest hero that can still take a few levels, and that `also` takes: the roster
    // lists it among the first.
    static Engine::Ref<InventoryCharacterCard> Strongest(
        const std::function<bool(const InventoryCharacterCard&)>& also = nullptr) {
        for (const auto& card : Sorter::SortInventoryCharacterCard(
                 OwnedHeroes::GetAllCharacterCards(), SortStyle::Power)) {
            if (LevelUpRules::CheckCanLevelUp(*card, card->level + kLevels).canLevelUp &&
                (!also || also(*card)))
                return card;
        }
        return {};
    }
    // From wherever the game rests: the roster's tab, then the hero's card.
    void OpenHero(const std::string& genId) {
        Tap("tabFormation");
        ASSERT_TRUE(RunUntil([] { return OnTop(FormationScene::kScene); }));
        RunFor(500);
        const auto card = OwnedHeroes::Find(genId);
        ASSERT_TRUE(card);
        Tap("heroScroll/content/" + card->characterId + "-instanceId" + card->genId + "-Star" +
            std::to_string(card->star));
        ASSERT_TRUE(RunUntil([] { return OnTop(LevelUpScene::kScene); }));
        RunFor(500);
    }
    // The level the hero screen draws, each price of the next level as "owned/needed", and the
    // lock's picture.
    std::string Drawn() {
        const Controller* screen = SceneManager::Instance().Find(LevelUpScene::kScene);
        if (screen == nullptr) return "no hero screen";
        const auto text = [](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            return label ? label->Text() : std::string();
        };
        Engine::Node& root = *screen->GetNode();
        std::string out = "level " + text(*root.FindDeep("levelValueText"));
        for (const auto& price : root.FindDeep("priceContainer")->Children()) {
            if (price->ActiveSelf()) out += ", " + text(*price->FindDeep("amountText"));
        }
        return out + ", " + text(*root.FindDeep("lockIcon"));
    }
    std::string DrawnLevel() {
        const std::string drawn = Drawn();
        return drawn.substr(0, drawn.find(','));
    }
    // Confirms whatever box the failure brings until the game takes input again.
    void SettleAfterFailure() {
        const auto resting = [this] { return PastStart() && Quiet() && !BoxShown(); };
        // The failure takes a frame or two to show itself.
        RunFor(1000);
        for (int step = 0; step < 20 && !resting(); ++step) {
            RunUntil([&] { return resting() || BoxShown(); });
            if (BoxShown()) Tap("confirmButton");
            RunFor(500);
        }
        ASSERT_TRUE(resting());
        TakeErrors();
    }
};

struct Failure {
    const char* name;
    // The sandbox's control line that spoils the level-up request.
    std::string control;
    // The server stored the levels before the answer went wrong.
    bool stored;
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class LevelUpFailure : public LevelUpAnswers, public ::testing::WithParamInterface<Failure> {};

// Three levels bought, then the hero screen is left, which sends them; the request fails. What
// the screen shows afterwards is what a restart shows, the levels the server holds.
TEST_P(LevelUpFailure, LeavesTheHeroAtTheServersLevel) {
    StartVeteran();
    const auto hero = Strongest();
    ASSERT_TRUE(hero);
    const std::string genId = hero->genId;
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    const std::string before = Drawn();
    const int level = hero->level;
    ASSERT_EQ(DrawnLevel(), "level " + std::to_string(level));
    for (int tap = 0; tap < kLevels; ++tap) {
        Tap("btnLevelUp");
        RunFor(300);
    }
    const std::string bought = Drawn();
    ASSERT_EQ(DrawnLevel(), "level " + std::to_string(level + kLevels));
    TakeSent();

    EXPECT_EQ(Control(GetParam().control), "ok");
    Tap("btnBack");
    ASSERT_NO_FATAL_FAILURE(SettleAfterFailure());
    EXPECT_EQ(SentTo("/hero/level-up").size(), 1U) << "one request, never sent twice";
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    const std::string after = Drawn();
    EXPECT_EQ(after, GetParam().stored ? bought : before);

    Restart();
    ReachHome();
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    EXPECT_EQ(Drawn(), after) << "the screen showed what the server holds";
}

// Two levels leave as the skill page opens; a third is bought back on the gear page, and the
// game is killed before anything sends it. The next start shows the two levels the server got,
// and the gold they cost, not the third.
TEST_F(LevelUpAnswers, AGameKilledBetweenBatchesComesBackWithTheBatchesSent) {
    StartVeteran();
    const auto hero = Strongest();
    ASSERT_TRUE(hero);
    const std::string genId = hero->genId;
    const int level = hero->level;
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    TakeSent();
    for (int tap = 0; tap < 2; ++tap) {
        Tap("btnLevelUp");
        RunFor(300);
    }
    Tap("btnSkill");
    RunFor(1000);
    EXPECT_EQ(SentTo("/hero/level-up").size(), 1U);
    Tap("btnGear");
    RunFor(1000);
    const std::string sent = Drawn();
    ASSERT_EQ(DrawnLevel(), "level " + std::to_string(level + 2));
    Tap("btnLevelUp");
    RunFor(300);
    ASSERT_EQ(DrawnLevel(), "level " + std::to_string(level + 3));
    EXPECT_TRUE(SentTo("/hero/level-up").empty());

    Restart();
    ReachHome();
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    EXPECT_EQ(Drawn(), sent);
}

// Three levels wait to be sent when the player takes the hero's gear off and the server refuses
// that, with the record fetched again (500) or the game started again (403): neither holds the
// levels yet, and they leave as the screen closes. What the hero screen shows next is what a
// restart shows, with the three levels.
class LevelsWaiting : public LevelUpAnswers, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelsWaiting, WhenAnotherRequestIsRefusedAreShownAsTheServerKeepsThem) {
    StartVeteran();
    const auto hero = Strongest([](const InventoryCharacterCard& card) {
        return std::any_of(card.equipments.begin(), card.equipments.end(),
                           [](const std::string& id) { return !id.empty(); });
    });
    ASSERT_TRUE(hero);
    const std::string genId = hero->genId;
    const int level = hero->level;
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    for (int tap = 0; tap < kLevels; ++tap) {
        Tap("btnLevelUp");
        RunFor(300);
    }
    EXPECT_EQ(Control("fault /api/marketplace/game/equipment-card/un-equip-all " +
                      std::string(GetParam())),
              "ok");
    Tap("btnRemoveGear");
    ASSERT_NO_FATAL_FAILURE(SettleAfterFailure());
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    const std::string after = Drawn();
    EXPECT_EQ(DrawnLevel(), "level " + std::to_string(level + kLevels));

    Restart();
    ReachHome();
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    EXPECT_EQ(Drawn(), after);
}

INSTANTIATE_TEST_SUITE_P(Refusals, LevelsWaiting, ::testing::Values("500", "403"));

// The lock is turned on and the screen left; the server refuses the session. The lock shown
// afterwards is the one the server holds, as after a restart.
TEST_F(LevelUpAnswers, ARefusedLockIsNotShownAsKept) {
    StartVeteran();
    const auto hero = Strongest([](const InventoryCharacterCard& card) { return !card.locked; });
    ASSERT_TRUE(hero);
    const std::string genId = hero->genId;
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    const std::string before = Drawn();
    Tap("lockToggle");
    RunFor(300);
    ASSERT_NE(Drawn(), before);
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/hero/change-lock 401"), "ok");
    Tap("btnBack");
    ASSERT_NO_FATAL_FAILURE(SettleAfterFailure());
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    EXPECT_EQ(Drawn(), before);

    Restart();
    ReachHome();
    ASSERT_NO_FATAL_FAILURE(OpenHero(genId));
    EXPECT_EQ(Drawn(), before);
}

std::string Fault(std::string_view mode) {
    return "fault " + std::string(kLevelUpPath) + " " + std::string(mode);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LevelUpFailure,
    ::testing::Values(
        Failure{"ServerError", Fault("500"), false}, Failure{"SessionRefused", Fault("401"), false},
        Failure{"Forbidden", Fault("403"), false},
        Failure{"NotEnough",
                "answer " + std::string(kLevelUpPath) +
                    R"( 400 {"errorMessage":"STRING_NOT_ENOUGH_RESOURCES","errorCode":3001})",
                false},
        Failure{"LineLost", Fault("drop"), true}, Failure{"HalfAnswer", Fault("truncated"), true},
        Failure{"MistypedAnswer", Fault("mistyped"), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velkar::Testing
