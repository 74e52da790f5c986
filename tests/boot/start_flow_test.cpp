// The start screen played against the sandbox: its tip and spinner while it loads, and the
// loading report that goes out once per installation.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "app/platform_services.h"
#include "boot/startup/circle_loading.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "platform/services/analytics.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class StartFlow : public FlowFixture {
protected:
    std::vector<Platform::AnalyticsEvent> LoadingEvents() {
        const auto& analytics =
            dynamic_cast<const Platform::SandboxAnalytics&>(*Client().Services().analytics);
        std::vector<Platform::AnalyticsEvent> found;
        std::ranges::copy_if(analytics.Events(), std::back_inserter(found),
                             [](const auto& event) { return event.name == "loading"; });
        return found;
    }
    static const Platform::AnalyticsValue& Parameter(const Platform::AnalyticsEvent& event,
                                                     std::string_view name) {
        const auto found = std::ranges::find(event.parameters, name, [](const auto& parameter) {
            return std::string_view(parameter.first);
        });
        if (found == event.parameters.end()) throw std::out_of_range(std::string(name));
        return found->second;
    }
    std::string Text(std::string_view node) {
        const auto found = Client().Scenes().FindDeep(std::string(node));
        return found ? found->Get<Engine::Label>()->Text() : "<none>";
    }
};

TEST_F(StartFlow, ALoadingStartShowsATipAndATurningSpinnerAndReportsOncePerInstallation) {
    Start();
    ASSERT_TRUE(RunUntil([this] {
        return Client().Scenes().IsLoaded("s_start") && !Text("tipText").empty() &&
               Text("tipText") != "<none>";
    }));
    EXPECT_TRUE(Text("tipText").starts_with("Tip")) << "a welcome tip, translated";
    const auto spinner = Client().Scenes().FindDeep("loadingCircle")->Get<CircleLoading>();
    const float before = spinner->Angle();
    RunFor(500);
    ASSERT_TRUE(Client().Scenes().IsLoaded("s_start"));
    // Half a turn a second, clockwise on screen.
    EXPECT_NEAR(spinner->Angle() - before, -90.0f, 10.0f);
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    const auto first = LoadingEvents();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Parameter(first[0], "loading_complete")), "True");
    EXPECT_GT(std::get<double>(Parameter(first[0], "loading_time")), 0.0);

    Restart();
    ASSERT_TRUE(RunUntil([this] { return PastStart(); }));
    EXPECT_TRUE(LoadingEvents().empty()) << "the first loading was reported already";
}

}  // namespace
}  // namespace Velkar::Testing
