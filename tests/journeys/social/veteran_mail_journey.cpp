// The veteran opens the mailbox from home: each letter's rewards are pictures with amounts the
// player can read.
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

// The amounts under a letter's rewards are drawn at the game's smallest text size or more, not
// shrunk with cells squeezed into the letter's row.
TEST_F(VeteranJourney, TheMailboxsRewardAmountsReadAtTheSmallestTextSize) {
    constexpr float kSmallestText = 28;
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    RunFor(1000);
    Client().Ui().UpdateLayout();
    int amounts = 0;
    Driver().FindVisible("scrollItemsRect").Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (!label || !node.ActiveInHierarchy() || label->Text().empty()) return true;
        if (node.Name() != "txtStack" && node.Name() != "bonusText") return true;
        ++amounts;
        EXPECT_GE(DrawnTextSize(*label), kSmallestText) << node.Path() << " " << label->Text();
        return true;
    });
    EXPECT_GE(amounts, 3) << Tree();
}

}  // namespace
}  // namespace Velkar::Testing
