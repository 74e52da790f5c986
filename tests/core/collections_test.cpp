// Batches, list comparison, random choice and shuffling.
#include <gtest/gtest.h>

#include <set>

#include "core/util/collections.h"

namespace Velkar {
namespace {

using namespace Utilities;

TEST(Collections, BatchesCompareAndDraw) {
    const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
    const auto batches = GroupNumber(seven, 3);
    // Seven elements in groups of three split as 3 + 3 + 1, so the last batch is short rather than
    // padded or dropped.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2], (std::vector<int>{7}));
    EXPECT_TRUE(GroupNumber(std::vector<int>{}, 3).empty());
    EXPECT_THROW(GroupNumber(seven, 0), std::invalid_argument);

    // The answer is true when the lists differ, and both order and length count: {1, 2} against
    // {2, 1} is already a difference.
    EXPECT_TRUE(TwoListDeference<int>({1, 2}, {2, 1}));
    EXPECT_FALSE(TwoListDeference<int>({1, 2}, {1, 2}));
    EXPECT_TRUE(TwoListDeference<int>({1}, {1, 1}));

    std::mt19937 random(3);
    const std::vector<int> five{1, 2, 3, 4, 5};
    const auto three = ChoiceRandom(five, 3, random);
    // The set collapses repeats, and the source has no equal values, so a size of 3 proves that no
    // element was drawn twice.
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    EXPECT_TRUE(ChoiceRandom(five, 0, random).empty());
    EXPECT_EQ(ChoiceRandom(five, 9, random).size(), 5u);

    std::vector<int> one{42};
    // Comparing two engines compares their whole state, so a single number drawn by Shuffle would
    // make this copy unequal.
    const auto before = random;
    Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(random, before);  // nothing drawn
    std::vector<int> shuffled = seven;
    Shuffle(shuffled, random);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, seven);
}

TEST(Collections, WeightedDrawsLookupsAndTimingMarks) {
    std::mt19937 random(7);
    int threes = 0;
    int fives = 0;
    for (int i = 0; i < 8000; ++i) {
        const int drawn = RandomWithWeigh({0, 3, 0, 5}, random);
        ASSERT_TRUE(drawn == 3 || drawn == 5) << drawn;  // the weight itself, never a 0 one
        (drawn == 3 ? threes : fives)++;
    }
    // Weights 3 and 5 add to 8, so 8000 draws should give 8000 * 3 / 8 = 3000 and 5000. The
    // standard deviation is about 43, which leaves 250 a wide margin.
    EXPECT_NEAR(threes, 3000, 250);
    EXPECT_NEAR(fives, 5000, 250);
    EXPECT_EQ(RandomWithWeigh({}, random), -1);
    EXPECT_EQ(RandomWithWeigh({0, 0}, random), -1);

    Engine::OrderedMap<std::string, int> counts;
    counts["CUR1"] = 4;
    EXPECT_EQ(GetOrDefault(counts, std::string("CUR1")), 4);
    EXPECT_EQ(GetOrDefault(counts, std::string("CUR2")), 0);
    EXPECT_FALSE(counts.Contains("CUR2"));  // looking up adds nothing

    // The mark is the remainder of the time after whole blocks of 60000: 125123456 - 2085 * 60000
    // = 23456, and 60000 itself gives 0. An empty label also drops its colon.
    EXPECT_EQ(LoggerTime::TimeMark("", 125'123'456), "<color=cyan>23456</color>");
    EXPECT_EQ(LoggerTime::TimeMark("load", 60'000), "<color=cyan>load: 0</color>");
}

}  // namespace
}  // namespace Velkar
