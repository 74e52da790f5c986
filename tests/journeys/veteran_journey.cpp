// A veteran does one real thing in each feature, by taps only, and after each the save that the
// client holds is the one the server keeps: a restart, which reads the save back from the server,
// finds every member as it was.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/game.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

namespace json = boost::json;

// Members that change by themselves while the game runs (clocks, the session, counters of
// time played) and say nothing about what the player did.
bool Volatile(std::string_view key) {
    static constexpr std::string_view kKeys[] = {
        "lastLogin", "lastLoginTime", "serverTime", "timeServer", "startIdleTime", "token",
        "onlineTime", "lastOnline", "sessionId", "loginTime", "lastUpdate", "now", "lastClaimTime",
        "updatedAt", "createdAt", "currentServerTimeWhenRequest",
        "currentServerTimeWhenRequestByTimezone",
        // The client works the team's power out
        // itself whenever heroes change; the server's
        // figure at sign-in is only a first guess.
        "combatPower"};
    for (std::string_view volatileKey : kKeys)
        if (key == volatileKey) return true;
    return false;
}

// Lists the places where `a` and `b` differ, as paths, skipping volatile members.
void Compare(const json::value& a, const json::value& b, const std::string& path,
             std::vector<std::string>& out) {
    if (out.size() > 40) return;
    if (a.is_object() && b.is_object()) {
        const json::object& left = a.get_object();
        const json::object& right = b.get_object();
        for (const auto& [key, value] : left) {
            // The server's hero list is read into the owned cards once, at sign-in.
            if (Volatile(key) || key.ends_with("ResponseDtos")) continue;
            const json::value* other = right.if_contains(key);
            if (other == nullptr) {
                out.push_back(path + "/" + std::string(key) + " only before the restart");
                continue;
            }
            Compare(value, *other, path + "/" + std::string(key), out);
        }
        for (const auto& [key, value] : right)
            if (!Volatile(key) && !key.ends_with("ResponseDtos") && !left.contains(key))
                out.push_back(path + "/" + std::string(key) + " only after the restart");
        return;
    }
    if (a.is_array() && b.is_array()) {
        const json::array& left = a.get_array();
        const json::array& right = b.get_array();
        if (left.size() != right.size()) {
            out.push_back(path + ": " + std::to_string(left.size()) + " entries, then " +
                          std::to_string(right.size()));
            return;
        }
        for (size_t i = 0; i < left.size(); ++i)
            Compare(left[i], right[i], path + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (a.is_number() && b.is_number()) {
        if (std::abs(a.to_number<double>() - b.to_number<double>()) > 1e-3)
            out.push_back(path + ": " + json::serialize(a) + ", then " + json::serialize(b));
        return;
    }
    if (a != b) out.push_back(path + ": " + json::serialize(a) + ", then " + json::serialize(b));
}

class VeteranJourney : public GameFixture {
protected:
    static SceneManager* Screens() { return SceneManager::TryInstance(); }
    bool AtHome() {
        auto* manager = Screens();
        return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
               manager->CurrentTabView() == "s_idle_menu" && AtTabRoot() &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield();
    }
    // No screen of its own over the tab that shows; the home's battle stays at the stack's bottom.
    static bool AtTabRoot() {
        const std::string top = Top();
        return top.empty() || top == "s_mainGame" || top == "s_idle_menu";
    }
    static std::string Top() {
        auto* manager = Screens();
        const Controller* top = manager ? manager->Top() : nullptr;
        return top ? top->SceneName() : std::string();
    }
    bool Shown(std::string_view scene) {
        auto* manager = Screens();
        return manager != nullptr && !manager->ActiveShield() &&
               (manager->CurrentSceneView() == scene || Top() == scene);
    }
    // A message box waits for its answer on top.
    bool BoxShown() {
        return Top() == "s_popupMessage" && Tree().find("confirmButton") != std::string::npos;
    }
    void ReachHome() {
        for (int step = 0; step < 30 && !AtHome(); ++step) {
            RunUntil([this] { return AtHome() || BoxShown(); }, 20'000);
            if (!AtHome() && BoxShown()) Tap("confirmButton");
        }
        ASSERT_TRUE(AtHome()) << "top " << Top();
        RunFor(1000);
    }
    // Waits until a control of that name is on the screen, then taps it.
    void TapShown(std::string_view node, double maxMs = 20'000) {
        // "name[2]" is the third control of that name; any of them shows the screen is there.
        const std::string name(node.substr(0, node.find('[')));
        ASSERT_TRUE(RunUntil([&] { return Tree().find(name) != std::string::npos; }, maxMs))
            << name << " never showed; top " << Top() << "\n"
            << Tree();
        RunFor(300);
        Tap(node);
    }
    // The name of the first control shown right under `parent` ("heroScroll/content").
    std::string FirstUnder(std::string_view parent) {
        const std::string prefix = std::string(parent) + "/";
        std::string name;
        RunUntil(
            [&] {
                const std::string tree = Tree();
                const size_t at = tree.find(prefix);
                if (at == std::string::npos) return false;
                const size_t start = at + prefix.size();
                name = tree.substr(start, tree.find_first_of("/ [\n", start) - start);
                return !name.empty();
            },
            20'000);
        EXPECT_FALSE(name.empty()) << "nothing shown under " << parent << "; top " << Top();
        return prefix + name;
    }
    // The player scrolls the list until the control can be touched, then taps it.
    void ScrollAndTap(std::string_view node) {
        ASSERT_TRUE(RunUntil([&] { return Tree().find(node) != std::string::npos; }));
        RunUntil([] { return !Screens()->ActiveShield(); });
        RunFor(500);
        Engine::Node& cell = Driver().FindVisible(node);
        auto scroll = Client().Scenes().FindDeep("scroll")->Get<Engine::ScrollView>();
        for (float y = 1; y >= -0.01f && !Client().Ui().IsReachable(cell); y -= 0.05f) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(node);
    }
    void WaitShown(std::string_view scene, double maxMs = 20'000) {
        ASSERT_TRUE(RunUntil([&] { return Shown(scene); }, maxMs))
            << scene << " never showed; top " << Top();
        RunFor(500);
    }
    // Back until the home screen is on top again.
    void BackHome() {
        for (int i = 0; i < 12 && !AtHome(); ++i) {
            if (BoxShown()) {
                Tap("confirmButton");
            } else if (AtTabRoot()) {
                Tap("tabHome");
            } else {
                Back();
            }
            RunUntil([this] { return AtHome(); }, 2000);
        }
        ASSERT_TRUE(AtHome()) << Where();
        RunFor(500);
    }
    std::string Where() {
        auto* manager = Screens();
        if (!manager) return "no screens";
        return "tab " + manager->CurrentTabView() + ", view " + manager->CurrentSceneView() +
               ", top " + Top() + ", stack " + std::to_string(manager->CountStack()) +
               (manager->ActiveShield() ? ", shield" : "");
    }
    static json::value SaveNow() {
        const User* save = GameData::TrySave();
        if (save == nullptr) return {};
        json::value value = json::parse(Engine::ToJson(*save));
        // A claimed quest reads as exactly complete when a save is loaded, whatever was
        // counted after the claim.
        json::object& top = value.as_object();
        json::value* quests = top.if_contains("quest");
        for (const char* group : {"dailyQuest", "weeklyQuest"}) {
            if (quests == nullptr || !quests->is_object()) break;
            json::value* entries = quests->as_object().if_contains(group);
            if (entries == nullptr || !entries->is_object()) continue;
            entries = entries->as_object().if_contains("progress");
            if (entries == nullptr || !entries->is_array()) continue;
            for (json::value& entry : entries->as_array()) {
                if (!entry.is_object()) continue;
                const json::value* claimed = entry.as_object().if_contains("isClaimed");
                if (claimed != nullptr && *claimed == true)
                    entry.as_object().erase("acquireNumber");
            }
        }
        return value;
    }
    // The player quits and starts again; every difference between the save before and the
    // save the server gives back is a change the client made that the server never kept.
    void ExpectTheServerKeptIt(std::string_view feature) {
        RunFor(3000);  // batched requests leave when their time comes
        const json::value before = SaveNow();
        Restart();
        ReachHome();
        std::vector<std::string> differences;
        Compare(before, SaveNow(), "", differences);
        std::string text;
        for (const std::string& difference : differences) text += "\n  " + difference;
        EXPECT_TRUE(differences.empty()) << "after " << feature << ":" << text;
    }
};

TEST_F(VeteranJourney, EveryFeatureOnceAndTheServerKeepsWhatTheClientShows) {
    UseSave("veteran");
    Start();
    ReachHome();
    ExpectTheServerKeptIt("signing in");

    // Idle loot and a fast reward.
    TapShown("btnIdleLoot");
    WaitShown("s_idleReward");
    TapShown("btnCollect");
    RunFor(3000);
    BackHome();
    TapShown("btnGodSpeed");
    WaitShown("s_fastRewards");
    TapShown("btnUse");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the idle loot and a fast reward");

    // A daily quest and its chest.
    TapShown("questButton");
    WaitShown("s_quest");
    TapShown("claimButton[0]");
    RunFor(500);
    TapShown("rewardButtonPrefab[0]");
    RunFor(500);
    BackHome();
    ExpectTheServerKeptIt("a daily quest");

    // Ten summons, every card turned.
    TapShown("btnSummonHall");
    WaitShown("s_gacha");
    TapShown("btnSummon10");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("btnOpenAll") != std::string::npos; }));
    RunFor(2500);
    Tap("btnOpenAll");
    for (int i = 0; i < 40 && Tree().find("btnConfirm") == std::string::npos; ++i) {
        const std::string tree = Tree();
        if (tree.find("btnHeroBack") != std::string::npos) {
            Tap("btnHeroBack");
        } else if (tree.find("btnOpenAll") != std::string::npos) {
            Tap("btnOpenAll");
        }
        RunFor(1000);
    }
    TapShown("btnConfirm");
    WaitShown("s_gacha");
    BackHome();
    ExpectTheServerKeptIt("ten summons");

    // Three levels for the first hero of the roster, sent when the screen is left.
    TapShown("tabFormation");
    TapShown(FirstUnder("heroScroll/content"));
    RunFor(1000);
    for (int tap = 0; tap < 3; ++tap) TapShown("btnLevelUp");
    TapShown("btnBack");
    RunFor(2000);
    TapShown("tabHome");
    ReachHome();
    ExpectTheServerKeptIt("a hero's levels");

    // The mail: everything claimed at once.
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    TapShown("claimAllButton");
    RunFor(2000);
    BackHome();
    ExpectTheServerKeptIt("the mail");

    // A bounty sent out and a finished one claimed.
    TapShown("tabMode");
    TapShown("btnBounty");
    WaitShown("s_bounty");
    TapShown("btnAction[1]");
    TapShown("heroCell[0]");
    TapShown("heroCell[1]");
    TapShown("btnDispatch");
    RunFor(1000);
    TapShown("btnAction[0]");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("the bounty board");

    // A hero's gear off, and back on by one tap.
    TapShown("tabFormation");
    TapShown(FirstUnder("heroScroll/content"));
    TapShown("btnRemoveGear");
    RunFor(1500);
    TapShown("btnEquipGear");
    RunFor(1500);
    TapShown("btnBack");
    BackHome();
    ExpectTheServerKeptIt("the gear of a hero");

    // A hero blessed in the totem.
    TapShown("tabBase");
    TapShown("btnTotem");
    WaitShown("s_totem");
    TapShown("slot1");
    TapShown(FirstUnder("scroller/content"));
    TapShown("button_confrim");
    WaitShown("s_totem");
    BackHome();
    ExpectTheServerKeptIt("the totem");

    // Heroes retired in the spirit lodge.
    TapShown("tabBase");
    TapShown("btnSpiritLodge");
    TapShown("buttonAutoSelect");
    TapShown("buttonRetire");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("the spirit lodge");

    // The elder tree: the spirits claimed, two levels grown.
    TapShown("tabBase");
    RunFor(800);
    Drag("btnHallOfFame", "btnGacha");
    RunFor(500);
    TapShown("btnCommunityHouse");
    TapShown("btnElderTree");
    TapShown("claimButton");
    RunFor(1500);
    Back();  // the reward
    TapShown("levelUpButton");
    TapShown("levelUpButton");
    BackHome();
    ExpectTheServerKeptIt("the elder tree");

    // Gold pouches used from the bag.
    TapShown("inventoryButton");
    ScrollAndTap("item_CHEST_GOLD2H/cellButton");
    TapShown("buttonConfirm");
    RunFor(1500);
    BackHome();
    ExpectTheServerKeptIt("the bag");

    // The first tile of a grand adventure opened.
    TapShown("tabMode");
    TapShown("btnGrandAdventures");
    TapShown("Cell 0 to 1/slot0/button");
    TapShown("beginButton");
    TapShown("2-1/button");
    RunFor(2500);
    BackHome();
    ExpectTheServerKeptIt("a grand adventure");

    // A gift code redeemed in the settings, then the game switched to French.
    TapShown("avatarButton");
    WaitShown("s_setting");
    TapShown("redemptionCodeButton");
    WaitShown("s_popupGiftCode");
    Type("inputGiftCode", "DRUMVALE2026");
    Tap("btnConfirm");
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_setting");
    TapShown("languageButton");
    WaitShown("s_popupLanguage");
    TapShown("language14");
    TapShown("confirmButton");
    RunFor(1000);
    BackHome();
    ExpectTheServerKeptIt("the settings");
}

}  // namespace
}  // namespace Velkar::Testing
