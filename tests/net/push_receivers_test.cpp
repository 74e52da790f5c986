#include <string>
#include <vector>

#include "core/state/game_data.h"
#include "net/realtime/push_receivers.h"
#include "records/core/user.h"
#include "tests/net/realtime_fixture.h"

namespace Velkar::Testing {
namespace {

// The shop, guild, friend and maze pushes from the sandbox's socket to the features' receivers.
class PushReceiversTest : public RealtimeFixture {
protected:
    ~PushReceiversTest() override {
        PushReceivers::Instance() = {};
        GameData::SetSave({});
    }
};

TEST_F(PushReceiversTest, EachPushReachesItsReceiverAndDisposingUnsubscribes) {
    ASSERT_EQ(Connect(token), "");
    GameData::SetSave(Engine::MakeRef<User>());
    std::vector<std::string> received;
    PushReceivers& receivers = PushReceivers::Instance();
    receivers.flashSale = [&](Ref<FlashSaleResponse> sale) {
        received.push_back("sale " + sale->newFlashSales.at(0)->id);
    };
    receivers.iapProgress = [&](IAPUserProgressUpdatedMessage message) {
        received.push_back("progress " + message.progressType + " " +
                           message.packages.at(0)->packageId + " " +
                           (message.packages.at(0)->isBought.has_value() ? "bought?" : "absent"));
    };
    receivers.guild = [&](std::vector<Ref<GuildNotificationMessage>> notices) -> Engine::Task<> {
        received.push_back("guild " + notices.at(0)->type + " " +
                           notices.at(0)->paramaters.Get("amount", ""));
        co_return;
    };
    receivers.friends = [&](FriendNotificationMessage) -> Engine::Task<> {
        received.push_back("friends");
        co_return;
    };
    PushHandlerSet handlers;
    handlers.OnStart();
    WSAcanmaze maze;
    maze.OnStart();

    const std::vector<std::pair<const char*, const char*>> pushes{
        {"FlashSale", R"({"newFlashSales":[{"id":"booster_1"}],"allFlashSales":[]})"},
        {"IapPlayerProgress",
         R"({"progressType":"PlayerVipProgress","packages":[{"packageId":"vip_3","limit":1}]})"},
        {"GuildNotification",
         R"({"userId":"7","guildNotifications":[{"type":"DONATE","paramaters":{"amount":"5"}}]})"},
        {"FriendNotification", R"({"friendListData":[]})"},
        {"ACanmaze", R"({"floor":2})"},
        {"GuildNotification", "not json"},
    };
    for (const auto& [type, data] : pushes) server->Push(userIdText, type, data);
    loop.RunFor(200);
    EXPECT_EQ(received,
              (std::vector<std::string>{"sale booster_1", "progress PlayerVipProgress vip_3 absent",
                                        "guild DONATE 5", "friends"}));
    ASSERT_TRUE(GameData::Save().flashSaleNew);
    EXPECT_EQ(GameData::Save().flashSaleNew->newFlashSales.at(0)->id, "booster_1");
    EXPECT_TRUE(log.Contains("maze push: {\"floor\":2}"));
    EXPECT_EQ(log.Count("Exeiption when handle ws message"), 1);

    handlers.Dispose();
    maze.Dispose();
    for (const std::string_view type : {TypeMessage::FLASH_SALE, TypeMessage::IAP_PLAYER_PROGRESS,
                                        TypeMessage::GUILD_NOTIFICATION,
                                        TypeMessage::FRIEND_NOTIFICATION, TypeMessage::ACANMAZE}) {
        EXPECT_FALSE(client->HasSubscriber(type)) << type;
    }
}

}  // namespace
}  // namespace Velkar::Testing
