// Every lit dot leads to what clears it. From the control a lit dot sits on the player follows
// taps only: on each screen it opened, a claim that shows is pressed, and otherwise the control
// of a dot that shows is tapped, three screens deep at most. A badge that one screen hands out
// whole must then be dark, with every dot the player followed out on the way back. A badge over
// many that is marked so is cleared child by child: each lit badge under it is followed anew from
// the parent's dot until it is dark, and once the last is dark the parent's dot and every dot
// followed on that last way are out; any other badge over many must lead to a claim or a dot of
// its own. A dot whose control leads to a screen that shows neither fails with the badge's and
// the control's names, and so does a dot that a claim put out though the player did not come by
// its control.
//
// The crawl's limits, which it handles rather than skips: a list scrolls along whichever way it
// moves until the control can be touched; a claim that asks first ("Use 3?") is answered by the
// box's confirm, and a box that only tells of something is declined; a clear button laid over a
// price says what the price plate under it says; a dot on a cell's corner belongs to the cell's
// one control; a page turned by arrows without dots is turned back to its first page and on to
// its last; and of two tabs with dots, the one inside the page shown comes first.
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/json/record.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "tests/journeys/veteran_fixture.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Testing {
namespace {

using N = ReddotName;

// A dot on a screen and the badge it shows; `clears` when what its control leads to hands out
// all the badge tells of, so that the player's claims there put it out.
struct Dot {
    std::string dot;
    N badge;
    bool clears = false;
    // A badge over many whose lit children are each followed down from this dot until dark.
    bool eachChild = false;
};

// A screen that shows dots, the taps from home that reach it, and its dots.
struct Origin {
    std::string where;
    std::vector<std::string> taps;
    std::string scene;
    std::vector<Dot> dots;
};

const std::vector<Origin> kOrigins = {
    {"menu",
     {},
     "s_overlay_menu",
     {{"questRedDot", N::Quest},
      {"mailRedDot", N::Mail},
      {"inventoryRedDot", N::Inventory},
      {"friendReddot", N::Friend},
      {"eventRedDot", N::Event},
      {"iapShopRedDot", N::Shop, false, true},
      {"vipPointRedDot", N::VipPoint, true},
      {"battlePassReddot", N::BattlePass},
      {"sevenDayEventRedDot", N::SevendayEvent, true},
      {"baseTabRedDot", N::Camp},
      {"modeTabRedDot", N::ModeGame},
      {"formationTabRedDot", N::Roster}}},
    {"home",
     {},
     "s_idle_menu",
     // The world map's dot leads out of the menu's screens into the map's 3D scene, whose
     // chests its own flow test taps.
     {{"fastRewardRedDot", N::GodSpeed, true}}},
    {"base tab",
     {"tabBase"},
     "s_base_menu",
     {{"gachaRedDot", N::Gacha},
      {"starUpgradeRedDot", N::StarUpgrade},
      {"totemRedDot", N::Totem},
      {"wallOfHonorRedDot", N::WallOrHonor},
      {"guildRedDot", N::Guild},
      {"communityHouseReddot", N::ComminutiyHouse}}},
    {"mode tab",
     {"tabMode"},
     "s_mode_menu",
     {{"bountyReddot", N::Bounty}, {"arenaReddot", N::Arena}, {"arcaneMazeReddot", N::ArcaneMaze}}},
    {"formation tab",
     {"tabFormation"},
     "s_formation",
     {{"heroesRedDot", N::Heroes}, {"libraryRedDot", N::Library}}},
};

constexpr int kDeepest = 3;
constexpr int kMostTaps = 40;
// A page's arrows, back first, and how many pages a walk turns at most.
constexpr std::array<std::string_view, 2> kPageArrows = {"btnLeft", "btnRight"};
constexpr int kMostPages = 80;
// The popups that show what a claim handed out.
const std::set<std::string, std::less<>> kRewardPopups = {"s_popupReward", "s_rewardAnimation",
                                                          "s_popupRewardItemsConfirm"};
// What a control that hands something out says.
constexpr std::array<std::string_view, 6> kClaimWords = {"claim", "collect", "receive",
                                                         "free",  "use",     "get"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The nearest node from `node` up that takes a press.
Engine::Node* PressTaker(Engine::Node* node) {
    for (Engine::Node* up = node; up != nullptr; up = up->Parent())
        if (up->Get<Selectable>()) return up;
    return nullptr;
}

// A tab of a strip: it shows a list of its own rather than handing anything out.
bool IsTab(const Engine::Node& control) {
    if (control.Get<Engine::Tab>()) return true;
    const std::string name = Lower(control.Name());
    return name.starts_with("tab") || name.find("toggle") != std::string::npos ||
           name.ends_with("activebutton");
}

class DotsLeadJourney : public VeteranJourney {
protected:
    Engine::Node* ScreenRoot(std::string_view scene) {
        Controller* screen = Screens() ? Screens()->Find(scene) : nullptr;
        return screen ? screen->GetNode() : nullptr;
    }
    // The screen the player looks at: the top one, or the tab's own under the home's battle.
    std::string Looking() {
        if (!Screens()) return "no screens";
        const std::string top = Top();
        if (top.empty() || top == "s_mainGame" || top == "s_idle_menu")
            return Screens()->CurrentTabView();
        return top;
    }
    // The first shown node under `root` that passes `wanted`, in drawing order.
    static Engine::Node* FirstShown(Engine::Node& root,
                                    const std::function<bool(Engine::Node&)>& wanted) {
        Engine::Node* found = nullptr;
        root.Visit(false, [&](const Engine::Node& node) {
            auto& each = const_cast<Engine::Node&>(node);
            if (node.ActiveInHierarchy() && wanted(each)) found = &each;
            return found == nullptr;
        });
        return found;
    }
    // Taps this very node, by the name the driver knows it by.
    bool TapNode(Engine::Node& node) {
        for (int i = 0; i < 64; ++i) {
            const std::string name = fmt::format("{}[{}]", node.Name(), i);
            try {
                if (&Driver().FindVisible(name) != &node) continue;
            } catch (const Drive::DriveError&) {
                return false;
            }
            ScrollTo(node);
            if (!Client().Ui().IsReachable(node)) return false;
            Tap(name);
            return true;
        }
        return false;
    }
    // The control a dot is drawn on: what a press on the dot's centre reaches, or the control
    // that holds the dot when the press reaches nothing that takes it.
    Engine::Node* ControlOf(Engine::Node& dot) {
        if (Engine::Node* holder = PressTaker(dot.Parent())) ScrollTo(*holder);
        Engine::UiSystem& ui = Client().Ui();
        ui.UpdateLayout();
        if (const auto rect = dot.Get<Engine::RectTransform>()) {
            const Engine::RectTransform* hit = ui.HitTest(ui.ScreenRectOf(*rect).Centre());
            if (Engine::Node* taker = PressTaker(hit ? hit->GetNode() : nullptr)) return taker;
        }
        if (Engine::Node* taker = PressTaker(dot.Parent())) return taker;
        // A dot on the corner of a cell: the cell's one control of its own.
        Engine::Node* only = nullptr;
        int controls = 0;
        if (Engine::Node* cell = dot.Parent()) {
            for (const auto& child : cell->Children()) {
                if (child->ActiveInHierarchy() && child->Get<Selectable>()) {
                    only = child.get();
                    ++controls;
                }
            }
        }
        return controls == 1 ? only : nullptr;
    }
    // What a control says: its own text, or that of the plate drawn under it when the control
    // is a clear button laid over a price.
    std::string SaysOf(Engine::Node& control) {
        if (auto own = Drive::Driver::TextOf(control)) return *own;
        Engine::UiSystem& ui = Client().Ui();
        const auto rect = control.Get<Engine::RectTransform>();
        Engine::Node* parent = control.Parent();
        if (!rect || !parent) return {};
        const auto centre = ui.ScreenRectOf(*rect).Centre();
        std::string said;
        parent->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            const auto at = node.Get<Engine::RectTransform>();
            if (label && at && node.ActiveInHierarchy() && !label->Text().empty() &&
                ui.ScreenRectOf(*at).Contains(centre))
                said = label->Text();
            return said.empty();
        });
        return said;
    }
    // The player scrolls the list that holds `node` until it can be touched.
    void ScrollTo(Engine::Node& node) {
        std::shared_ptr<Engine::ScrollView> scroll;
        for (Engine::Node* up = node.Parent(); up && !scroll; up = up->Parent())
            scroll = up->Get<Engine::ScrollView>();
        if (!scroll || Client().Ui().IsReachable(node)) return;
        // Along whichever way the list moves: the other axis stays put.
        for (float at = 0; at <= 1.01F && !Client().Ui().IsReachable(node); at += 0.05F) {
            scroll->SetHorizontalNormalizedPosition(at);
            scroll->SetVerticalNormalizedPosition(1 - at);
            RunFor(50);
        }
    }
    void Settle() {
        RunUntil([] { return Screens() && !Screens()->ActiveShield(); }, 10'000);
        RunFor(1200);
    }
    // Puts away what a claim brought up over the screen: the rewards, and a box that tells of
    // something, which the player declines.
    void PutAwayRewards(const std::string& screen) {
        for (int i = 0; i < 6 && Screens() && Looking() != screen; ++i) {
            if (!kRewardPopups.contains(Top()) && !BoxShown()) return;
            Back();
            Settle();
        }
    }
    // A claim control the player can press on `root`.
    Engine::Node* ClaimShown(Engine::Node& root,
                             const std::function<bool(const Engine::Node*)>& tried) {
        return FirstShown(root, [&](Engine::Node& node) {
            const auto control = node.Get<Selectable>();
            if (!control || !control->IsInteractable() || tried(&node)) return false;
            const std::string name = Lower(node.Name());
            if (name.find("claim") != std::string::npos ||
                name.find("collect") != std::string::npos)
                return true;
            const std::string text = Lower(SaysOf(node));
            return std::any_of(kClaimWords.begin(), kClaimWords.end(), [&](std::string_view word) {
                return text == word || text.starts_with(std::string(word) + " ");
            });
        });
    }
    // The control of a dot that shows on `root`, other than those the player already followed;
    // of those, first a dot that came with the last tap.
    Engine::Node* DotShown(Engine::Node& root,
                           const std::function<bool(const Engine::Node*)>& followed,
                           std::vector<std::weak_ptr<Engine::Node>>& seen) {
        std::vector<std::weak_ptr<Engine::Node>> dots;
        root.Visit(false, [&](const Engine::Node& node) {
            if (Drive::IsBadgeDot(node) && Drive::BadgeShown(node))
                dots.push_back(const_cast<Engine::Node&>(node).Self<Engine::Node>());
            return true;
        });
        const auto wasSeen = [&](const std::shared_ptr<Engine::Node>& dot) {
            return std::any_of(seen.begin(), seen.end(),
                               [&](const auto& weak) { return weak.lock() == dot; });
        };
        // What a tap just brought first, and a list's entry before the tab that shows the list.
        std::vector<std::pair<std::shared_ptr<Engine::Node>, Engine::Node*>> order;
        for (const auto& weak : dots) {
            const auto dot = weak.lock();
            if (!dot || !dot->IsRunning() || !Drive::BadgeShown(*dot)) continue;
            Engine::Node* at = ControlOf(*dot);
            // The face of the tab already chosen: its dot tells of the page below it.
            if (at && Lower(at->Name()) == "activebutton") continue;
            if (at && !followed(at)) order.emplace_back(dot, at);
        }
        // Of two tabs, the one inside the page first: a strip of the page shown before the strip
        // that changes the page.
        const auto depth = [](const Engine::Node* node) {
            int up = 0;
            for (; node != nullptr; node = node->Parent()) ++up;
            return up;
        };
        std::vector<std::pair<int, int>> ranks;
        for (const auto& [dot, at] : order)
            ranks.emplace_back((wasSeen(dot) ? 2 : 0) + (IsTab(*at) ? 1 : 0), -depth(at));
        seen.insert(seen.end(), dots.begin(), dots.end());
        size_t best = 0;
        for (size_t i = 1; i < order.size(); ++i)
            if (ranks[i] < ranks[best]) best = i;
        return order.empty() ? nullptr : order[best].second;
    }

    // One badge followed from its dot: the controls tapped on the way and what they gave.
    struct Walk {
        N badge = N::Unknown;
        std::string name;
        std::string first;
        std::string firstScreen;
        std::vector<std::string> path;
        std::vector<std::weak_ptr<Engine::Node>> followed;
        std::vector<std::weak_ptr<Engine::Node>> tried;
        std::vector<std::weak_ptr<Engine::Node>> seen;
        int taps = 0;
        int claims = 0;
        // Page turns, and the arrows of each screen turned to their end.
        int pages = 0;
        std::set<std::string> pagedOut;
        // A badge over many followed as a whole: a claim or a dot of its own on the way shows
        // the dot led where the player goes on.
        bool gate = false;
        bool Reached() const { return gate && (claims > 0 || path.size() > 1); }
        static bool Holds(const std::vector<std::weak_ptr<Engine::Node>>& list,
                          const Engine::Node* node) {
            return std::any_of(list.begin(), list.end(),
                               [&](const auto& weak) { return weak.lock().get() == node; });
        }
    };
    bool Lit(const Walk& walk) { return ReddotManager::Instance().Evaluate(walk.badge); }
    // Taps `control` as the player does; true when it handed out a reward, which is put away.
    bool Press(Walk& walk, Engine::Node& control, bool claim = false) {
        ++walk.taps;
        const std::string screen = Looking();
        if (!TapNode(control)) return false;
        Settle();
        // A claim that asks first is answered as the player who pressed it means.
        if (claim && BoxShown()) {
            Tap("confirmButton");
            Settle();
        }
        const bool rewarded = kRewardPopups.contains(Top());
        PutAwayRewards(screen);
        if (rewarded) ++walk.claims;
        return rewarded;
    }
    // The dots shown on a screen and the controls they sit on.
    std::vector<std::pair<std::weak_ptr<Engine::Node>, std::weak_ptr<Engine::Node>>> DotsOn(
        Engine::Node& root) {
        std::vector<Engine::Node*> dots;
        root.Visit(false, [&](const Engine::Node& node) {
            if (Drive::IsBadgeDot(node) && Drive::BadgeShown(node))
                dots.push_back(&const_cast<Engine::Node&>(node));
            return true;
        });
        std::vector<std::pair<std::weak_ptr<Engine::Node>, std::weak_ptr<Engine::Node>>> shown;
        for (Engine::Node* dot : dots) {
            Engine::Node* control = PressTaker(dot->Parent());
            if (control)
                shown.emplace_back(dot->Self<Engine::Node>(), control->Self<Engine::Node>());
        }
        return shown;
    }
    // A dot that a claim put out must sit on a control the player came by, or on the claim's
    // own cell: one on another control led elsewhere.
    void WentOut(
        const Walk& walk,
        const std::vector<std::pair<std::weak_ptr<Engine::Node>, std::weak_ptr<Engine::Node>>>&
            before,
        Engine::Node& claim) {
        for (const auto& [weakDot, weakControl] : before) {
            const auto dot = weakDot.lock();
            const auto control = weakControl.lock();
            if (!dot || !control || !dot->IsRunning() || !control->ActiveInHierarchy() ||
                Drive::BadgeShown(*dot))
                continue;
            if (Walk::Holds(walk.followed, control.get()) || control.get() == &claim) continue;
            bool own = false;
            for (Engine::Node* up = &claim; up && !own; up = up->Parent())
                own = up == control->Parent() || up == control.get();
            if (own) continue;
            faults.push_back(
                fmt::format("{}: the dot on {} went out by {}, which it does not "
                            "lead to",
                            walk.name, control->Name(), fmt::join(walk.path, " > ")));
        }
    }
    // A page browsed by its arrows, which carry no dot of their own: the player turns it back to
    // its first page, then forward to its last, looking for a claim on each.
    bool TurnPage(Walk& walk, const std::string& screen, Engine::Node& root) {
        for (const std::string_view arrow : kPageArrows) {
            const std::string key = screen + "/" + std::string(arrow);
            if (walk.pages >= kMostPages || walk.pagedOut.contains(key)) continue;
            Engine::Node* shown = FirstShown(root, [&](Engine::Node& node) {
                const auto control = node.Get<Selectable>();
                return node.Name() == arrow && control && control->IsInteractable();
            });
            if (!shown || !TapNode(*shown)) {
                walk.pagedOut.insert(key);
                continue;
            }
            ++walk.pages;
            Settle();
            // The page's rows are the same cells filled anew: what was tried on them is not.
            walk.tried.clear();
            return true;
        }
        return false;
    }
    // On the screen the player looks at, claims what shows and follows the dots that show,
    // `depth` screens down at most; true once the badge is dark.
    bool Explore(Walk& walk, int depth) {
        const std::string screen = Looking();
        while (walk.taps < kMostTaps && Lit(walk) && !walk.Reached()) {
            Engine::Node* root = ScreenRoot(screen);
            if (!root) return false;
            if (Engine::Node* claim = ClaimShown(
                    *root, [&](const Engine::Node* at) { return Walk::Holds(walk.tried, at); })) {
                walk.tried.push_back(claim->Self<Engine::Node>());
                walk.path.push_back(claim->Name());
                const auto before = DotsOn(*root);
                if (!Press(walk, *claim, true)) ++walk.claims;
                WentOut(walk, before, *claim);
                // A claim shows the page anew: its arrows may be turned again.
                walk.pagedOut.clear();
                continue;
            }
            if (TurnPage(walk, screen, *root)) continue;
            Engine::Node* next = DotShown(
                *root, [&](const Engine::Node* at) { return Walk::Holds(walk.followed, at); },
                walk.seen);
            if (!next) return false;
            walk.followed.push_back(next->Self<Engine::Node>());
            walk.path.push_back(next->Name());
            if (Press(walk, *next) || Looking() == screen) continue;
            if (depth < kDeepest && Explore(walk, depth + 1)) return true;
            for (int i = 0; i < 4 && Screens() && Looking() != screen; ++i) {
                Back();
                Settle();
                PutAwayRewards(screen);
            }
            if (!Screens() || Looking() != screen) return false;
        }
        return !Lit(walk) || walk.Reached();
    }
    // The controls the player followed that still wear a shown dot.
    void LookBack(const Walk& walk, std::set<std::string>& stillShown) {
        for (const auto& weak : walk.followed) {
            const auto control = weak.lock();
            if (!control || !control->IsRunning() || !control->ActiveInHierarchy()) continue;
            control->Visit(false, [&](const Engine::Node& node) {
                if (Drive::IsBadgeDot(node) && Drive::BadgeShown(node))
                    stillShown.insert(control->Name());
                return true;
            });
        }
    }
    void Reach(const Origin& origin) {
        for (const std::string& tap : origin.taps) {
            TapShown(tap);
            Settle();
        }
    }
    Engine::Node* DotOf(const Origin& origin, const Dot& dot) {
        Engine::Node* root = ScreenRoot(origin.scene);
        return root ? FirstShown(*root, [&](Engine::Node& n) { return n.Name() == dot.dot; })
                    : nullptr;
    }

    // The lit badges under `badge` that light it: those of its lit children that light no child
    // of their own, down the tree; `badge` itself when it has none.
    std::vector<N> LitLeaves(N badge) {
        std::vector<N> leaves;
        ReddotManager& badges = ReddotManager::Instance();
        IReddotChecker* checker = badges.Checker(badge);
        const auto children = checker ? checker->ChildList() : std::nullopt;
        for (const N child : children.value_or(std::vector<N>{})) {
            if (child == badge || !badges.Evaluate(child)) continue;
            for (const N leaf : LitLeaves(child))
                if (std::find(leaves.begin(), leaves.end(), leaf) == leaves.end())
                    leaves.push_back(leaf);
        }
        if (leaves.empty() && badges.Evaluate(badge)) leaves.push_back(badge);
        return leaves;
    }

    // Follows the dot of `start` from `origin` until `target` is dark; what went wrong goes to
    // `faults`. True when `target` went dark.
    bool Follow(const Origin& origin, const Dot& start, N target) {
        Reach(origin);
        Walk walk{.badge = target,
                  .name = std::string(Engine::EnumName(target)),
                  .gate = !start.clears && !start.eachChild};
        if (target != start.badge)
            walk.name += fmt::format(" (under {})", Engine::EnumName(start.badge));
        Engine::Node* dot = DotOf(origin, start);
        if (!dot || !Drive::BadgeShown(*dot) || !Lit(walk)) return !Lit(walk);
        ++followedBadges;
        Engine::Node* control = ControlOf(*dot);
        if (!control) {
            faults.push_back(
                fmt::format("{}: its dot {} sits on no control", walk.name, start.dot));
            return false;
        }
        walk.first = control->Name();
        walk.followed.push_back(control->Self<Engine::Node>());
        walk.path.push_back(walk.first);
        const std::string from = Looking();
        // A tab shows its list on the screen it belongs to; any other control opens something.
        const bool tab = IsTab(*control);
        if (!Press(walk, *control) && !tab && Looking() == from) {
            faults.push_back(
                fmt::format("{}: its dot on {} opens nothing on {}", walk.name, walk.first, from));
            return false;
        }
        walk.firstScreen = Looking();
        const bool cleared = Explore(walk, 1);
        if (!cleared) {
            if (walk.claims == 0 && walk.path.size() == 1) {
                faults.push_back(
                    fmt::format("{}: its dot on {} leads to {}, where no claim and "
                                "no dot shows",
                                walk.name, walk.first, walk.firstScreen));
            } else {
                faults.push_back(fmt::format("{}: still lit after {} claims by {}", walk.name,
                                             walk.claims, fmt::join(walk.path, " > ")));
            }
            return false;
        }
        // While another child keeps the parent lit, the dots of the way stay lit with it; once
        // the parent is dark every dot the player followed is out on the way back.
        if (Lit(walk) || ReddotManager::Instance().Evaluate(start.badge)) return true;
        std::set<std::string> stillShown;
        for (int i = 0; i < 8 && Screens() && !AtHomeTabRoot() && !AtTabRoot(); ++i) {
            Back();
            Settle();
            PutAwayRewards(Looking());
            LookBack(walk, stillShown);
        }
        BackHome();
        Reach(origin);
        LookBack(walk, stillShown);
        dot = DotOf(origin, start);
        if (dot && Drive::BadgeShown(*dot)) stillShown.insert(walk.first);
        for (const std::string& on : stillShown)
            faults.push_back(fmt::format("{}: cleared by {}, the dot on {} still shows", walk.name,
                                         fmt::join(walk.path, " > "), on));
        return true;
    }

    // A badge over many: each lit badge under it is followed from the parent's dot in turn.
    void FollowAll(const Origin& origin, const Dot& start) {
        std::vector<N> done;
        for (;;) {
            N next = N::Unknown;
            for (const N leaf : LitLeaves(start.badge))
                if (std::find(done.begin(), done.end(), leaf) == done.end()) {
                    next = leaf;
                    break;
                }
            if (next == N::Unknown) return;
            done.push_back(next);
            Follow(origin, start, next);
            BackHome();
        }
    }

    void FollowEveryDot(const std::vector<Origin>& origins) {
        for (const Origin& origin : origins) {
            for (const Dot& dot : origin.dots) {
                if (dot.eachChild) {
                    FollowAll(origin, dot);
                } else {
                    Follow(origin, dot, dot.badge);
                    BackHome();
                }
            }
        }
        std::string text;
        for (const std::string& fault : faults) text += fault + "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " of " << followedBadges
                                    << " lit badges lead nowhere that clears them\n"
                                    << text;
        std::cout << "lit badges followed: " << followedBadges << "\n";
    }

    std::vector<std::string> faults;
    int followedBadges = 0;
};

TEST_F(DotsLeadJourney, EveryLitDotOfTheVeteranLeadsToWhatClearsIt) {
    UseSave("veteran");
    Start();
    ReachHome();
    FollowEveryDot(kOrigins);
}

TEST_F(DotsLeadJourney, EveryLitDotOfTheFreshPlayerLeadsToWhatClearsIt) {
    UseSave("fresh");
    Start();
    ReachHome();
    // A new player past the intro, whose tutorial no longer covers the screen.
    for (auto* account : Server().GetState().Accounts()) {
        boost::json::array parts;
        parts.push_back(boost::json::object{{"feature", "intro"}, {"part", 99}});
        account->save["tutorial"] = std::move(parts);
    }
    Restart();
    ReachHome();
    FollowEveryDot(kOrigins);
}

}  // namespace
}  // namespace Velkar::Testing
