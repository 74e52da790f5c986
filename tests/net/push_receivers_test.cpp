/*
 * Pushes messages through the sandbox's socket and checks what comes out at the feature callbacks.
 * The test connects, installs callbacks that append a line to a shared list, then registers the
 * handlers and initialises the registry, which creates and subscribes them. Running the loop
 * delivers the pushes, after which the list, the save and the log are compared. Resetting the
 * registry must remove the handlers and their subscriptions.
 */
#include <string>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "net/realtime/push_receivers.h"
#include "records/core/user.h"
#include "tests/net/realtime_fixture.h"

namespace Velkar::Testing {
namespace {

// The shop, guild, friend and maze pushes from the sandbox's socket to the features' receivers.
class PushReceiversTest : public RealtimeFixture {
protected:
    // The registry, receivers and save outlive a test, and the callbacks hold references to its
    // local list, so all three are emptied here.
    ~PushReceiversTest() override {
        SingleTonInGameHandleManager::Instance().ClearRegistrations();
        PushReceivers::Instance() = {};
        GameData::SetSave({});
    }
};

// Each handler is a manager of the login: entering the game subscribes it, leaving unsubscribes.
TEST_F(PushReceiversTest, EachPushReachesItsReceiverAndLeavingTheGameUnsubscribes) {
    ASSERT_EQ(Connect(token), "");
    // An empty save is put in place first because the flash sale push is also stored there, as
    // checked below.
    GameData::SetSave(Engine::MakeRef<User>());
    std::vector<std::string> received;
    PushReceivers& receivers = PushReceivers::Instance();
    receivers.flashSale = [&](Ref<FlashSaleResponse> sale) {
        received.push_back("sale " + sale->newFlashSales.at(0)->id);
    };
    receivers.iapProgress = [&](IAPUserProgressUpdatedMessage message) {
        // The pushed package has no isBought field, so the line must end in "absent": a missing
        // flag stays missing instead of turning into false.
        received.push_back("progress " + message.progressType + " " +
                           message.packages.at(0)->packageId + " " +
                           (message.packages.at(0)->isBought.has_value() ? "bought?" : "absent"));
    };
    receivers.guild = [&](std::vector<Ref<GuildNotificationMessage>> notices) -> Engine::Task<> {
        received.push_back("guild " + notices.at(0)->type + " " +
                           notices.at(0)->paramaters.Get("amount", ""));
        // Nothing is awaited, but the co_return is what makes the lambda a coroutine that can
        // return a Task.
        co_return;
    };
    receivers.friends = [&](FriendNotificationMessage) -> Engine::Task<> {
        received.push_back("friends");
        co_return;
    };
    auto& registry = SingleTonInGameHandleManager::Instance();
    // Drops earlier registrations so that Init works on just the five handlers below.
    registry.ClearRegistrations();
    registry.RegisterManager<WSAcanmaze>("WSAcanmaze");
    registry.RegisterManager<FlashSaleMessageHandler>("FlashSaleMessageHandler");
    registry.RegisterManager<IAPProgressMessageHandler>("IAPProgressMessageHandler");
    registry.RegisterManager<GuildNotificationHandler>("GuildNotificationHandler");
    registry.RegisterManager<FriendNotificationHandler>("FriendNotificationHandler");
    registry.Init();
    ASSERT_NE(GuildNotificationHandler::TryInstance(), nullptr);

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
    // Six pushes give four lines, in push order: the maze push is only logged, and the malformed
    // guild push never reaches its callback.
    EXPECT_EQ(received,
              (std::vector<std::string>{"sale booster_1", "progress PlayerVipProgress vip_3 absent",
                                        "guild DONATE 5", "friends"}));
    ASSERT_TRUE(GameData::Save().flashSaleNew);
    EXPECT_EQ(GameData::Save().flashSaleNew->newFlashSales.at(0)->id, "booster_1");
    EXPECT_TRUE(log.Contains("maze push: {\"floor\":2}"));
    // Exactly one failure is logged, for the guild push that is not JSON.
    EXPECT_EQ(log.Count("Exeiption when handle ws message"), 1);

    registry.ResetAll();
    EXPECT_EQ(GuildNotificationHandler::TryInstance(), nullptr);
    for (const std::string_view type : {TypeMessage::FLASH_SALE, TypeMessage::IAP_PLAYER_PROGRESS,
                                        TypeMessage::GUILD_NOTIFICATION,
                                        TypeMessage::FRIEND_NOTIFICATION, TypeMessage::ACANMAZE}) {
        EXPECT_FALSE(client->HasSubscriber(type)) << type;
    }
}

}  // namespace
}  // namespace Velkar::Testing
