#include "tools/drive/screen_check.h"

#include <regex>

#include <fmt/format.h>

#include "app/game.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "services/menu/overlay_menu_service.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Drive {

namespace {

constexpr std::string_view kRosterTab = "s_formation";

// A key of the text tables: upper-case words joined by underscores ("STRING_OK", "CHARACTER_").
const std::regex& WholeKey() {
    static const std::regex key(R"(^[A-Z][A-Z0-9]*(_[A-Z0-9]+)*_?$)");
    return key;
}
// What a missing translation reads and what a name never filled in leaves: "<STRING_X>".
const std::regex& BracketedKey() {
    static const std::regex key(R"(<([A-Z][A-Z0-9]*_[A-Z0-9_]*)>)");
    return key;
}
const std::regex& ValuePlaceholder() {
    static const std::regex placeholder(R"(\{\d+(:[^{}]*)?\})");
    return placeholder;
}
// The tags of the inline markup, which a label never shows as characters when they are well
// formed; what stays of one after the markup was read was drawn as it stands.
const std::regex& ShownMarkup() {
    static const std::regex markup(R"(</?(color|b|size|align)(=[^<>]*)?(>|$|\s))",
                                   std::regex::icase);
    return markup;
}

std::string Drawn(std::string_view text) {
    std::string drawn;
    for (const Engine::TextSpan& span : Engine::ParseRichText(text)) drawn += span.text;
    return drawn;
}

}  // namespace

std::optional<std::string> TextFault(std::string_view text, const IsTextKey& isKey) {
    if (text.empty()) return std::nullopt;
    const std::string drawn = Drawn(text);
    std::smatch found;
    if (std::regex_match(drawn, WholeKey()) && drawn.find('_') != std::string::npos &&
        isKey(drawn)) {
        return fmt::format("the text key {} is drawn as it stands", drawn);
    }
    if (std::regex_search(drawn, found, BracketedKey())) {
        return fmt::format("{} is drawn as it stands", found.str());
    }
    if (std::regex_search(drawn, found, ValuePlaceholder())) {
        return fmt::format("the placeholder {} is left unfilled", found.str());
    }
    if (std::regex_search(drawn, found, ShownMarkup())) {
        return fmt::format("the markup {} is drawn as characters", found.str());
    }
    return std::nullopt;
}

std::vector<std::string> CheckDrawnTexts(const Engine::Node& root, const IsTextKey& isKey) {
    std::vector<std::string> faults;
    root.Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (!label || !label->IsEnabled()) return true;
        if (const auto fault = TextFault(label->Text(), isKey)) {
            faults.push_back(
                fmt::format("{} shows \"{}\": {}", node.Path(), label->Text(), *fault));
        }
        return true;
    });
    return faults;
}

std::vector<std::string> CheckTopBar(Game& /*game*/) {
    std::vector<std::string> faults;
    OverlayMenu* menu = OverlayMenu::TryInstance();
    const User* save = GameData::TrySave();
    if (!menu || !save || !menu->GetNode() || !menu->GetNode()->ActiveInHierarchy()) return faults;
    const Engine::Node* power = FindPlace(*menu->GetNode(), "powerText");
    if (power && power->ActiveInHierarchy()) {
        const auto label = power->Get<Engine::Label>();
        const std::string expected = NumberFormatUtil::FormatCombatPowerAll(save->combatPower);
        if (label && label->Text() != expected) {
            faults.push_back(fmt::format("the top bar's power reads {}, the save's {} ({})",
                                         label->Text(), expected, save->combatPower));
        }
    }
    for (const CurrencyView& view : menu->GetCurrencyViews()) {
        if (!view.amountTxt || !view.mainObj || !view.mainObj->ActiveInHierarchy() ||
            menu->IsCurrencyEffectPlaying(view.itemId)) {
            continue;
        }
        const float amount = UserSaveUtilities::GetItemAmount(*save, view.itemId);
        const std::string expected = IOverlayMenu::ForMatMoney(double(amount));
        if (view.amountTxt->Text() != expected) {
            faults.push_back(fmt::format("the top bar's {} reads {}, the save holds {}",
                                         view.itemId, view.amountTxt->Text(), expected));
        }
    }
    return faults;
}

std::vector<std::string> CheckLitBadges(std::string_view scene, const Engine::Node& root,
                                        const BadgeExcuse& excused) {
    std::vector<std::string> faults;
    std::vector<BadgePlace> places = MenuBadgePlaces(scene);
    const auto& own = ScreenBadgePlaces(scene);
    places.insert(places.end(), own.begin(), own.end());
    for (const BadgePlace& place : places) {
        const Engine::Node* dot = FindPlace(root, place.dot);
        // A dot on a control that is not shown (a locked feature's button) is no place.
        if (!dot || !dot->Parent() || !dot->Parent()->ActiveInHierarchy()) continue;
        if (excused && excused(place, *dot->Parent())) continue;
        if (PlaceLit(place) && !BadgeShown(*dot)) {
            faults.push_back(fmt::format(
                "{} is lit but its dot {} is hidden",
                place.lit ? place.dot : std::string(Engine::EnumName(place.badge)), dot->Path()));
        }
    }
    return faults;
}

const std::vector<BadgePlace>& BarRefreshes::Places() {
    static const std::vector<BadgePlace> bar = {
        {"baseTabRedDot", ReddotName::Camp},
        {"modeTabRedDot", ReddotName::ModeGame},
        {"formationTabRedDot", ReddotName::Roster},
    };
    return bar;
}

void BarRefreshes::Note(std::string_view nowFront, std::string_view nowTab,
                        const std::set<ReddotName>& lit) {
    ++looks;
    // A tab that comes to the front shows the bar afresh (a screen over it closed, or it opened),
    // but for the roster tab chosen from the bar: that one only keeps the bar shown.
    const bool tabInFront = nowFront == nowTab && !nowTab.empty();
    const bool arrived = nowFront != front;
    const bool chosenRoster = nowFront == kRosterTab && tab != kRosterTab;
    if (tabInFront && arrived && !chosenRoster) refreshedAt = looks;
    front = std::string(nowFront);
    tab = std::string(nowTab);
    std::erase_if(litSince, [&](const auto& entry) { return !lit.contains(entry.first); });
    for (const ReddotName badge : lit) litSince.try_emplace(badge, looks);
}

bool BarRefreshes::Excused(ReddotName badge) const {
    const auto since = litSince.find(badge);
    return since == litSince.end() || since->second >= refreshedAt;
}

void BarRefreshes::Reset() {
    *this = BarRefreshes();
}

bool ScrollsIntoView(const Engine::Node& dot, Engine::UiSystem& ui) {
    const auto rect = dot.Get<Engine::RectTransform>();
    if (!rect) return false;
    ui.UpdateLayout();
    const Engine::Rect shown = ui.ScreenRectOf(*rect);
    for (const Engine::Node* up = dot.Parent(); up != nullptr; up = up->Parent()) {
        const auto scroll = up->Get<Engine::ScrollView>();
        const auto view = up->Get<Engine::RectTransform>();
        if (scroll && view && ListScrollsDotIntoView(shown, ui.ScreenRectOf(*view), *scroll, ui))
            return true;
    }
    return false;
}

void OpenedByPlayer::Note(const Engine::Node& root, bool pressed) {
    std::set<std::string, std::less<>> now;
    root.Visit(false, [&](const Engine::Node& node) {
        now.insert(node.Path());
        return true;
    });
    // A node hidden only with a panel above it (another tab chosen, another screen in front)
    // shows again as it was left when the panel comes back; one that closed itself, or went with
    // a panel the player opened, is closed.
    // Only the branches that lead to something opened are walked.
    const auto leadsToOpened = [&](const std::string& path) {
        if (opened.contains(path)) return true;
        const std::string below = path + "/";
        const auto next = opened.lower_bound(below);
        return next != opened.end() && next->starts_with(below);
    };
    std::set<std::string, std::less<>> held;
    const auto hold = [&](const auto& self, const Engine::Node& node, bool gone) -> void {
        const std::string path = node.Path();
        if (!gone && node.ActiveSelf()) held.insert(path);
        gone = gone || (!node.ActiveSelf() && opened.contains(path));
        for (const auto& child : node.Children())
            if (leadsToOpened(child->Path())) self(self, *child, gone);
    };
    if (!opened.empty()) hold(hold, root, false);
    // What went away by itself is closed; what came up at a press was opened by it.
    std::erase_if(opened, [&](const std::string& path) { return !held.contains(path); });
    if (pressed) {
        for (const std::string& path : now)
            if (!shown.contains(path)) opened.insert(path);
    }
    shown = std::move(now);
}

void OpenedByPlayer::Reset() {
    shown.clear();
    opened.clear();
}

bool OpenedByPlayer::Opened(std::string_view path) const {
    return opened.contains(path);
}

void OpenedOnScreens::Note(const std::string& screen, const Engine::Node& root, bool pressed) {
    const bool stayedOnTop = screen == top;
    const bool cameBack = !beneath.empty() && screen == beneath;
    top = screen;
    beneath.clear();
    screens[screen].Note(root, pressed && (stayedOnTop || cameBack));
}

void OpenedOnScreens::NoteBeneath(const std::string& screen, const Engine::Node& root) {
    if (screen == top) return;
    beneath = screen;
    screens[screen].Note(root, false);
}

bool OpenedOnScreens::Opened(std::string_view screen, std::string_view path) const {
    const auto found = screens.find(screen);
    return found != screens.end() && found->second.Opened(path);
}

void OpenedOnScreens::Keep(const std::set<std::string, std::less<>>& loaded) {
    std::erase_if(screens, [&](const auto& entry) { return !loaded.contains(entry.first); });
}

}  // namespace Velkar::Drive
