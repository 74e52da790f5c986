// Every lit dot leads to what clears it. From the control a lit dot sits on the player follows
// taps only: on each screen it opened, a claim that shows is pressed, and otherwise the control
// of a dot that shows is tapped, five screens deep at most. Each lit badge under the dot's badge
// is followed anew from that dot until it is dark, and once the last is dark the dot and every
// dot followed on that last way are out. A dot whose control leads to a screen that shows neither
// a claim nor a dot fails with the badge's and the control's names, and so does a dot that a
// claim put out though the player did not come by its control. The world map's dot leads into
// the map's own scene, where the player swipes to each chest that shows a dot and taps it. A
// badge that needs a choice of the player's, or that the walk cannot yet put out, is named with
// its reason and must lead on to a claim or a dot of its own.
//
// The crawl's limits, which it handles rather than skips: a list scrolls along whichever way it
// moves until the control can be touched; a chest that glows is opened as a claim; a claim that
// asks first ("Use 3?") is answered by the box's confirm or its yes, and a box that only tells of
// something is declined; a clear button laid over a price says what the price plate under it says;
// a dot on a cell's corner belongs to the cell's one control; a control whose middle holds a
// control of its own (a reward cell) is pressed where it shows itself, and so is one whose middle
// another control covers; a chest of a cell that shows its ready look is opened as a claim too; a
// screen that glides its list by itself is waited for until it takes taps again; a page turned by
// arrows without dots is turned back to its first page and on to its last; of two tabs with dots,
// the one inside the page shown comes first; a claim that opens a screen is followed there like a
// dot; a claim that handed something out may be pressed again for the next step of its chain; a
// screen that asks for an amount is set to its most and carried out by its control that says what
// the control which opened it said ("Exchange"); on a page whose tab shows a dot, the pieces of a
// grid that show themselves (the quests of a picture) are opened one by one before another tab
// changes the page; and where nothing else shows, the banners of a list (a mail, a notice) are
// opened one by one, anew after each tab.
//
// Where a dot asks the player to spend what they hold, the player spends it: a use, equip,
// activate or level-up control whose own dot shows is pressed with the amount its screen proposes;
// a row that is one clear button says what the plate on it says ("Free"); a popup that used what
// it offered and closed itself hands the walk back to the screen under it, where the next entry
// opens it again; a screen opened anew by another entry of a list is followed anew; and a press
// that spent something is pressed again for as long as its own dot shows, after which the page's
// other dots are followed anew.
//
// Where a dot asks for a fight, the player fights: a screen that a dot led to and that shows
// neither a claim nor a dot but a control that says "Fight" is waited on until that control
// takes presses (an opponent is searched for first); it is pressed, the battle lobby's "Battle"
// sends the team in, the fight runs to its result as the server plays it, and the result's
// "Continue" leaves it. While the badge stays lit the player follows its dot again from where it
// is drawn, for the next fight. Nowhere else does the walk start a fight.
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "campaign/worldmap/world_map_nodes.h"
#include "campaign/worldmap/world_map_scene.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/tool_tip.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "tests/journeys/veteran_fixture.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Testing {
namespace {

using N = ReddotName;

// A dot on a screen and the badge it shows.
struct Dot {
    std::string dot;
    N badge;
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
      {"iapShopRedDot", N::Shop},
      {"vipPointRedDot", N::VipPoint},
      {"battlePassReddot", N::BattlePass},
      {"sevenDayEventRedDot", N::SevendayEvent},
      {"baseTabRedDot", N::Camp},
      {"modeTabRedDot", N::ModeGame},
      {"formationTabRedDot", N::Roster}}},
    {"home",
     {},
     "s_idle_menu",
     {{"fastRewardRedDot", N::GodSpeed}, {"worldMapRedDot", N::WorldMap}}},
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
    // The events' special tab opens the fortune wheel, whose own dots no dot outside announces.
    {"fortune wheel",
     {"eventsButton", "tabSpecial"},
     "s_fortuneWheel",
     {{"questReddot", N::FortuneWheelQuest}, {"milestoneReddot", N::FortuneWheelMilestone}}},
};

// Badges that the walk follows to the control that clears them but does not put out, and why:
// each needs a choice of the player's own, which spending what the dot asks for does not make.
// Their dot must lead on to a claim or to a dot of its own.
const std::map<N, std::string_view> kClearedByAChoice = {
    {N::StarUpgradeAnyCharacter, "an ascension eats the heroes the player picks for it"},
    {N::GuildDonateRequest, "a donation request asks for the shard the player picks"},
};
// Badges the walk does not put out yet, and what it lacks; they too must lead on to a claim or
// to a dot of their own.
const std::map<N, std::string_view> kNotYetClearedByTheWalk = {};

constexpr int kDeepest = 5;
// How long a screen that moves by itself takes at most to stand still and take taps again.
constexpr int kStillWithin = 3000;
// The least size of a banner in a list, which the player opens when nothing else shows.
constexpr glm::vec2 kBanner = {600, 300};
// The least size of a piece of a grid, which the player opens before another tab.
constexpr glm::vec2 kPiece = {200, 200};
// How many taps one walk makes at most.
constexpr int kMostTaps = 100;
// How often a control that spends is pressed again while its dot shows, and how long the screen
// takes to show what one more press of it spent.
constexpr int kMostSpends = 60;
constexpr int kSpendSettles = 300;
// How long an amount set takes to show.
constexpr int kAmountSettles = 300;
// What the controls of a fight say: the one that starts it, the lobby's that sends the team
// in, and the result's that leaves it.
constexpr std::array<std::string_view, 2> kFightWords = {"fight", "battle"};
constexpr std::string_view kBattleWord = "battle";
constexpr std::string_view kLeaveWord = "continue";
// How long a screen takes at most to offer its fight (an opponent is searched for first), the
// lobby to bring its heroes in, and a fight to run to its result as the server plays it.
constexpr int kFightOffered = 15'000;
constexpr int kLobbySettles = 2500;
constexpr int kFightEnds = 240'000;
// How many fights one badge asks for at most.
constexpr int kMostFights = 12;
// A page's arrows, back first, and how many pages a walk turns at most.
constexpr std::array<std::string_view, 3> kPageArrows = {"btnLeft", "btnRight", "btnNext"};
constexpr int kMostPages = 80;
// The popups that show what a claim handed out.
const std::set<std::string, std::less<>> kRewardPopups = {"s_popupReward", "s_rewardAnimation",
                                                          "s_popupRewardItemsConfirm"};
// What a control that hands something out says.
constexpr std::array<std::string_view, 7> kClaimWords = {"claim", "collect", "receive", "free",
                                                         "use",   "get",     "accept"};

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
    // Whether `scene` is still among the screens shown, on top or under others.
    static bool Open(std::string_view scene) {
        if (!Screens()) return false;
        const auto& stack = Screens()->Stack();
        return std::any_of(stack.begin(), stack.end(), [&](const auto& screen) {
            return screen && screen->SceneName() == scene;
        });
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
            // A screen that glides its list to what waits takes no taps until it stands still.
            if (!RunUntil([&] { return Touchable(node); }, kStillWithin)) return false;
            if (!PressFreeSpot(node)) Tap(name);
            return true;
        }
        return false;
    }
    // A control whose middle holds a control of its own (a reward cell that shows its tooltip,
    // a day's reward laid over the day) is pressed where it shows itself, as the player does:
    // the spot of it nearest its top left that takes the press. None when its middle is its own
    // or nothing of it shows.
    std::optional<glm::vec2> FreeSpot(Engine::Node& control) {
        Engine::UiSystem& ui = Client().Ui();
        ui.UpdateLayout();
        const auto rect = control.Get<Engine::RectTransform>();
        if (!rect || !control.IsRunning()) return std::nullopt;
        const auto takes = [&](glm::vec2 at) {
            const Engine::RectTransform* hit = ui.HitTest(ui.ScreenPointOf(*rect, at));
            return hit && PressTaker(hit->GetNode()) == &control;
        };
        if (takes({0.5F, 0.5F})) return std::nullopt;
        constexpr std::array<float, 5> kSteps = {0.1F, 0.3F, 0.5F, 0.7F, 0.9F};
        for (const float y : kSteps)
            for (const float x : kSteps)
                if (takes({x, y})) return ui.ScreenPointOf(*rect, {x, y});
        return std::nullopt;
    }
    // The player can touch the control: its middle, or a spot of it that shows itself.
    bool Touchable(Engine::Node& control) {
        return Client().Ui().IsReachable(control) || FreeSpot(control).has_value();
    }
    // Presses the control at its free spot; false when its middle is its own.
    bool PressFreeSpot(Engine::Node& control) {
        const auto point = FreeSpot(control);
        if (!point) return false;
        Engine::UiSystem& ui = Client().Ui();
        ui.PointerDown(*point);
        RunFor(60);
        ui.PointerUp(*point);
        return true;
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
        if (!scroll || Touchable(node)) return;
        // Along whichever way the list moves: the other axis stays put.
        for (float at = 0; at <= 1.01F && !Touchable(node); at += 0.05F) {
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
    // A claim control the player can press on `root`: of several, first one in view, where a
    // list opens on what is there to claim.
    Engine::Node* ClaimShown(Engine::Node& root,
                             const std::function<bool(const Engine::Node*)>& tried) {
        Engine::Node* first = nullptr;
        Engine::Node* inView = nullptr;
        FirstShown(root, [&](Engine::Node& node) {
            if (!IsClaim(node, tried)) return false;
            if (!first) first = &node;
            if (Touchable(node)) inView = &node;
            return inView != nullptr;
        });
        return inView ? inView : first;
    }
    bool IsClaim(Engine::Node& node, const std::function<bool(const Engine::Node*)>& tried) {
        const auto control = node.Get<Selectable>();
        if (!control || !control->IsInteractable() || tried(&node)) return false;
        const std::string name = Lower(node.Name());
        if (name.find("claim") != std::string::npos || name.find("collect") != std::string::npos ||
            name.find("accept") != std::string::npos)
            return true;
        // A chest that glows is ready to be opened: its glow is what asks for the press. So is a
        // chest of a cell that shows its ready look, where the cell has no other control.
        for (const auto& child : node.Children())
            if (Lower(child->Name()) == "glow" && child->ActiveInHierarchy()) return true;
        if (ShowsReady(node)) return true;
        const std::string text = Lower(SaysOf(node));
        return std::any_of(kClaimWords.begin(), kClaimWords.end(), [&](std::string_view word) {
            return text == word || text.starts_with(std::string(word) + " ") ||
                   PlateSays(node, word);
        });
    }
    // A row that is one clear button says what a plate on it says of itself ("Free" beside the
    // row's rewards), where the plate belongs to no other control.
    bool PlateSays(Engine::Node& control, std::string_view word) {
        if (Drive::Driver::TextOf(control)) return false;
        Engine::UiSystem& ui = Client().Ui();
        const auto rect = control.Get<Engine::RectTransform>();
        Engine::Node* parent = control.Parent();
        if (!rect || !parent) return false;
        const auto area = ui.ScreenRectOf(*rect);
        bool says = false;
        parent->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            const auto at = node.Get<Engine::RectTransform>();
            auto& each = const_cast<Engine::Node&>(node);
            says = label && at && node.ActiveInHierarchy() && Lower(label->Text()) == word &&
                   area.Contains(ui.ScreenRectOf(*at).Centre()) &&
                   (PressTaker(&each) == nullptr || PressTaker(&each) == &control);
            return !says;
        });
        return says;
    }
    // Whether the cell that `control` is the one control of shows its ready look.
    static bool ShowsReady(Engine::Node& control) {
        Engine::Node* cell = control.Parent();
        if (!cell) return false;
        int controls = 0;
        bool ready = false;
        cell->Visit(false, [&](const Engine::Node& node) {
            if (!node.ActiveInHierarchy()) return true;
            if (node.Get<Selectable>()) ++controls;
            if (Lower(node.Name()) == "ready") ready = true;
            return true;
        });
        return ready && controls == 1;
    }
    // The control of a banner of a list shown on `root` (a mail, a notice), other than those
    // already followed: of the controls a banner holds, the one that covers the most of it.
    Engine::Node* EntryShown(Engine::Node& root,
                             const std::function<bool(const Engine::Node*)>& followed) {
        std::vector<Engine::Node*> contents;
        root.Visit(false, [&](const Engine::Node& node) {
            if (const auto scroll = node.Get<Engine::ScrollView>(); scroll && scroll->ContentNode())
                contents.push_back(scroll->ContentNode());
            return true;
        });
        for (Engine::Node* content : contents) {
            for (const auto& entry : content->Children()) {
                if (!entry->ActiveInHierarchy()) continue;
                Engine::Node* best = nullptr;
                float most = 0;
                entry->Visit(false, [&](const Engine::Node& each) {
                    const auto control = each.Get<Selectable>();
                    const auto at = each.Get<Engine::RectTransform>();
                    if (!control || !at || !control->IsInteractable()) return true;
                    const glm::vec2 size = at->Size();
                    const float area = size.x * size.y;
                    if (size.x >= kBanner.x && size.y >= kBanner.y && area > most) {
                        most = area;
                        best = &const_cast<Engine::Node&>(each);
                    }
                    return true;
                });
                if (best && !followed(best)) return best;
            }
        }
        return nullptr;
    }
    // The control of a piece of a grid shown on `root` (a quest of a picture), other than those
    // already followed: of the controls a piece shows, the one that covers the most of it. One
    // drawn wholly clear (a piece already claimed) shows nothing to press.
    Engine::Node* PieceShown(Engine::Node& root,
                             const std::function<bool(const Engine::Node*)>& followed) {
        Engine::Node* found = nullptr;
        root.Visit(false, [&](const Engine::Node& node) {
            if (!node.Get<Engine::GridLayout>()) return true;
            for (const auto& piece : node.Children()) {
                if (!piece->ActiveInHierarchy()) continue;
                Engine::Node* best = nullptr;
                float most = 0;
                piece->Visit(false, [&](const Engine::Node& each) {
                    const auto control = each.Get<Selectable>();
                    const auto at = each.Get<Engine::RectTransform>();
                    if (!control || !at || !control->IsInteractable()) return true;
                    if (const auto clear = each.Get<Engine::CanvasGroup>();
                        clear && clear->alpha <= 0)
                        return true;
                    const glm::vec2 size = at->Size();
                    if (size.x >= kPiece.x && size.y >= kPiece.y && size.x * size.y > most) {
                        most = size.x * size.y;
                        best = &const_cast<Engine::Node&>(each);
                    }
                    return true;
                });
                if (best && !followed(best)) {
                    found = best;
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    // Whether a tab of `root` shows a dot: the page it shows or another holds what the dot asks.
    bool TabDotShown(Engine::Node& root) {
        return FirstShown(root, [&](Engine::Node& node) {
                   if (!Drive::IsBadgeDot(node) || !Drive::BadgeShown(node)) return false;
                   const Engine::Node* control = ControlOf(node);
                   return control && IsTab(*control);
               }) != nullptr;
    }
    // On a screen that asks for an amount, the control that says what the control which opened
    // the screen said ("Exchange" pressed on a row, then on its amount), which carries out what
    // the player began; none when `asked` is empty.
    Engine::Node* GoesOnShown(Engine::Node& root, const std::string& asked,
                              const std::function<bool(const Engine::Node*)>& tried) {
        if (asked.empty() || !MostShown(root)) return nullptr;
        return FirstShown(root, [&](Engine::Node& node) {
            const auto control = node.Get<Selectable>();
            return control && control->IsInteractable() && !tried(&node) && !IsTab(node) &&
                   Lower(SaysOf(node)) == asked;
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
        // The screen the dot is drawn on.
        std::string origin;
        std::vector<std::string> path;
        std::vector<std::weak_ptr<Engine::Node>> followed;
        // Every control the player came by, also those that a page shown anew lets be followed
        // again.
        std::vector<std::weak_ptr<Engine::Node>> came;
        std::vector<std::weak_ptr<Engine::Node>> tried;
        std::vector<std::weak_ptr<Engine::Node>> seen;
        int taps = 0;
        int claims = 0;
        // The control pressed last, whether its own dot showed, and the one that opened each
        // screen last and whether a dot sat on it.
        const Engine::Node* pressed = nullptr;
        bool pressedDotted = false;
        std::map<std::string, bool, std::less<>> openedByADot;
        // The fights the dot asked for, and whether one ended this way round.
        int fights = 0;
        bool fought = false;
        std::string pressedSays;
        std::map<std::string, const Engine::Node*, std::less<>> openedBy;
        // The screens the walk explores, the one it came from first.
        std::vector<std::string> screens;
        bool Under(const std::string& screen) const {
            return std::find(screens.begin(), screens.end(), screen) != screens.end();
        }
        // A badge cleared by a choice: a claim or a dot of its own on the way shows the dot led
        // where the player chooses.
        bool gate = false;
        bool Reached() const { return gate && (claims > 0 || path.size() > 1); }
        // Page turns, and the arrows of each screen turned to their end.
        int pages = 0;
        std::set<std::string> pagedOut;
        static bool Holds(const std::vector<std::weak_ptr<Engine::Node>>& list,
                          const Engine::Node* node) {
            return std::any_of(list.begin(), list.end(),
                               [&](const auto& weak) { return weak.lock().get() == node; });
        }
    };
    // A claim that handed something out may be pressed again.
    static void Untry(Walk& walk, const Engine::Node& claim) {
        std::erase_if(walk.tried, [&](const auto& weak) { return weak.lock().get() == &claim; });
    }
    static void Follows(Walk& walk, Engine::Node& control) {
        walk.followed.push_back(control.Self<Engine::Node>());
        walk.came.push_back(control.Self<Engine::Node>());
    }
    bool Lit(const Walk& walk) { return ReddotManager::Instance().Evaluate(walk.badge); }
    // The answer of a box that asks before a claim: its confirm, or its yes beside a cancel.
    Engine::Node* YesShown() {
        Engine::Node* box = Top() == "s_popupMessage" ? ScreenRoot(Top()) : nullptr;
        return box ? FirstShown(*box,
                                [](Engine::Node& node) {
                                    return node.Get<Selectable>() &&
                                           (node.Name() == "confirmButton" ||
                                            node.Name().starts_with("yesButton"));
                                })
                   : nullptr;
    }
    // An amount is set to the most its screen takes, by the control that says so.
    void SetMost(Engine::Node& root) {
        if (Engine::Node* most = MostShown(root); most && TapNode(*most)) RunFor(kAmountSettles);
    }
    Engine::Node* MostShown(Engine::Node& root) {
        return FirstShown(root, [&](Engine::Node& node) {
            const auto control = node.Get<Selectable>();
            return control && control->IsInteractable() && Lower(SaysOf(node)) == "max";
        });
    }
    // Taps `control` as the player does; true when it handed out a reward, which is put away.
    bool Press(Walk& walk, Engine::Node& control, bool claim = false) {
        ++walk.taps;
        const std::string screen = Looking();
        walk.pressed = &control;
        walk.pressedDotted = false;
        walk.pressedSays = Lower(SaysOf(control));
        if (!TapNode(control)) return false;
        Settle();
        // A press that only tells something in a floating tip (a gift not reached yet, which
        // reads "Free" like the gifts beside it) is read, and the tip put away before the next
        // press, as the player does: the tip would take that press to close itself.
        if (const auto* tip = ToolTipController::TryInstance(); tip && tip->IsShowing()) {
            Back();
            Settle();
        }
        // A claim that asks first is answered as the player who pressed it means.
        if (Engine::Node* yes = claim ? YesShown() : nullptr; yes && TapNode(*yes)) Settle();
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
            if (Walk::Holds(walk.came, control.get()) || control.get() == &claim) continue;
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
    // Whether a dot of `control`'s own shows.
    bool OwnDotShown(Engine::Node& control) {
        Engine::Node* root = ScreenRoot(Looking());
        if (!root) return false;
        bool shown = false;
        root->Visit(false, [&](const Engine::Node& node) {
            auto& dot = const_cast<Engine::Node&>(node);
            shown =
                Drive::IsBadgeDot(node) && Drive::BadgeShown(node) && ControlOf(dot) == &control;
            return !shown;
        });
        return shown;
    }
    // The player presses a control that spent again while its dot shows and it spends, as many
    // times as the dot asks for, up to `kMostSpends`.
    void SpendOn(Walk& walk, const std::string& screen, Engine::Node& control) {
        int again = 0;
        while (again < kMostSpends && Lit(walk) && Looking() == screen && OwnDotShown(control)) {
            const auto held = Holdings();
            if (!TapNode(control)) break;
            // The same press again: what it brings shows sooner than a new screen.
            RunUntil([] { return Screens() && !Screens()->ActiveShield(); }, 10'000);
            RunFor(kSpendSettles);
            PutAwayRewards(screen);
            ++again;
            if (!Spent(held)) break;
        }
        if (again > 0) walk.path.back() += fmt::format(" (+{})", again);
    }
    // What the player holds, item by item.
    static std::map<std::string, float> Holdings() {
        std::map<std::string, float> held;
        const User* save = GameData::TrySave();
        if (save && save->inventory)
            for (const auto& [id, amount] : save->inventory->items) held[id] = amount;
        return held;
    }
    // Whether the player holds less of something than `before`.
    static bool Spent(const std::map<std::string, float>& before) {
        const auto now = Holdings();
        return std::any_of(before.begin(), before.end(), [&](const auto& item) {
            const auto left = now.find(item.first);
            return left == now.end() ? item.second > 0 : left->second < item.second;
        });
    }
    // The page of `screen` shows anew: what was followed and tried on it may be again, the tabs
    // too unless `keepTabs`.
    void Forget(Walk& walk, const std::string& screen, bool keepTabs) {
        Engine::Node* page = ScreenRoot(screen);
        if (!page) return;
        const auto onPage = [&](const std::weak_ptr<Engine::Node>& weak) {
            const auto control = weak.lock();
            if (!control || (keepTabs && IsTab(*control))) return false;
            for (const Engine::Node* up = control->Parent(); up; up = up->Parent())
                if (up == page) return true;
            return false;
        };
        std::erase_if(walk.followed, onPage);
        std::erase_if(walk.tried, onPage);
    }
    // On the screen the player looks at, claims what shows and follows the dots that show,
    // `depth` screens down at most; true once the badge is dark.
    bool Explore(Walk& walk, int depth) {
        const std::string screen = Looking();
        // A screen opened anew by another entry of a list shows that entry on the same
        // controls: what was followed on them for the last entry is not for this one.
        const auto opener = walk.openedBy.find(screen);
        if (depth > 1 && opener != walk.openedBy.end() && opener->second != walk.pressed)
            Forget(walk, screen, false);
        walk.openedBy[screen] = walk.pressed;
        walk.openedByADot[screen] = walk.pressedDotted;
        const std::string asked = depth > 1 ? walk.pressedSays : std::string();
        walk.screens.push_back(screen);
        struct Leaves {
            Walk& walk;
            ~Leaves() { walk.screens.pop_back(); }
        } leaves{walk};
        while (walk.taps < kMostTaps && Lit(walk) && !walk.Reached()) {
            Engine::Node* root = ScreenRoot(screen);
            if (!root) return false;
            const auto tried = [&](const Engine::Node* at) { return Walk::Holds(walk.tried, at); };
            Engine::Node* claim = ClaimShown(*root, tried);
            if (!claim) {
                // What the screen asks to go on with is done in the most it takes, as the
                // player who clears the dot does.
                claim = GoesOnShown(*root, asked, tried);
                if (claim) SetMost(*root);
            }
            if (claim) {
                walk.tried.push_back(claim->Self<Engine::Node>());
                walk.path.push_back(claim->Name());
                const auto before = DotsOn(*root);
                const auto held = Holdings();
                const bool rewarded = Press(walk, *claim, true);
                if (Looking() != screen && !Open(screen) && walk.Under(Looking())) {
                    // A popup that used what it offered closed itself: the player goes on from
                    // the screen under it, where the same popup may open again for the rest, and
                    // what it spent shows that screen anew.
                    if (rewarded) Untry(walk, *claim);
                    if (Spent(held)) Forget(walk, Looking(), true);
                    return false;
                }
                if (Looking() != screen) {
                    // The claim leads on to a screen of its own, where the player goes on.
                    if (depth < kDeepest && Explore(walk, depth + 1)) return true;
                    if (walk.fought || !BackTo(screen)) return false;
                    continue;
                }
                if (!rewarded) ++walk.claims;
                WentOut(walk, before, *claim);
                if (Spent(held)) Forget(walk, screen, true);
                // A claim that handed something out may offer the next step of its chain.
                if (rewarded) Untry(walk, *claim);
                // A claim that handed something out shows the page anew: its arrows may be
                // turned again.
                if (rewarded) walk.pagedOut.clear();
                continue;
            }
            if (TurnPage(walk, screen, *root)) continue;
            Engine::Node* next = DotShown(
                *root, [&](const Engine::Node* at) { return Walk::Holds(walk.followed, at); },
                walk.seen);
            // The pieces of a page whose tab shows a dot are opened before another tab changes
            // the page.
            if ((!next || IsTab(*next)) && screen != walk.origin && TabDotShown(*root))
                if (Engine::Node* piece = PieceShown(*root, [&](const Engine::Node* at) {
                        return Walk::Holds(walk.followed, at);
                    }))
                    next = piece;
            // With nothing else to press, the entries of the list the dot led to are opened one
            // by one.
            if (!next && screen != walk.origin)
                next = EntryShown(
                    *root, [&](const Engine::Node* at) { return Walk::Holds(walk.followed, at); });
            // A screen that a dot led to and that shows neither a claim nor a dot but offers a
            // fight asks for that fight.
            if (!next && walk.openedByADot[screen] && Fight(walk, *root)) return false;
            if (!next) return false;
            const bool dotted = next != nullptr && OwnDotShown(*next);
            Follows(walk, *next);
            walk.path.push_back(next->Name());
            const bool tab = IsTab(*next);
            const auto held = Holdings();
            Press(walk, *next);
            walk.pressedDotted = dotted;
            if (Looking() == screen) {
                // A press that spent what the player holds (a level raised) is pressed again
                // for as long as its own dot shows.
                const bool spent = Spent(held);
                if (spent) SpendOn(walk, screen, *next);
                // A tab fills the page's banners anew, often the same cells, and a spending
                // changes what the page's dots say: what was followed on it is not, while the
                // tabs and the way here stay followed.
                if (tab || spent) Forget(walk, screen, true);
                continue;
            }
            if (depth < kDeepest && Explore(walk, depth + 1)) return true;
            if (walk.fought || !BackTo(screen)) return false;
        }
        return !Lit(walk) || walk.Reached();
    }
    // Whether a text drawn on `control` is one of `words`: a button names itself beside its
    // picture ("⚔️ Fight").
    static bool SaysAnyOf(Engine::Node& control, std::span<const std::string_view> words) {
        bool says = false;
        control.Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            says = label && node.ActiveInHierarchy() &&
                   std::find(words.begin(), words.end(), Lower(label->Text())) != words.end();
            return !says;
        });
        return says;
    }
    // The control shown on `root` that says one of `words`, whether it takes presses yet or not.
    static Engine::Node* SaysShown(Engine::Node& root, std::span<const std::string_view> words) {
        return FirstShown(root, [&](Engine::Node& node) {
            return node.Get<Selectable>() && SaysAnyOf(node, words);
        });
    }
    // The control of the top screen that says one of `words` and takes the player's press.
    Engine::Node* TopSays(std::span<const std::string_view> words) {
        Engine::Node* root = ScreenRoot(Top());
        Engine::Node* control = root ? SaysShown(*root, words) : nullptr;
        return control && Takes(*control) ? control : nullptr;
    }
    bool Takes(Engine::Node& control) {
        const auto selectable = control.Get<Selectable>();
        return selectable && selectable->IsInteractable() && Touchable(control);
    }
    // The player fights: presses the fight `root` offers once it takes presses, sends the team in
    // from the battle lobby, lets the fight run to its result and leaves the result. False when
    // `root` offers no fight; a fight that does not end is a fault.
    bool Fight(Walk& walk, Engine::Node& root) {
        Engine::Node* offered = SaysShown(root, kFightWords);
        const auto fight = offered ? offered->Self<Engine::Node>() : nullptr;
        if (fight) RunUntil([&] { return fight->IsRunning() && Takes(*fight); }, kFightOffered);
        if (!fight || !fight->IsRunning() || !Takes(*fight) || walk.fights >= kMostFights)
            return false;
        ++walk.fights;
        walk.fought = true;
        walk.path.push_back(fight->Name());
        const std::string from = Looking();
        if (!TapNode(*fight)) return false;
        constexpr std::array<std::string_view, 1> kBattle = {kBattleWord};
        if (!RunUntil([&] { return Looking() != from && TopSays(kBattle) != nullptr; },
                      kFightOffered)) {
            faults.push_back(fmt::format("{}: its fight by {} opens no lobby on {}", walk.name,
                                         fmt::join(walk.path, " > "), Looking()));
            walk.fights = kMostFights;
            return true;
        }
        RunFor(kLobbySettles);
        Engine::Node* send = TopSays(kBattle);
        walk.path.push_back(send ? send->Name() : "no battle button");
        if (!send || !TapNode(*send)) return true;
        constexpr std::array<std::string_view, 1> kLeave = {kLeaveWord};
        if (!RunUntil([&] { return TopSays(kLeave) != nullptr; }, kFightEnds)) {
            faults.push_back(fmt::format("{}: its fight by {} shows no result, on {}", walk.name,
                                         fmt::join(walk.path, " > "), Looking()));
            walk.fights = kMostFights;
            return true;
        }
        Settle();
        if (Engine::Node* leave = TopSays(kLeave)) TapNode(*leave);
        Settle();
        return true;
    }
    // The player goes back until `screen` shows again.
    bool BackTo(const std::string& screen) {
        for (int i = 0; i < 4 && Screens() && Looking() != screen; ++i) {
            Back();
            Settle();
            PutAwayRewards(screen);
        }
        return Screens() && Looking() == screen;
    }
    // The controls the player followed that still wear a shown dot.
    void LookBack(const Walk& walk, std::set<std::string>& stillShown) {
        for (const auto& weak : walk.came) {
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
        // Below a dark badge nothing is worked out: a locked feature's badges wait for it.
        if (!badges.Evaluate(badge)) return leaves;
        IReddotChecker* checker = badges.Checker(badge);
        const auto children = checker ? checker->ChildList() : std::nullopt;
        for (const N child : children.value_or(std::vector<N>{})) {
            if (child == badge || !badges.Evaluate(child)) continue;
            for (const N leaf : LitLeaves(child))
                if (std::find(leaves.begin(), leaves.end(), leaf) == leaves.end())
                    leaves.push_back(leaf);
        }
        if (leaves.empty()) leaves.push_back(badge);
        return leaves;
    }

    // Follows the dot of `start` from `origin` until `target` is dark; what went wrong goes to
    // `faults`. True when `target` went dark.
    bool Follow(const Origin& origin, const Dot& start, N target) {
        Reach(origin);
        Walk walk{
            .badge = target,
            .name = std::string(Engine::EnumName(target)),
            .gate = kClearedByAChoice.contains(target) || kNotYetClearedByTheWalk.contains(target)};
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
        Follows(walk, *control);
        walk.path.push_back(walk.first);
        const std::string from = Looking();
        walk.origin = from;
        // A tab shows its list on the screen it belongs to; any other control opens something.
        const bool tab = IsTab(*control);
        if (!Press(walk, *control) && !tab && Looking() == from) {
            faults.push_back(
                fmt::format("{}: its dot on {} opens nothing on {}", walk.name, walk.first, from));
            return false;
        }
        walk.firstScreen = Looking();
        walk.pressedDotted = true;
        bool cleared = Explore(walk, 1);
        // A fight ends away from the way the dot led: while the dot shows, the player follows it
        // again from where it is drawn for the next fight.
        while (!cleared && walk.fought && Lit(walk)) {
            walk.fought = false;
            BackHome();
            Reach(origin);
            dot = DotOf(origin, start);
            control = dot && Drive::BadgeShown(*dot) ? ControlOf(*dot) : nullptr;
            if (!control) break;
            walk.followed.clear();
            walk.tried.clear();
            walk.seen.clear();
            walk.openedBy.clear();
            walk.openedByADot.clear();
            walk.taps = 0;
            walk.path.push_back(control->Name());
            Follows(walk, *control);
            Press(walk, *control);
            walk.pressedDotted = true;
            cleared = Explore(walk, 1);
        }
        cleared = cleared || !Lit(walk);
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

    // A press and release at a point of the world map's canvas, as a finger would.
    void TapMap(glm::vec2 point) {
        Engine::UiSystem& ui = Client().Ui();
        const float scale =
            WorldMap3dScene::Instance()->GetNode()->Get<Engine::Canvas>()->ScaleFactor();
        ui.PointerDown(point * scale);
        RunFor(60);
        ui.PointerUp(point * scale);
        Settle();
    }
    // The player closes a panel by its background, beside the rewards drawn over its middle.
    void CloseByBackground(Engine::Node& background) {
        Engine::UiSystem& ui = Client().Ui();
        const auto rect = background.Get<Engine::RectTransform>();
        for (const float y : {0.05F, 0.95F}) {
            if (!rect || !background.ActiveInHierarchy()) return;
            const glm::vec2 point = ui.ScreenPointOf(*rect, {0.5F, y});
            const Engine::RectTransform* hit = ui.HitTest(point);
            if (!hit || PressTaker(hit->GetNode()) != &background) continue;
            ui.PointerDown(point);
            RunFor(60);
            ui.PointerUp(point);
            Settle();
        }
    }
    // The world map leaves the menu's screens for its own 3D scene: the player swipes to each
    // chest that shows its dot, taps it and closes what it handed out, then goes back home.
    void FollowWorldMap(const Origin& origin, const Dot& start) {
        Walk walk{.badge = start.badge, .name = std::string(Engine::EnumName(start.badge))};
        Engine::Node* dot = DotOf(origin, start);
        if (!dot || !Drive::BadgeShown(*dot) || !Lit(walk)) return;
        ++followedBadges;
        Engine::Node* control = ControlOf(*dot);
        if (!control || !TapNode(*control)) {
            faults.push_back(
                fmt::format("{}: its dot {} sits on no control", walk.name, start.dot));
            return;
        }
        walk.path.push_back(control->Name());
        if (!RunUntil(
                [] {
                    auto* map = WorldMap3dScene::Instance();
                    return map && map->HasCurrentStage() && !map->Treasures().empty();
                },
                20'000)) {
            faults.push_back(
                fmt::format("{}: its dot on {} opens no map", walk.name, walk.path.front()));
            BackHome();
            return;
        }
        RunFor(500);
        // Along the strip from its start, a chest at a time, as far as the player has come.
        WorldMap3dScene& map = *WorldMap3dScene::Instance();
        const std::vector<WorldMap3dScene::NodeSaveData> stages = map.ListNodeSaveDatas();
        for (const auto& stage : stages) {
            if (!Lit(walk) || walk.taps >= kMostTaps) break;
            const glm::vec3 camera = map.CameraPosition();
            map.SetCameraPosition({camera.x, camera.y, stage.Z - 1});
            RunFor(100);
            const auto chest = map.FindTreasure(stage.AreaStage);
            if (!chest || !chest->RedDotShown()) continue;
            ++walk.taps;
            walk.path.push_back(fmt::format("chest {}", stage.AreaStage));
            TapMap(map.CanvasPointOf(chest->GetNode()->WorldPosition() + glm::vec3(0, 0.25F, 0)));
            if (map.RewardPanel().GetNode()->ActiveSelf()) {
                ++walk.claims;
                CloseByBackground(Driver().FindVisible("btnBackground"));
            }
        }
        if (Lit(walk))
            faults.push_back(fmt::format("{}: still lit after {} claims by {}", walk.name,
                                         walk.claims, fmt::join(walk.path, " > ")));
        Tap("backButton");
        ReachHome();
        dot = DotOf(origin, start);
        if (!Lit(walk) && dot && Drive::BadgeShown(*dot))
            faults.push_back(fmt::format("{}: cleared by {}, the dot on {} still shows", walk.name,
                                         fmt::join(walk.path, " > "), walk.path.front()));
    }

    // A badge over many: each lit badge under it is followed from the parent's dot in turn.
    void FollowAll(const Origin& origin, const Dot& start) {
        if (start.badge == N::WorldMap) return FollowWorldMap(origin, start);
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
                FollowAll(origin, dot);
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

// The veteran's dots, a stretch of them a test, so that the stretches run side by side: a dot
// of the menu that opens a tab goes with that tab's own dots, which its walk mostly puts out,
// and the last stretch takes every dot the others leave.
struct Stretch {
    std::string name;
    std::set<std::string, std::less<>> dots;
};

const std::vector<Stretch> kVeteranStretches = {
    {"QuestsMailBagFriendsAndHome",
     {"questRedDot", "mailRedDot", "inventoryRedDot", "friendReddot", "fastRewardRedDot",
      "worldMapRedDot"}},
    {"EventsAndPasses",
     {"eventRedDot", "vipPointRedDot", "battlePassReddot", "sevenDayEventRedDot"}},
    {"ShopAndModeTab",
     {"iapShopRedDot", "modeTabRedDot", "bountyReddot", "arenaReddot", "arcaneMazeReddot"}},
    {"BaseTab",
     {"baseTabRedDot", "gachaRedDot", "starUpgradeRedDot", "totemRedDot", "wallOfHonorRedDot",
      "guildRedDot", "communityHouseReddot"}},
    {"TheRest", {}},
};

void PrintTo(const Stretch& stretch, std::ostream* out) {
    *out << stretch.name;
}

// The origins with only the dots of `stretch`; the last stretch keeps those no other names.
std::vector<Origin> OriginsOf(const Stretch& stretch) {
    const auto named = [&](const std::string& dot) {
        if (!stretch.dots.empty()) return stretch.dots.contains(dot);
        return std::none_of(kVeteranStretches.begin(), kVeteranStretches.end(),
                            [&](const Stretch& other) { return other.dots.contains(dot); });
    };
    std::vector<Origin> origins;
    for (const Origin& origin : kOrigins) {
        Origin kept = origin;
        std::erase_if(kept.dots, [&](const Dot& dot) { return !named(dot.dot); });
        if (!kept.dots.empty()) origins.push_back(std::move(kept));
    }
    return origins;
}

class VeteranDotsLeadJourney : public DotsLeadJourney,
                               public ::testing::WithParamInterface<Stretch> {};

TEST_P(VeteranDotsLeadJourney, EveryLitDotOfTheVeteranLeadsToWhatClearsIt) {
    UseSave("veteran");
    Start();
    ReachHome();
    FollowEveryDot(OriginsOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(, VeteranDotsLeadJourney, ::testing::ValuesIn(kVeteranStretches),
                         [](const ::testing::TestParamInfo<Stretch>& info) {
                             return info.param.name;
                         });

TEST_F(DotsLeadJourney, EveryLitDotOfTheFreshPlayerLeadsToWhatClearsIt) {
    UseSave("fresh");
    Start();
    ReachHome();
    RestartPastTheIntro();
    ReachHome();
    FollowEveryDot(kOrigins);
}

// The heroes a new player meets in the first hour each bring a library reward to claim: the
// Team tab's dot they light leads through the Library tab to the claims, and goes out with them.
TEST_F(DotsLeadJourney, TheFreshPlayersTeamDotGoesOutOnceTheLibraryRewardsAreClaimed) {
    UseSave("fresh");
    Start();
    ReachHome();
    for (auto* account : Server().GetState().Accounts()) {
        boost::json::object met;
        for (const auto& [hero, star] : {std::pair{"CH01", 1}, std::pair{"EH03", 2}}) {
            met[hero] = boost::json::object{
                {"followerId", hero}, {"claimedReward", false}, {"maxStarReach", star}};
        }
        account->save["library"] = boost::json::object{{"unlockedCharacters", met}};
    }
    RestartPastTheIntro();
    ReachHome();
    ASSERT_TRUE(ReddotManager::Instance().HaveReddot(N::Roster));
    FollowEveryDot(kOrigins);
    EXPECT_FALSE(ReddotManager::Instance().HaveReddot(N::Roster));
}

// Badges the game works out that no screen draws a dot for: nothing leads to them, so no walk
// follows them.
const std::set<N> kDrawnNowhere = {N::GachaSummonAll,  N::TotemSlotEmpty, N::ArenaDailyReward,
                                   N::ArenaFreeTicket, N::Dungeon,        N::DungeonTicket};

// The badges of the hero a hero screen shows, worked out only while that screen is open; the
// walks reach them through the Team tab's dots.
const std::set<N> kOfTheHeroShown = {N::WeaponSlot,  N::HeadgearSlot,        N::ArmorSlot,
                                     N::JewelrySlot, N::SignatureWeaponSlot, N::ArtifactSlot};

// Every badge lit on the veteran, who has every feature open, is one the walks above follow: it
// lights, through lit parents, the badge of a dot they start from. A lit badge under none of them
// would show its dot where no walk looks, so that nothing would tell whether it leads to what
// clears it.
TEST_F(DotsLeadJourney, EveryBadgeLitOnTheVeteranIsUnderADotTheWalksFollow) {
    UseSave("veteran");
    Start();
    ReachHome();
    ReddotManager& badges = ReddotManager::Instance();
    std::set<N> covered;
    std::set<N> followed;
    for (const Origin& origin : kOrigins) {
        for (const Dot& dot : origin.dots) {
            followed.insert(dot.badge);
            for (const N leaf : LitLeaves(dot.badge)) covered.insert(leaf);
        }
    }
    // The badges no other lists, as the tree tells them ("Name [Kind] state <- Parent, ...").
    std::vector<N> tops;
    std::istringstream tree(badges.DescribeTree());
    for (std::string line; std::getline(tree, line);) {
        const auto name = Engine::ParseEnum<N>(line.substr(0, line.find(' ')));
        if (name && line.find(" <- ") == std::string::npos) tops.push_back(*name);
    }
    ASSERT_GT(tops.size(), 5u) << "the badge tree is read";
    std::vector<std::string> astray;
    std::set<N> seen;
    std::vector<N> way;
    std::function<void(N)> down = [&](N at) {
        if (followed.contains(at) || !seen.insert(at).second || !badges.Evaluate(at)) return;
        way.push_back(at);
        IReddotChecker* checker = badges.Checker(at);
        const auto children = checker ? checker->ChildList() : std::nullopt;
        bool lightsAChild = false;
        for (const N child : children.value_or(std::vector<N>{})) {
            if (child == at || !badges.Evaluate(child)) continue;
            lightsAChild = true;
            down(child);
        }
        if (!lightsAChild && !covered.contains(at) && !kDrawnNowhere.contains(at)) {
            std::vector<std::string> named;
            for (const N on : way) named.emplace_back(Engine::EnumName(on));
            astray.push_back(fmt::format("{}", fmt::join(named, " > ")));
        }
        way.pop_back();
    };
    for (const N top : tops)
        if (!kOfTheHeroShown.contains(top)) down(top);
    EXPECT_TRUE(astray.empty()) << fmt::format("lit, but under no dot the walks follow:\n  {}",
                                               fmt::join(astray, "\n  "));
}

// The wall of honour's ladders count for a player who has claimed on them before: every
// milestone reached since is waiting, and "Claim all" takes them all.
TEST_F(DotsLeadJourney, TheWallOfHonourGoesDarkAfterClaimAll) {
    UseSave("veteran");
    Start();
    ReachHome();
    for (auto* account : Server().GetState().Accounts()) {
        boost::json::object counters;
        for (const char* ladder : {"humanProgression", "beastProgression", "machineProgression",
                                   "stageProgression", "worldTowerProgression"})
            counters[ladder] = 0;
        account->save["wallOfHonor"] = std::move(counters);
    }
    Restart();
    ReachHome();
    const Origin base = kOrigins[2];
    ASSERT_EQ(base.where, "base tab");
    Reach(base);
    // The wall is looked at once, which fetches what its ladders hold.
    TapShown("btnHallOfFame");
    RunUntil([this] { return Looking() == "s_wallOfHonor"; });
    Settle();
    Back();
    BackHome();
    ASSERT_TRUE(ReddotManager::Instance().Evaluate(N::WallOrHonor));
    FollowAll(base, {"wallOfHonorRedDot", N::WallOrHonor});
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    EXPECT_TRUE(faults.empty()) << text;
    EXPECT_EQ(followedBadges, 1);
}

// A player whose totem has no slot yet and who holds the points for the first one sees the
// totem's dot on the base tab.
TEST_F(DotsLeadJourney, ATotemWithoutSlotsShowsItsDotForTheFirstSlot) {
    UseSave("veteran");
    Start();
    ReachHome();
    for (auto* account : Server().GetState().Accounts()) {
        account->save["totem"] = boost::json::object{{"totemSlotList", boost::json::array{}}};
        boost::json::array& items = account->save["inventory"].as_object()["items"].as_array();
        boost::json::array kept;
        for (const auto& item : items)
            if (item.as_object().at("itemId") != "CUR9") kept.push_back(item);
        kept.push_back(boost::json::object{{"itemId", "CUR9"}, {"number", 1000}});
        items = std::move(kept);
    }
    Restart();
    ReachHome();
    Reach(kOrigins[2]);
    Engine::Node* dot = DotOf(kOrigins[2], {"totemRedDot", N::Totem});
    EXPECT_TRUE(dot && Drive::BadgeShown(*dot)) << "the totem card shows no dot";
}

}  // namespace
}  // namespace Velkar::Testing
