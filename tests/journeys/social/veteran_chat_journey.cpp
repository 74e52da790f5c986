// The veteran says something in the world chat by taps from home; the line comes back over the
// realtime socket, and the save is untouched by it.
#include <sstream>

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AWorldChatLineIsSentAndShown) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("btnChat");
    WaitShown("s_chat");
    TapShown("inputChat");
    Type("inputChat", "Who is up for the tower?");
    TapShown("btnSend");
    // The line shows in the world list, not only in the field it was typed into.
    const auto listed = [this] {
        std::istringstream lines(Tree());
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"Who is up for the tower?\"") != std::string::npos &&
                line.find("inputChat") == std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(listed)) << Tree();
    BackHome();
    ExpectTheServerKeptIt("a chat line");
}

}  // namespace
}  // namespace Velkar::Testing
