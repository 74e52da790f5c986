// The veteran summons once with friendship points and opens the full summon chest, by taps from
// home; the points paid, the hero and the chest's count are kept by the server.
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/save_records.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AFriendSummonAndTheSummonChestAreKept) {
    StartAtHome("veteran");
    const size_t before = HeroesHeld();

    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    TapShown("cell2/mainButton");
    RunUntil([this] { return Tree().find("\"Friend\"") != std::string::npos; });
    TapShown("btnSummon1");
    SeeTheSummonThrough();
    EXPECT_EQ(HeroesHeld(), before + 1);
    ExpectTheServerKeptIt("a friend summon");

    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    TapShown("btnChest");
    ASSERT_TRUE(RunUntil([this] {
        return Tree().find("Tap anywhere to continue") != std::string::npos;
    })) << Where();
    Back();
    WaitShown("s_gacha");
    BackHome();
    ExpectTheServerKeptIt("the summon chest");
}

// The chest's reward box goes with one tap beside its items, whether the player taps the moment it
// shows or once it has settled.
class SummonChestBox : public VeteranJourney, public ::testing::WithParamInterface<bool> {};

TEST_P(SummonChestBox, ClosesWithOneTap) {
    StartAtHome("veteran");
    // One summon fills the veteran's chest.
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    TapShown("cell2/mainButton");
    RunUntil([this] { return Tree().find("\"Friend\"") != std::string::npos; });
    TapShown("btnSummon1");
    SeeTheSummonThrough();
    ExpectTheServerKeptIt("a friend summon");
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    TapShown("btnChest");
    const auto shown = [this] {
        return Tree().find("Tap anywhere to continue") != std::string::npos;
    };
    ASSERT_TRUE(RunUntil(shown)) << Where();
    // The player taps the dimmed screen above the box; a tap on an item opens that item's tooltip.
    if (GetParam()) WaitAtRest("btnBackground");
    const auto backdrop = Driver().FindVisible("btnBackground").Get<Engine::RectTransform>();
    ASSERT_TRUE(backdrop);
    const glm::vec2 point = Client().Ui().ScreenPointOf(*backdrop, {0.5f, 0.1f});
    Client().PointerDown(point);
    RunFor(16);
    Client().PointerUp(point);
    EXPECT_TRUE(RunUntil([&] { return !shown(); }, 5'000)) << Where();
    WaitShown("s_gacha");
}

INSTANTIATE_TEST_SUITE_P(Taps, SummonChestBox, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Settled" : "AsItShows"; });

}  // namespace
}  // namespace Velkar::Testing
