// The answer cache, the counted registry and the memoising map.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/containers/temporary.h"

namespace Velkar {
namespace {

TEST(Temporary, ExpiresAfterItsDurationAndStaysStaleUntilStoredAgain) {
    double now = 100;
    Temporary cache([&] { return now; });
    cache.SetData("guild", std::string("v"), 10);
    std::string data;
    now = 110;
    EXPECT_TRUE(cache.TryGetTempDataIfNoChange("guild", data));
    EXPECT_EQ(data, "v");
    now = 110.01;
    EXPECT_FALSE(cache.TryGetTempDataIfNoChange("guild", data));
    EXPECT_EQ(data, "");
    now = 50;  // stale stays stale, even if the clock went back
    EXPECT_FALSE(cache.TryGetTempDataIfNoChange("guild", data));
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

}  // namespace
}  // namespace Velkar
