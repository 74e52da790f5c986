// The lucky bee's keeper against scripted server answers: the shared one-minute cache and its
// force flag, the split of the gacha's rewards and the random sample of the gacha screen.
#include <gtest/gtest.h>

#include <set>

#include "core/registry/ingame_registry.h"
#include "events/luckybee/lucky_bee_gacha_scene.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kData = R"({"gachaPoint":150,"bossTicket":3})";
constexpr std::string_view kConfig = R"({
    "LuckyBeeConstantConfig":[{"gachaPointRewardRequire":"100"}],
    "LuckyBeeGachaConfig":[
        {"reward":"CUR1-100;CUR2-5","isSpecial":false},
        {"reward":"CUR8-1","isSpecial":true},
        {"reward":"CUR5-50","isSpecial":false}]})";

class LuckyBeeTest : public NetFixture {
protected:
    LuckyBeeTest() {
        auto& registry = SingleTonInGameHandleManager::Instance();
        if (!registry.IsRegistered<LuckyBeeManager>())
            registry.RegisterManager<LuckyBeeManager>("LuckyBeeManager");
        if (!registry.IsRegistered<LuckyBeeUtil>())
            registry.RegisterManager<LuckyBeeUtil>("LuckyBeeUtil");
        registry.Init();
    }
    ~LuckyBeeTest() override { SingleTonInGameHandleManager::Instance().ResetAll(); }

    LuckyBeeManager& Bee() { return LuckyBeeManager::Instance(); }
    template <class T>
    T Await(Engine::Task<T> task) {
        Finish(task);
        return task.Result();
    }
};

TEST_F(LuckyBeeTest, OneMinuteOfCacheSharedByBothRecordsUnlessForced) {
    http.Answer(200, std::string(kConfig));
    http.Answer(200, std::string(kData));
    Finish(Bee().InitAll());
    ASSERT_EQ(http.sent.size(), 2u) << "the creation's force fetches both";
    EXPECT_NE(http.sent[0].url.find("/api/marketplace/game/event/LuckyBee/config"),
              std::string::npos);
    EXPECT_NE(http.sent[1].url.find("/api/marketplace/game/lucky-bee"), std::string::npos);
    EXPECT_EQ(Bee().GetCacheLuckyBeeRespone()->gachaPoint, 150);

    // Within the minute both are served again without a request.
    loop.RunFor(30'000);
    const auto held = Await(Bee().InitData());
    EXPECT_EQ(held, Bee().GetCacheLuckyBeeRespone());
    Await(Bee().InitConfigData());
    EXPECT_EQ(http.sent.size(), 2u);

    // The events list's fetch always asks, even right after another.
    http.Answer(200, R"({"gachaPoint":180})");
    EXPECT_EQ(Await(LuckyBeeUtil::Instance().getLuckyBeeData())->gachaPoint, 180);
    EXPECT_EQ(http.sent.size(), 3u);

    // A refused fetch answers nothing and keeps the record, its time and the pending force.
    http.Answer(500, R"({"errorMessage":"down","errorCode":1})");
    EXPECT_FALSE(Await(LuckyBeeUtil::Instance().getLuckyBeeData()));
    EXPECT_EQ(Bee().GetCacheLuckyBeeRespone()->gachaPoint, 180);
    EXPECT_TRUE(Bee().Window().needForceAtNextCall);
    EXPECT_TRUE(ui.boxes.empty()) << "the lucky bee shows no error box";

    // A successful fetch of the configuration clears the force for the record too.
    http.Answer(200, std::string(kConfig));
    Await(Bee().InitConfigData());
    Await(Bee().InitData());
    EXPECT_EQ(http.sent.size(), 5u);
    // Past the minute the record is fetched again.
    loop.RunFor(61'000);
    http.Answer(200, R"({"gachaPoint":200})");
    EXPECT_EQ(Await(Bee().InitData())->gachaPoint, 200);
    EXPECT_EQ(http.sent.size(), 6u);
}

TEST_F(LuckyBeeTest, GachaRewardsSplitIntoBasicAndSpecialAndCellsShowDistinctOnes) {
    http.Answer(200, std::string(kConfig));
    Await(Bee().InitConfigData());
    const auto basic = LuckyBeeUtil::ListItemBasic();
    ASSERT_EQ(basic.size(), 3u) << "every entry of every basic row, in row order";
    EXPECT_EQ(basic[0].itemId, "CUR1");
    EXPECT_EQ(basic[1].itemId, "CUR2");
    EXPECT_EQ(basic[2].itemId, "CUR5");
    const auto special = LuckyBeeUtil::ListItemSpecial();
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0].itemId, "CUR8");
}

TEST(LuckyBeeSample, FiveRewardsInThreeCellsAreThreeDifferentOnes) {
    std::vector<Item> rewards;
    for (int i = 0; i < 5; ++i) rewards.emplace_back("R" + std::to_string(i), float(i + 1));
    std::set<std::string> everShown;
    for (unsigned seed = 0; seed < 40; ++seed) {
        std::mt19937 random(seed);
        const auto shown = LuckyBeeGachaScene::Sample(rewards, 3, random);
        ASSERT_EQ(shown.size(), 3u);
        std::set<std::string> ids;
        for (const Item& item : shown) ids.insert(item.itemId);
        EXPECT_EQ(ids.size(), 3u) << "seed " << seed;
        everShown.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(everShown.size(), 5u) << "every reward can be drawn";
    // Fewer rewards than cells fill the first cells only.
    std::mt19937 random(1);
    EXPECT_EQ(LuckyBeeGachaScene::Sample({Item("A", 1)}, 3, random).size(), 1u);
}

}  // namespace
}  // namespace Velkar::Testing
