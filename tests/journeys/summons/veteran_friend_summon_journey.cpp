// The veteran summons once with friendship points and opens the full summon chest, by taps from
// home; the points paid, the hero and the chest's count are kept by the server.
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

}  // namespace
}  // namespace Velkar::Testing
