// The collect-heroes rows' rules: the milestone text and what a row reads of the save.
#include <gtest/gtest.h>

#include "events/collect/collect_heroes_scene.h"
#include "records/events/event_save.h"

namespace Velkar::Testing {
namespace {

TEST(CollectHeroesRow, TextShowsProgressOverMilestoneInTheShortestForm) {
    const struct {
        float progress, milestone;
        const char* text;
    } cases[] = {{3, 5, "3/5"}, {7, 5, "7/5"}, {2.5f, 10, "2.5/10"}, {0, 0.25f, "0/0.25"}};
    // Progress beyond the milestone is not capped, so 7 of 5 stays "7/5". Whole floats print
    // without decimals, while 2.5 and 0.25 keep theirs.
    for (const auto& c : cases)
        EXPECT_EQ(CollectHeroesMilestoneItem::MilestoneText(c.progress, c.milestone), c.text);
}

TEST(CollectHeroesRow, AnIdMissingFromTheSaveReadsAsNoProgressAndNotClaimed) {
    CollectHeroesData data;
    data.progress.Set("CHM1", 7);
    // CHM1 gets a value other than the default in both maps, so a lookup that ignored its id would
    // show up in the CHM9 checks.
    data.milestoneClaimed.Set("CHM1", true);
    EXPECT_FLOAT_EQ(CollectHeroesMilestoneItem::Progress(&data, "CHM1"), 7);
    EXPECT_TRUE(CollectHeroesMilestoneItem::Claimed(&data, "CHM1"));
    EXPECT_FLOAT_EQ(CollectHeroesMilestoneItem::Progress(&data, "CHM9"), 0);
    EXPECT_FALSE(CollectHeroesMilestoneItem::Claimed(&data, "CHM9"));
    // With no data at all even the id claimed above reads as not claimed, rather than crashing.
    EXPECT_FALSE(CollectHeroesMilestoneItem::Claimed(nullptr, "CHM1"));
}

}  // namespace
}  // namespace Velkar::Testing
