// What a tap changed survives the game's end. The player claims, buys and counts, closes the
// game's window with the screen still open, starts again on the same data and server, and
// finds the same save and the same figures on the screens that show them.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

class ClosingJourney : public VeteranJourney {
protected:
    // The texts drawn under the screen `scene`, one "name: text" line each, skipping the
    // countdowns (they move by themselves) and what is hidden.
    std::string Drawn(std::string_view scene, std::string_view under = {}) {
        std::string out;
        const Controller* screen = Screens() ? Screens()->Find(std::string(scene)) : nullptr;
        if (screen == nullptr) return "no " + std::string(scene);
        std::function<void(Engine::Node&, bool)> walk = [&](Engine::Node& node, bool inside) {
            if (!node.ActiveSelf()) return;
            inside = inside || under.empty() || node.Name() == under;
            if (inside && node.Name() != "refreshText" && node.Name() != "txtTime") {
                if (const auto label = node.Get<Engine::Label>(); label && !label->Text().empty())
                    out += std::string(node.Name()) + ": " + label->Text() + "\n";
            }
            for (const auto& child : node.Children()) walk(*child, inside);
        };
        walk(*screen->GetNode(), false);
        return out;
    }
    // The amounts of the top bar.
    std::string TopBar() { return Drawn("s_overlay_menu", "currencyViewContainer"); }
    void OpenWeeklyQuests() {
        TapShown("questButton");
        WaitShown("s_quest");
        TapShown("tabWeekly");
        RunFor(1500);
    }
    // The page of the weekly quests, with the pass's strip above it.
    std::string WeeklyPage() {
        return Drawn("s_quest", "weeklyPage") + Drawn("s_quest", "pbMainGameObject");
    }
    static std::string Sync(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path) != std::string::npos) ++count;
        return std::to_string(count);
    }
};

// A weekly quest and the chest it opens are claimed; the game's window closes forty seconds
// later with the quest screen still open. After the start the stars, the rows, the chests, the
// pass and the gold are what the player saw.
TEST_F(ClosingJourney, WeeklyClaimsMadeJustBeforeTheWindowClosesAreKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    OpenWeeklyQuests();
    const std::string weeklyBefore = WeeklyPage();
    ASSERT_NE(weeklyBefore.find("pointText: 25"), std::string::npos) << weeklyBefore;
    TakeSent();
    TapShown("claimButton[0]");  // "Summon 10 heroes", 25 stars more
    RunFor(1500);
    TapShown("rewardButtonPrefab[0]");  // the chest of 30 stars
    WaitShown("s_popupReward");
    Back();
    RunFor(40'000);
    const std::string weekly = WeeklyPage();
    const std::string bar = TopBar();
    ASSERT_NE(weekly.find("pointText: 50"), std::string::npos) << weekly;
    ASSERT_NE(weekly, weeklyBefore);
    // The window closes; the save is the client's once the game has ended.
    Driver().Close();
    EXPECT_EQ(Sync(TakeSent(), "/quest/sync-weekly-quest"), "1") << "sent as the window closed";
    const json::value kept = SaveNow();
    Restart();
    ReachHome();
    const std::string differences = Differences(kept, SaveNow());
    EXPECT_TRUE(differences.empty()) << differences;
    EXPECT_EQ(TopBar(), bar);
    OpenWeeklyQuests();
    EXPECT_EQ(WeeklyPage(), weekly);
}

}  // namespace
}  // namespace Velkar::Testing
