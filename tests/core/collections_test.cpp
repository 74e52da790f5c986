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
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2], (std::vector<int>{7}));
    EXPECT_TRUE(GroupNumber(std::vector<int>{}, 3).empty());
    EXPECT_THROW(GroupNumber(seven, 0), std::invalid_argument);

    EXPECT_TRUE(TwoListDeference<int>({1, 2}, {2, 1}));
    EXPECT_FALSE(TwoListDeference<int>({1, 2}, {1, 2}));
    EXPECT_TRUE(TwoListDeference<int>({1}, {1, 1}));

    std::mt19937 random(3);
    const std::vector<int> five{1, 2, 3, 4, 5};
    const auto three = ChoiceRandom(five, 3, random);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    EXPECT_TRUE(ChoiceRandom(five, 0, random).empty());
    EXPECT_EQ(ChoiceRandom(five, 9, random).size(), 5u);

    std::vector<int> one{42};
    const auto before = random;
    Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(random, before);  // nothing drawn
    std::vector<int> shuffled = seven;
    Shuffle(shuffled, random);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, seven);
}

}  // namespace
}  // namespace Velkar
