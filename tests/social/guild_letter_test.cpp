// The guild letter of the sample mailbox, read by taps from home: it comes from a guildmate and
// reads right to whoever gets it, the guild's leader among them.
#include <gtest/gtest.h>

#include "social/mail/popup_mailbox.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class GuildLetter : public FlowFixture {};

// The veteran leads the guild and Wendell, its elder, sends the letter: it thanks the player
// for what they gave, and never speaks of "your guild leader" as of someone else.
TEST_F(GuildLetter, AGuildmatesLetterReadsRightToTheLeader) {
    ReachHome();
    Tap("mailButton");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupMailbox::kScene); }));
    Tap("tabGuild");
    Sleep(300);
    Tap("mailItemPrefab/btnCell");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMailItem"); }));
    Expect("Row/Column/title", "A gift from Wendell");
    Expect("txtContent",
           "Thank you for all you gave the guild this week: every donation helps "
           "us grow.");
}

}  // namespace
}  // namespace Velkar::Testing
