// The answer cache, the counted registry, the memoising map, the node pools and the heap.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/containers/pool_manager.h"
#include "core/containers/priority_queue.h"
#include "core/containers/temporary.h"
#include "engine/scene/node.h"

namespace Velkar {
namespace {

// Exercises five containers, each through its public calls. The timed cache reads a clock supplied
// by the test, so expiry is checked by moving a variable instead of waiting. The counted registry
// and the memoising map call back into lambdas that record or count what they receive. The node
// pools sit behind a shared instance, so that test clears its own pools before it ends. The heap
// is tried with its default order and with a reversed comparison.
TEST(Temporary, ExpiresAfterItsDurationAndStaysStaleUntilStoredAgain) {
    double now = 100;
    Temporary cache([&] { return now; });
    cache.SetData("guild", std::string("v"), 10);
    std::string data;
    // Stored at 100 for 10, the entry is still good at exactly 110 and stale at 110.01: the end of
    // the duration is inclusive.
    now = 110;
    EXPECT_TRUE(cache.TryGetTempDataIfNoChange("guild", data));
    EXPECT_EQ(data, "v");
    now = 110.01;
    EXPECT_FALSE(cache.TryGetTempDataIfNoChange("guild", data));
    // A failed lookup also overwrites the output, so the "v" of the earlier success does not
    // linger.
    EXPECT_EQ(data, "");
    now = 50;  // stale stays stale, even if the clock went back
    EXPECT_FALSE(cache.TryGetTempDataIfNoChange("guild", data));
    // GetTempData ignores staleness and still returns the old value.
    EXPECT_EQ(cache.GetTempData<std::string>("guild"), "v");
    cache.SetData("guild", std::string("w"));
    now = 1e9;  // no duration: never expires
    EXPECT_TRUE(cache.TryGetTempDataIfNoChange("guild", data));
    EXPECT_EQ(data, "w");
}

TEST(Temporary, ChangeMarksAbsentEntriesAndWrongTypes) {
    Temporary cache([] { return 0.0; });
    cache.SetData("flags", 7);
    cache.SetChange("flags");
    int number = -1;
    EXPECT_FALSE(cache.TryGetTempDataIfNoChange("flags", number));
    EXPECT_EQ(cache.GetTempData<int>("flags"), 7);
    EXPECT_FALSE(cache.TryGetTempDataIfNoChange("missing", number));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(cache.GetTempData<int>("missing"), std::nullopt);
    cache.SetData("flags", 8);
    // The requested type must be the stored one; an int is not converted to text.
    EXPECT_THROW(cache.GetTempData<std::string>("flags"), std::bad_any_cast);
}

TEST(Registation, ReportsTheNewestHolderAndTheCount) {
    std::vector<std::pair<std::optional<std::string>, size_t>> updates;
    Registation<int, std::string> loading([&](const std::optional<std::string>& data,
                                              size_t count) { updates.emplace_back(data, count); });
    loading.AddRegister(1, "x");
    loading.AddRegister(2, "y");
    loading.RemoveRegister(2);
    loading.RemoveRegister(1);
    loading.RemoveRegister(1);
    // Five calls give four updates: removing 2 falls back to "x", removing 1 leaves no holder, and
    // removing the absent 1 again reports nothing.
    const decltype(updates) expected = {{"x", 1}, {"y", 2}, {"x", 1}, {std::nullopt, 0}};
    EXPECT_EQ(updates, expected);
}

TEST(DictTemp, ComputesEachKeyOnce) {
    int calls = 0;
    DictTemp<int, int> squares([&](const int& key) {
        ++calls;
        return key * key;
    });
    EXPECT_EQ(squares[3], 9);
    EXPECT_EQ(squares[3], 9);
    EXPECT_EQ(squares[4], 16);
    EXPECT_EQ(calls, 2);
}

TEST(PoolManager, HandsOutFreeCopiesAndGrowsOnlyWhenAllAreInUse) {
    auto effect = Engine::Make<Engine::Node>("spark");
    PoolManager& pools = PoolManager::Instance();
    EXPECT_EQ(pools.GetFreeObject(effect), nullptr) << "never cached";
    pools.Cached(effect, 3);
    std::vector<std::shared_ptr<Engine::Node>> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pools.GetFreeObject(effect));
    EXPECT_EQ(pools.PoolSize(effect), 3u);
    // All three copies are active, so this request adds a fourth instead of returning null.
    const auto fourth = pools.GetFreeObject(effect);
    EXPECT_TRUE(fourth->ActiveSelf());
    EXPECT_EQ(pools.PoolSize(effect), 4u);
    taken[1]->SetActive(false);
    EXPECT_EQ(pools.GetFreeObject(effect), taken[1]) << "a deactivated copy is handed out again";
    pools.Cached(effect, 2);
    EXPECT_EQ(pools.PoolSize(effect), 4u) << "caching never shrinks a pool";
    pools.ClearCache(effect);
    EXPECT_TRUE(fourth->IsDestroyed());
    EXPECT_EQ(pools.GetFreeObject(effect), nullptr);
    pools.Cached(effect, 1);
    pools.ClearAllCached();
    EXPECT_EQ(pools.PoolSize(effect), 0u);
}

TEST(PriorityQueue, DequeuesInOrderAndRefusesWhenEmpty) {
    PriorityQueue<int> queue;
    // The value 1 goes in twice and must come out twice.
    for (int value : {3, 1, 2, 5, 4, 1}) queue.Enqueue(value);
    EXPECT_EQ(queue.Peek(), 1);
    std::vector<int> out;
    while (queue.Count() > 0) out.push_back(queue.Dequeue());
    EXPECT_EQ(out, (std::vector<int>{1, 1, 2, 3, 4, 5}));
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);

    PriorityQueue<int, std::greater<int>> largestFirst;
    for (int value : {3, 1, 2}) largestFirst.Enqueue(value);
    // With std::greater the largest value leaves first, the reverse of the default.
    EXPECT_EQ(largestFirst.Dequeue(), 3);
}

}  // namespace
}  // namespace Velkar
