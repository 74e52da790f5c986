// The veteran reads the popular heroes of the mystic tower from the team tab: in French the four
// towers' long names take two lines on their buttons rather than type below the smallest size.
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheMysticTowersAreNamedAtTheSmallestTextSizeOrMoreInFrench) {
    constexpr float kSmallestText = 28;
    UseSave("veteran");
    Start();
    ReachHome();
    ChooseLanguageFromHome("language14");
    TapShown("tabFormation");
    WaitShown("s_formation");
    TapShown("tabPopular");
    RunFor(300);
    TapShown("btnPopularHeroes");
    WaitShown("s_popularHeroes");
    TapShown("toggleList/Tab[1]");
    RunFor(1000);
    Client().Ui().UpdateLayout();
    int towers = 0;
    Driver().FindVisible("mysticTowerScroller").Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (!label || node.Name() != "txtnameButton" || !node.ActiveInHierarchy()) return true;
        ++towers;
        EXPECT_GE(DrawnTextSize(*label), kSmallestText) << label->Text();
        EXPECT_FALSE(label->Overflows()) << label->Text();
        return true;
    });
    EXPECT_GE(towers, 3) << Tree();
}

}  // namespace
}  // namespace Velkar::Testing
