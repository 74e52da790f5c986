// What the server service writes to the save reaches the analytics user properties: the amount
// of each changed item, and the count of heroes per star after reward heroes join.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/platform_services.h"
#include "net/request/server_manager.h"
#include "platform/services/analytics.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class SaveAnalyticsFlow : public FlowFixture {
protected:
    // The cast holds when the client runs with the sandbox analytics. With another service the
    // test stops with an exception, not with an empty map that would read as zero.
    const std::map<std::string, std::string>& Properties() {
        auto* analytics =
            dynamic_cast<Platform::SandboxAnalytics*>(Client().Services().analytics.get());
        if (analytics == nullptr) throw std::logic_error("no sandbox analytics");
        return analytics->UserProperties();
    }
    // A property that was never written counts as 0, so a save without heroes of that star works
    // as a starting point.
    int Count(const std::string& property) {
        const auto& properties = Properties();
        return properties.contains(property) ? std::stoi(properties.at(property)) : 0;
    }
};

TEST_F(SaveAnalyticsFlow, ItemAmountsAndHeroStarCountsFollowTheSave) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    auto& service = ServerManager::Instance();

    service.UpDateItems({{"CUR7", 1234.0f}});
    EXPECT_EQ(Properties().at("CUR7"), "1234");
    service.SyncAddItem(Engine::OrderedMap<std::string, float>{{"CUR7", 16.0f}});
    EXPECT_EQ(Properties().at("CUR7"), "1250") << "a delta writes the new total";

    // Taken before the reward, as the loaded save may already hold heroes of six stars; the test
    // checks the rise by one.
    const int sixStars = Count("hero_6_stars");
    BaseResponse reward;
    auto hero = Engine::MakeRef<InventoryHeroCard>();
    hero->id = "analytics-hero";
    // Borrows the kind of a hero already in the save, so that the new one has a known kind. The
    // save must hold at least one hero for this.
    hero->followerId = service.SaveData->inventory->characterCards.begin()->second->characterId;
    hero->star = 6;
    hero->level = 1;
    reward.rewardHeroes.push_back(hero);
    service.HandleRewardResponse(reward);
    EXPECT_EQ(Count("hero_6_stars"), sixStars + 1);
}

}  // namespace
}  // namespace Velkar::Testing
