// The veteran changes their heroes in a random order, by taps only: levels, ascents, totem
// blessings given and taken back, gear put on and taken off, retirements and summons. After every
// action the account's power, as the save keeps it and as the top bar shows it, is the sum of
// every owned hero's power worked out afresh from the heroes as they now are.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/text/number_format.h"
#include "records/core/save_records.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

enum class Action { LevelUp, Ascend, Bless, Unbless, Equip, Unequip, Retire, Summon };

const char* NameOf(Action action) {
    switch (action) {
        case Action::LevelUp:
            return "levels";
        case Action::Ascend:
            return "an auto ascend";
        case Action::Bless:
            return "a blessing";
        case Action::Unbless:
            return "a blessing taken back";
        case Action::Equip:
            return "gear put on";
        case Action::Unequip:
            return "gear taken off";
        case Action::Retire:
            return "a retirement";
        case Action::Summon:
            return "a summon";
    }
    return "?";
}

class AccountPowerJourney : public VeteranJourney {
protected:
    // Every owned hero's power from its level, star, gear and the account's bonuses, with no
    // figure remembered from before.
    static std::int64_t SumOfHeroes() {
        const BonusAdderList adders = CalculatorCombatPower::GetAllBonusAdder();
        std::int64_t sum = 0;
        for (const auto& entry : GameData::Save().inventory->characterCards)
            if (entry.second)
                sum += CalculatorCombatPower::CalculatorCombatPowerFollower(
                    CharacterInfo(*entry.second), &adders);
        return sum;
    }
    std::string TopBarPower() {
        const auto text = Drive::Driver::TextOf(Driver().FindVisible("powerText"));
        return text ? *text : std::string();
    }
    // At home, where the top bar shows.
    void ExpectTheFiguresTrue(const std::string& after) {
        RunFor(500);
        const std::int64_t sum = SumOfHeroes();
        EXPECT_EQ(GameData::Save().combatPower, sum) << "the save's power after " << after;
        EXPECT_EQ(TopBarPower(), NumberFormatUtil::FormatCombatPowerAll(sum))
            << "the top bar's power after " << after;
    }

    size_t Pick(size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    }
    // The cells shown under `list` ("heroScroll/content") that a finger can reach now.
    std::vector<std::string> ReachableUnder(std::string_view list, std::string_view tail) {
        RunUntil([&] { return Tree().find(std::string(list) + "/") != std::string::npos; }, 10'000);
        RunFor(800);
        const std::string prefix = std::string(list) + "/";
        const std::string tree = Tree();
        std::vector<std::string> names;
        for (size_t at = tree.find(prefix); at != std::string::npos;
             at = tree.find(prefix, at + 1)) {
            const size_t start = at + prefix.size();
            const std::string name = tree.substr(start, tree.find_first_of("/ [\n", start) - start);
            const std::string path = prefix + name + std::string(tail);
            if (name.empty() || std::find(names.begin(), names.end(), path) != names.end())
                continue;
            try {
                if (Client().Ui().IsReachable(Driver().FindVisible(path))) names.push_back(path);
            } catch (const std::exception&) {
                // Not a cell, or not shown.
            }
        }
        return names;
    }
    // Opens the detail screen of a hero the roster shows, chosen at random.
    void OpenSomeHero() {
        TapShown("tabFormation");
        const auto cells = ReachableUnder("heroScroll/content", "/button");
        ASSERT_FALSE(cells.empty()) << Where();
        TapShown(cells[Pick(cells.size())]);
        WaitShown("s_levelup2");
    }
    void LeaveHero() {
        TapShown("btnBack");
        RunFor(1500);
        BackHome();
    }
    bool ShowsWithin(std::string_view node, double ms) {
        return RunUntil([&] { return Tree().find(node) != std::string::npos; }, ms);
    }
    // Whatever reward popup an action ended with is put away.
    void PutAwayRewards() {
        for (int i = 0; i < 5 && Tree().find("Tap anywhere") != std::string::npos; ++i) {
            Back();
            RunFor(800);
        }
    }
    const TotemData& Totem() { return *GameData::Save().totem; }

    // One action; false when there was nothing to do it on.
    bool Do(Action action) {
        switch (action) {
            case Action::LevelUp: {
                OpenSomeHero();
                const int taps = 1 + static_cast<int>(Pick(5));
                for (int tap = 0; tap < taps; ++tap) {
                    TapShown("btnLevelUp");
                    RunFor(300);
                }
                LeaveHero();
                return true;
            }
            case Action::Equip:
            case Action::Unequip:
                OpenSomeHero();
                TapShown(action == Action::Equip ? "btnEquipGear" : "btnRemoveGear");
                RunFor(1500);
                LeaveHero();
                return true;
            case Action::Ascend: {
                TapShown("tabBase");
                TapShown("btnStarUpgrade");
                WaitShown("s_starUpgrade");
                // With nothing left to ascend the screen offers no auto ascend.
                bool some = ShowsWithin("autoButton", 3000);
                if (some) {
                    TapShown("autoButton");
                    some = ShowsWithin("okButton", 3000);
                }
                if (some) {
                    TapShown("okButton");
                    ShowsWithin("Tap anywhere", 20'000);
                    RunFor(500);
                    PutAwayRewards();
                }
                BackHome();
                return some;
            }
            case Action::Bless:
            case Action::Unbless: {
                const bool bless = action == Action::Bless;
                std::vector<size_t> slots;
                for (size_t i = 0; i < Totem().totemSlotList.size(); ++i) {
                    const auto& slot = Totem().totemSlotList[i];
                    const bool held = !slot->characterCardId.empty();
                    // A free slot still cooling down offers to clear the cooldown instead.
                    if (bless ? !held && slot->cooldown == 0 : held) slots.push_back(i);
                }
                if (slots.empty()) return false;
                TapShown("tabBase");
                TapShown("btnTotem");
                WaitShown("s_totem");
                RunFor(500);
                TapShown("slot" + std::to_string(slots[Pick(slots.size())]));
                if (bless) {
                    const auto heroes = ReachableUnder("scroller/content", "");
                    if (heroes.empty()) {
                        Back();
                        BackHome();
                        return false;
                    }
                    TapShown(heroes[Pick(heroes.size())]);
                    TapShown("button_confrim");
                } else {
                    TapShown("btnConfirmRemove");
                }
                WaitShown("s_totem");
                BackHome();
                return true;
            }
            case Action::Retire:
                TapShown("tabBase");
                TapShown("btnSpiritLodge");
                TapShown("buttonAutoSelect");
                TapShown("buttonRetire");
                RunFor(2000);
                PutAwayRewards();
                BackHome();
                return true;
            case Action::Summon:
                TapShown("tabBase");
                TapShown("btnGacha");
                WaitShown("s_gacha");
                TapShown("btnSummon1");
                SeeTheSummonThrough();
                BackHome();
                return true;
        }
        return false;
    }

    // DRUMVALE_POWER_SEED and DRUMVALE_POWER_ROUNDS play other and longer orders by hand.
    static int Setting(const char* name, int fallback) {
        const char* value = std::getenv(name);
        return value ? std::atoi(value) : fallback;
    }
    std::mt19937 random{static_cast<unsigned>(Setting("DRUMVALE_POWER_SEED", 20'270'101))};
};

TEST_F(AccountPowerJourney, TheAccountPowerStaysTheSumOfItsHeroesWhateverChangesThem) {
    UseSave("veteran");
    Start();
    ReachHome();
    ExpectTheFiguresTrue("signing in");

    // Every action twice, in a random order.
    std::vector<Action> actions;
    for (int round = 0; round < Setting("DRUMVALE_POWER_ROUNDS", 2); ++round)
        for (Action action : {Action::LevelUp, Action::Ascend, Action::Bless, Action::Unbless,
                              Action::Equip, Action::Unequip, Action::Retire, Action::Summon})
            actions.push_back(action);
    std::shuffle(actions.begin(), actions.end(), random);
    std::string done;
    for (Action action : actions) {
        done += std::string(done.empty() ? "" : ", ") + NameOf(action);
        SCOPED_TRACE("actions so far: " + done);
        if (!Do(action)) done += " (nothing to do)";
        if (HasFatalFailure()) return;
        ExpectTheFiguresTrue(NameOf(action));
    }
    // What the actions changed is the server's too: the game ends and starts again, and the save
    // and the top bar's power read as before.
    const std::string power = TopBarPower();
    ExpectTheServerKeptIt(done);
    ExpectTheFiguresTrue("a restart");
    EXPECT_EQ(TopBarPower(), power) << "the top bar's power after a restart";
}

// A hero of low level is blessed in a free slot of the totem; the slot lends it the fifth
// strongest hero's level. After the game ends and starts again the top bar's power, which the
// server keeps, still counts the hero at the lent level.
TEST_F(AccountPowerJourney, AHeroBlessedByTheTotemCountsAtItsLentLevelAfterARestart) {
    UseSave("veteran");
    Start();
    ReachHome();
    size_t free = Totem().totemSlotList.size();
    for (size_t i = 0; i < Totem().totemSlotList.size() && free == Totem().totemSlotList.size();
         ++i) {
        const auto& slot = Totem().totemSlotList[i];
        if (slot->characterCardId.empty() && slot->cooldown == 0) free = i;
    }
    ASSERT_LT(free, Totem().totemSlotList.size()) << "the veteran has no free totem slot";
    TapShown("tabBase");
    TapShown("btnTotem");
    WaitShown("s_totem");
    RunFor(500);
    TapShown("slot" + std::to_string(free));
    // The list runs from the highest level down: its last reachable hero is of a low level.
    const auto heroes = ReachableUnder("scroller/content", "");
    ASSERT_FALSE(heroes.empty()) << Where();
    TapShown(heroes.back());
    TapShown("button_confrim");
    WaitShown("s_totem");
    BackHome();
    ExpectTheFiguresTrue("a blessing");
    const std::string power = TopBarPower();
    ExpectTheServerKeptIt("a blessing");
    EXPECT_EQ(TopBarPower(), power) << "the top bar's power after a restart";
    ExpectTheFiguresTrue("a restart");
}

}  // namespace
}  // namespace Velkar::Testing
