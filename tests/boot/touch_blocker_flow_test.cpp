// The touch blocker while a request is on its way, as the player meets it at home.
#include <gtest/gtest.h>

#include "engine/ui/core/ui_system.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "net/request/server_ui.h"
#include "records/net/base_response.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class TouchBlockerFlow : public FlowFixture {};

// For its first second the blocker swallows touches but draws nothing, so a quick request never
// flashes a cover; then it shows, and it goes as soon as the answer is in.
TEST_F(TouchBlockerFlow, ASlowRequestBlocksAtOnceAndShowsOnlyAfterOneSecond) {
    ReachHome();
    // The home screen's own first requests are over: a lowering ends every raise at once.
    RunFor(5000);
    auto& ui = Engine::UiSystem::Current();
    auto& box = OverlayMessageBox::Instance();
    ASSERT_FALSE(ui.InputLocked());
    ASSERT_FALSE(box.IsLoadingShown());

    const std::string slow = GameApi("/user/friend/friend-formations");
    EXPECT_EQ(Control("fault " + slow + " timeout"), "ok");
    auto waiting = ServerManager::Instance().UserApiPost<BaseResponse>(slow);
    RunFor(100);
    ASSERT_FALSE(waiting.IsDone());
    ASSERT_TRUE(ServerManager::Instance().BlockerView().active);
    EXPECT_TRUE(ui.InputLocked());
    EXPECT_FALSE(box.IsLoadingShown());
    RunFor(800);
    EXPECT_TRUE(ui.InputLocked());
    EXPECT_FALSE(box.IsLoadingShown()) << "still within the first second";
    RunFor(200);
    EXPECT_TRUE(box.IsLoadingShown());

    // A quick one: blocked while it runs, never shown, and nothing left behind.
    ASSERT_TRUE(RunUntil([&] { return waiting.IsDone(); }, 70'000));
    RunFor(100);
    EXPECT_FALSE(ui.InputLocked());
    EXPECT_FALSE(box.IsLoadingShown());
    auto quick = ServerManager::Instance().UserApiPost<BaseResponse>(slow);
    bool everShown = false;
    ASSERT_TRUE(RunUntil([&] {
        everShown = everShown || box.IsLoadingShown();
        return quick.IsDone();
    }));
    RunFor(100);
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(ui.InputLocked());
}

}  // namespace
}  // namespace Velkar::Testing
