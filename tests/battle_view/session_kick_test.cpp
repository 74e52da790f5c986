// The account opened on another device: the realtime channel's notice reaches the battle core,
// which forgets the session and tells the player.
#include <gtest/gtest.h>

#include "app/game.h"
#include "battle_view/view/battle_world.h"
#include "net/request/server_manager.h"
#include "platform/storage/keyring.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

using SessionKick = FlowFixture;

TEST_F(SessionKick, AnotherDeviceTakesTheSessionAndThePlayerIsTold) {
    Start();
    ASSERT_TRUE(RunUntil([] { return BattleHome(); }));
    RunFor(1000);
    EXPECT_NE(Client().Keyring().Load(ServerManager::kLastSessionKey).value_or(""), "");
    EXPECT_EQ(Tree().find("opened on another device"), std::string::npos);
    Push("KickSession", "{}");
    ASSERT_TRUE(RunUntil(
        [&] { return Tree().find("opened on another device") != std::string::npos; }, 5000))
        << Tree();
    EXPECT_EQ(Client().Keyring().Load(ServerManager::kLastSessionKey).value_or(""), "")
        << "the session is forgotten";
}

}  // namespace
}  // namespace Velkar::Testing
