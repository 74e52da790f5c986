/*
 * Checks that red dots which are switched on can really be seen, and holds tables of which node
 * shows which badge in a given scene. CheckShownBadges walks a tree and passes each shown dot to
 * CheckShownBadge, which tests size, masks, running tweens, position and covering in that order
 * and reports at most one fault per dot. An empty answer can also mean that the dot cannot be
 * judged at present. The covering test briefly changes raycast flags in the live tree and puts
 * them back. FindPlace and PlaceLit turn a table entry into its node and its expected state.
 */
#include "tools/drive/badge_check.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <fmt/format.h>
#include "engine/animation/tween/tween_motion.h"

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/theme/theme.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/prices/shop_plus_badge.h"

namespace Velkar::Drive {

namespace {

// Pixels of rounding a dot may stand past an edge.
constexpr float kSlack = 1.5f;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Describe(const Engine::Rect& r) {
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

// Larger y lies towards Top(), so y is the lower edge. With an area ending at 100, a right edge at
// 101.5 still counts as inside and one at 102 does not.
bool Inside(const Engine::Rect& r, const Engine::Rect& area) {
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.Right() <= area.Right() + kSlack &&
           r.Top() <= area.Top() + kSlack;
}

// A control's own press area laid over the whole of what the dot sits on (a card's full-size
// button): it takes the press, but draws nothing over the dot.
bool OwnHitArea(const Engine::Node& dot, const Engine::Node& hit, Engine::UiSystem& ui) {
    // For card/icon/dot the holder is the icon and the owner the card, so a button anywhere under
    // the card may qualify. It must also cover the whole icon: a small sibling lying just over the
    // dot does not, and stays a fault.
    const Engine::Node* holder = dot.Parent();
    const Engine::Node* owner = holder ? holder->Parent() : nullptr;
    if (!owner || !owner->IsAncestorOf(hit)) return false;
    const auto hitRect = hit.Get<Engine::RectTransform>();
    const auto holderRect = holder->Get<Engine::RectTransform>();
    if (!hitRect || !holderRect) return false;
    return Inside(ui.ScreenRectOf(*holderRect), ui.ScreenRectOf(*hitRect));
}

}  // namespace

bool ListScrollsDotIntoView(const Engine::Rect& shown, const Engine::Rect& clip,
                            const Engine::ScrollView& list, Engine::UiSystem& ui) {
    const Engine::RectTransform* content = list.Content();
    const auto view = list.GetNode() ? list.GetNode()->Get<Engine::RectTransform>() : nullptr;
    if (!content || !view) return false;
    const Engine::Rect c = ui.ScreenRectOf(*content);
    const Engine::Rect v = ui.ScreenRectOf(*view);
    // Each edge: how far the dot stands past it, and how far the list scrolls on that way (the
    // content's edge beyond the list's own, where scrolling stops).
    struct Edge {
        // Whether the list scrolls in this edge's direction at all. The two distances below are in
        // screen pixels, and past is zero or negative where the dot keeps within the edge.
        bool axis;
        float past;
        float room;
    };
    // Example: a vertical view spans 0 to 400, its content -600 to 400 and the dot -50 to -30. The
    // lower edge gives past = 50 and room = 600, so the list can bring the dot in. With room = 20
    // it could not, as 20 is less than 50 - 1.5.
    const Edge edges[] = {
        {list.vertical, shown.Top() - clip.Top(), c.Top() - v.Top()},
        {list.vertical, clip.y - shown.y, v.y - c.y},
        {list.horizontal, shown.Right() - clip.Right(), c.Right() - v.Right()},
        {list.horizontal, clip.x - shown.x, v.x - c.x},
    };
    bool cut = false;
    for (const Edge& edge : edges) {
        if (edge.past <= kSlack) continue;
        // One edge that cannot be cleared settles the answer, since scrolling along the other axis
        // would still leave the dot cut there.
        if (!edge.axis || edge.room < edge.past - kSlack) return false;
        cut = true;
    }
    // Still false when the dot crosses no edge, so that the caller goes on to judge a dot that is
    // already in view.
    return cut;
}

bool IsBadgeDot(const Engine::Node& node) {
    if (node.Get<Engine::Badge>()) return true;
    // A marker of the world map drawn in the scene's space is named so too, but is no control.
    const std::string name = Lower(node.Name());
    // The name has to end in "reddot" in any case: "iapShopRedDot" matches, while "redDotDailyTab"
    // counts as a dot only through the Badge component.
    return name.ends_with("reddot") && node.Get<Engine::RectTransform>();
}

bool BadgeShown(const Engine::Node& dot) {
    if (!dot.ActiveInHierarchy() || !dot.IsRunning()) return false;
    // The walk starts at the dot, so a CanvasGroup on the dot itself counts as well. Each group is
    // judged by its own alpha.
    for (const Engine::Node* up = &dot; up != nullptr; up = up->Parent()) {
        if (const auto group = up->Get<Engine::CanvasGroup>(); group && group->alpha <= 0.01f)
            return false;
    }
    return true;
}

std::vector<std::string> CheckShownBadge(const Engine::Node& dot, Engine::UiSystem& ui) {
    std::vector<std::string> faults;
    if (!BadgeShown(dot)) return faults;
    const std::string path = dot.Path();
    const auto rect = dot.Get<Engine::RectTransform>();
    // A node can pass IsBadgeDot through its Badge component alone, so a missing RectTransform or
    // canvas has to be caught before any rect is read.
    if (!rect || !rect->GetCanvas()) {
        faults.push_back(path + " is shown but is no control on the screen");
        return faults;
    }
    // Layout is brought up to date first, because every verdict below rests on rects.
    ui.UpdateLayout();
    const float common = ui.GetTheme().Badge("dot").size;
    const Engine::Rect canvasRect = rect->WorldRect();
    // The shorter side decides: with a common size of 24 the limit is 22.5, so a 40x22 dot is
    // reported and a 40x23 one passes.
    if (std::min(canvasRect.width, canvasRect.height) < common - kSlack) {
        faults.push_back(fmt::format("{} is shown {:.0f}x{:.0f}, smaller than a badge ({:.0f})",
                                     path, canvasRect.width, canvasRect.height, common));
        return faults;
    }
    const Engine::Rect shown = ui.ScreenRectOf(*rect);
    const glm::vec2 screen = ui.ScreenSize();
    // Starts as the whole screen and is narrowed by each enabled mask on the way up, so in the end
    // it is the part in which the dot can show.
    Engine::Rect area{0, 0, screen.x, screen.y};
    for (const Engine::Node* up = dot.Parent(); up != nullptr; up = up->Parent()) {
        const auto mask = up->Get<Engine::Mask>();
        const auto view = up->Get<Engine::RectTransform>();
        if (!mask || !mask->IsEnabled() || !view) continue;
        const Engine::Rect clip = ui.ScreenRectOf(*view);
        // Cut or hidden by a list that scrolls it whole into view: the player scrolls to it.
        const Engine::ScrollView* list = up->Get<Engine::ScrollView>().get();
        // The mask may sit on the scroll view's own node or on a direct child of it, so the parent
        // is tried too.
        if (!list && up->Parent()) list = up->Parent()->Get<Engine::ScrollView>().get();
        // This ends the check for the dot: masks further out, its position and its covering are
        // then not looked at.
        if (list && ListScrollsDotIntoView(shown, clip, *list, ui)) return faults;
        // A column folded away shows nothing of what it holds; the badge on its fold says so.
        if (clip.width <= kSlack || clip.height <= kSlack) return faults;
        area = area.Intersect(clip);
    }
    // A column or panel sliding in carries its dots with it: they are judged where it stops.
    for (const Engine::Node* up = &dot; up != nullptr; up = up->Parent()) {
        const auto moved = up->Get<Engine::RectTransform>();
        if (moved && Engine::IsMovingByTween(*moved)) return faults;
    }
    // From here on the verdicts depend on position, which is why the tween test comes before them.
    // The size verdict above is given even in mid-tween.
    if (!Inside(shown, area)) {
        faults.push_back(fmt::format("{} at {} stands outside what is shown of it, {}", path,
                                     Describe(shown), Describe(area)));
        return faults;
    }
    // The dot takes the pointer for a moment: whatever else the pointer would reach at its centre
    // lies over it. So do the groups above it that let the pointer through for now (a screen
    // that holds its input while it switches): the dot is drawn where it is all the same.
    const auto graphic = dot.Get<Engine::Graphic>();
    // Remembered because the flag is forced on for the hit test. Nothing between the change and
    // the restore may return early, or the dot would go on taking the pointer.
    const bool wasTarget = graphic && graphic->raycastTarget;
    if (graphic) graphic->raycastTarget = true;
    // Holds just the groups that were letting the pointer through, so the restore can set each of
    // them to false without touching groups that were already blocking.
    std::vector<Engine::CanvasGroup*> passing;
    for (const Engine::Node* up = dot.Parent(); up != nullptr; up = up->Parent()) {
        if (const auto group = up->Get<Engine::CanvasGroup>(); group && !group->blocksRaycasts) {
            group->blocksRaycasts = true;
            passing.push_back(group.get());
        }
    }
    // Only the centre is probed, so something that overlaps a corner of the dot is not reported.
    const Engine::RectTransform* hit = ui.HitTest(shown.Centre());
    for (Engine::CanvasGroup* group : passing) group->blocksRaycasts = false;
    if (graphic) graphic->raycastTarget = wasTarget;
    const Engine::Node* hitNode = hit ? hit->GetNode() : nullptr;
    // A dot without a Graphic is not judged here, as it was not made a raycast target. A hit on
    // the dot itself or on a node below it means that it lies on top.
    if (graphic && hitNode && hitNode != &dot && !dot.IsAncestorOf(*hitNode) &&
        !OwnHitArea(dot, *hitNode, ui)) {
        faults.push_back(fmt::format("{} at {} is covered by {}", path, Describe(shown),
                                     hitNode ? hitNode->Path() : std::string("nothing")));
    }
    return faults;
}

std::vector<std::string> CheckShownBadges(const Engine::Node& root, Engine::UiSystem& ui) {
    std::vector<std::string> faults;
    // The callback returns true for every node, so one faulty dot does not end the walk and the
    // faults of all shown dots are gathered.
    root.Visit(false, [&](const Engine::Node& node) {
        if (IsBadgeDot(node) && BadgeShown(node)) {
            for (auto& fault : CheckShownBadge(node, ui)) faults.push_back(std::move(fault));
        }
        return true;
    });
    return faults;
}

const std::vector<BadgePlace>& MenuBadgePlaces(std::string_view scene) {
    using N = ReddotName;
    // The tables are built on the first call and live until the program ends, so the returned
    // references stay valid. The last entry carries its own lit function, which PlaceLit asks
    // instead of evaluating its Unknown badge.
    static const std::vector<BadgePlace> overlay = {
        {"questRedDot", N::Quest},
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
        {"formationTabRedDot", N::Roster},
        {"plusReddot", N::Unknown, [] { return ShopPlusButtonLocalData::HaveReddotNow(); }},
    };
    // "iapShopRedDot" is in the overlay's table as well, so a dot name identifies a node only
    // together with its scene.
    static const std::vector<BadgePlace> home = {
        {"iapShopRedDot", N::Shop},
        {"fastRewardRedDot", N::GodSpeed},
        {"worldMapRedDot", N::WorldMap},
    };
    static const std::vector<BadgePlace> base = {
        {"gachaRedDot", N::Gacha},           {"starUpgradeRedDot", N::StarUpgrade},
        {"totemRedDot", N::Totem},           {"wallOfHonorRedDot", N::WallOrHonor},
        {"guildRedDot", N::Guild},           {"communityHouseReddot", N::ComminutiyHouse},
        {"blacksmithRedDot", N::BlackSmith},
    };
    static const std::vector<BadgePlace> mode = {
        {"bountyReddot", N::Bounty},
        {"arenaReddot", N::Arena},
        {"arcaneMazeReddot", N::ArcaneMaze},
    };
    static const std::vector<BadgePlace> formation = {
        {"heroesRedDot", N::Heroes},
        {"libraryRedDot", N::Library},
    };
    static const std::vector<BadgePlace> none;
    // Scene names are compared exactly, including case; another name gets the shared empty table
    // and not an error.
    if (scene == "s_overlay_menu") return overlay;
    if (scene == "s_idle_menu") return home;
    if (scene == "s_base_menu") return base;
    if (scene == "s_mode_menu") return mode;
    if (scene == "s_formation") return formation;
    return none;
}

const std::vector<BadgePlace>& ScreenBadgePlaces(std::string_view scene) {
    using N = ReddotName;
    // Dot names must match the nodes letter for letter, as FindPlace compares them exactly; their
    // spelling differs from scene to scene.
    static const std::vector<BadgePlace> quests = {
        {"redDotDailyTab", N::QuestDaily},
        {"redDotWeeklyTab", N::QuestWeekly},
        {"redDotCampaignTab", N::QuestCampaign},
        {"redotBattlePass", N::BattlePass},
    };
    static const std::vector<BadgePlace> mail = {
        {"reddotInbox", N::MailInbox},
        {"reddotGuild", N::MailGuild},
        {"reddotCommunity", N::MailCommunity},
    };
    static const std::vector<BadgePlace> friends = {
        {"friendSnRReddot", N::FriendSnR},
        {"friendSettingReddot", N::FriendSetting},
    };
    static const std::vector<BadgePlace> events = {
        {"dotNewbie", N::EventNewbie},       {"dotDaily", N::EventDaily},
        {"dotAdventure", N::EventAdventure}, {"dotSevenDays", N::EventSevenDay},
        {"dotSpecial", N::EventSpecial},
    };
    static const std::vector<BadgePlace> summons = {{"wishListReddot", N::GachaWishList}};
    static const std::vector<BadgePlace> communityHouse = {
        {"reddotUnion", N::Union},
        {"reddotElderTree", N::ElderTree},
    };
    static const std::vector<BadgePlace> guildGround = {
        {"hallReddot", N::GuildHall},       {"donateReddot", N::GuildDonate},
        {"moraleReddot", N::GuildMorale},   {"missionReddot", N::GuildMission},
        {"huntingReddot", N::GuildHunting},
    };
    // "milestoneReddot" stands for a different badge in this table than in the tokens hunter one,
    // which is why lookups go by scene.
    static const std::vector<BadgePlace> fortuneWheel = {
        {"milestoneReddot", N::FortuneWheelMilestone},
        {"questReddot", N::FortuneWheelQuest},
    };
    static const std::vector<BadgePlace> tokensHunter = {
        {"fightReddot", N::TokensHunterFight},
        {"milestoneReddot", N::TokensHunterMilestone},
    };
    static const std::vector<BadgePlace> mysticalTreasure = {
        {"goReddotExchange", N::MysticalTreasureExchangeIcon}};
    static const std::vector<BadgePlace> none;
    if (scene == "s_tokensHunterMain") return tokensHunter;
    if (scene == "s_MysticalTreasureEvent") return mysticalTreasure;
    if (scene == "s_quest") return quests;
    if (scene == "s_popupMailbox") return mail;
    if (scene == "s_friends") return friends;
    if (scene == "s_Events") return events;
    if (scene == "s_gacha") return summons;
    if (scene == "s_communityHouse") return communityHouse;
    if (scene == "s_guildGround") return guildGround;
    if (scene == "s_fortuneWheel") return fortuneWheel;
    return none;
}

// Each path segment is searched at any depth below the node found for the one before, not just
// among its children. An empty path gives root itself, and a segment without a match gives null.
Engine::Node* FindPlace(const Engine::Node& root, std::string_view path) {
    const Engine::Node* at = &root;
    std::string_view rest = path;
    while (at && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
        const Engine::Node* first = nullptr;
        const Engine::Node* shown = nullptr;
        // Inactive nodes are visited too, so a place can be found while its dot is off. The walk
        // goes on past inactive matches and stops at the first active one.
        at->Visit(true, [&](const Engine::Node& node) {
            if (node.Name() != name) return true;
            if (!first) first = &node;
            if (node.ActiveInHierarchy()) shown = &node;
            return shown == nullptr;
        });
        // The choice for a segment is final: if the next name is not under this node, no other
        // copy is tried.
        at = shown ? shown : first;
    }
    return const_cast<Engine::Node*>(at);
}

bool PlaceLit(const BadgePlace& place) {
    // A place's own function takes precedence; its badge value is then ignored.
    return place.lit ? place.lit() : ReddotManager::Instance().Evaluate(place.badge);
}

}  // namespace Velkar::Drive
