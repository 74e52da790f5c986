// Round trips from the main tabs: every control that home, the base tab or the mode tab offers
// is pressed, each screen it opens is explored in turn (down to three screens from the tab), and
// each is left by the back key and by its own close. After every trip the screen returned to
// must be as it was before the tap: the same screen on top, the menu's parts as they were, the
// top bar's figures those of the save, and on home the battlefield drawn with the idle battle
// running behind it. A press that opens nothing must change something else the player notices
// (a node of the drawn tree shown, hidden, moved or given another text or look, a request or
// socket message, a toast, a sound, a web page), unless the control is one that answers nothing
// there by design, listed below with the reason. With ROUND_TRIPS_TOLD set, every press, what
// it changed and every trip are printed as they happen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/game.h"
#include "battle/core/core_manager.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/character_view.h"
#include "battle_view/view/view_manager.h"
#include "campaign/worldmap/world_map_scene.h"
#include "core/save/user_save_utilities.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "net/realtime/rocket_types.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/offers/special_offer_scene.h"
#include "tests/support/flow_fixture.h"
#include "tools/drive/driver.h"
#include "tools/drive/press_effect.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kHome = "s_idle_menu";
constexpr std::string_view kMenu = "s_overlay_menu";
// Screens from the tab: the tab's own opener, and two levels below it.
constexpr int kDeepest = 3;
// Controls pressed on one screen below the tab, so that a long list costs a bounded time.
constexpr std::size_t kPressedBelowTab = 24;
// Back presses allowed to come back from a screen that opened another on its own way out.
constexpr int kBackPresses = 4;

// Controls whose press is no trip: the tabs are switched by their own trips, the columns only
// fold, and the rest would end the session or leave the developer's tools open.
bool Skipped(const std::string& name) {
    static const std::set<std::string, std::less<>> kNames = {
        "tabBase",  "tabHome",       "tabMode",        "tabFormation",      "tabComingSoon",
        "tabsMain", "btnOpenGMTool", "minimizeButton", "minimizeLeftButton"};
    if (kNames.contains(name)) return true;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (std::string_view word : {"logout", "log_out", "signout", "delete", "quit", "gmtool"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// A screen's own way out. A backdrop that closes a popup is left out: its centre lies under the
// popup's window, where a player's tap would reach the window instead.
bool IsClose(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("background") != std::string::npos) return false;
    return lower.find("close") != std::string::npos || lower.find("back") != std::string::npos;
}

// When a quiet control is excused: always, only while it is drawn as the choice already made
// (a press at its middle picks what it shows already), only while the place it sits on shows
// itself empty, or only while the count it steps stands at its end.
enum class Quiet { Always, WhileChosen, WhileEmpty, AtItsEnd };

// Controls that answer nothing where the round meets them: the screen, the control's name, a
// part of its path that picks it out (empty: any), when it is excused, and why its press changes
// nothing there.
struct QuietControl {
    std::string_view screen;
    std::string_view control;
    std::string_view within;
    Quiet when;
    std::string_view why;
};
constexpr QuietControl kQuietControls[] = {
    {"s_formation", "tap", "", Quiet::WhileEmpty,
     "an empty slot of the squad leader's gear has no piece to show"},
    {"s_iap", "activeButton", "", Quiet::Always, "the merchant ship already shown is chosen again"},
    {"s_store", "activeButton", "", Quiet::Always, "the store already shown is chosen again"},
    {"s_iap", "toggle", "", Quiet::WhileChosen, "the shop's tab already shown is chosen again"},
    {"s_popupFriendSelectSorter", "statusButton", "", Quiet::WhileChosen,
     "the order already chosen"},
    {"s_popupFriendSelectSorter", "nameButton", "", Quiet::WhileChosen, "the order already chosen"},
    {"s_popupFriendSelectSorter", "powerButton", "", Quiet::WhileChosen,
     "the order already chosen"},
    {"s_popupSpecialOffer", "btnThumnail", "", Quiet::WhileChosen,
     "the thumbnail of the offer shown opens that offer again as it stands"},
    {"s_popupSpecialOffer", "cellButton", "itemContainer", Quiet::Always,
     "a fixed reward of the offer shows its item with no action; only an option's cell opens "
     "the choice"},
    {"s_selectItems", "buttonPlusTemplate", "", Quiet::WhileChosen,
     "the slot whose options are listed already is chosen again"},
    {"s_popupUsingChoiceReward", "minusBtn", "", Quiet::AtItsEnd,
     "the minus of a reward with none of the chests given to it takes nothing back"},
    {"s_popupUsingChoiceReward", "plusBtn", "", Quiet::AtItsEnd,
     "the plus of a reward once every chest to open is given out has none left to give"},
    {"s_Arcanemaze", "button", "mazeHeroItem", Quiet::Always,
     "the maze's hero and blessing panels show their heroes with no action"},
    {"s_profile", "button", "squadScrollRect", Quiet::Always,
     "with all five places of the profile's formation taken, a hero of the list has no place "
     "to go"},
    {"s_popupUsingConsumable", "amountSlider", "", Quiet::WhileChosen,
     "a press on the middle of the amount slider picks the amount it shows already (one use of "
     "one, which the slider's middle rounds to)"},
};

// The control is drawn as the choice already made: a button in the chosen style or with its
// highlight shown, the thumbnail of the offer shown, or a slider whose middle stands for the value
// it holds.
bool DrawnChosen(const Engine::Node& node) {
    if (const auto button = node.Get<Engine::Button>(); button && button->StyleName() == "primary")
        return true;
    if (const auto highlight = node.Find("Highlight"); highlight && highlight->ActiveInHierarchy())
        return true;
    for (const Engine::Node* at = &node; at; at = at->Parent())
        if (const auto thumbnail = at->Get<ThumnailButtonSlide>()) return thumbnail->Selected();
    if (const auto slider = node.Get<Engine::Slider>()) {
        float middle = (slider->minValue + slider->maxValue) / 2;
        if (slider->wholeNumbers) middle = std::round(middle);
        return middle == slider->Value();
    }
    return false;
}

// The drawn text of the first label named `name` under `root`, or empty.
std::string LabelText(const Engine::Node& root, std::string_view name) {
    const auto node = root.FindDeep(name);
    const auto label = node ? node->Get<Engine::Label>() : nullptr;
    return label ? label->Text() : std::string();
}

// The count a choice chest's minus or plus steps stands at its end: the reward's own count at 0
// for the minus, every chest given out ("3/3") for the plus.
bool AtItsEnd(const Engine::Node& control) {
    const Engine::Node* stack = control.Parent();
    if (!stack) return false;
    if (control.Name() == "minusBtn") return LabelText(*stack, "choiceAmountText") == "0";
    const Engine::Node* screen = &control;
    while (screen->Parent() && !screen->Get<Controller>()) screen = screen->Parent();
    const std::string given = LabelText(*screen, "itemAmount");
    const std::size_t slash = given.find('/');
    return slash != std::string::npos && given.substr(0, slash) == given.substr(slash + 1);
}

// The place the control sits on shows itself empty (its "empty" plate is drawn).
bool DrawnEmpty(const Engine::Node& node) {
    const Engine::Node* place = node.Parent();
    const auto empty = place ? place->Find("empty") : nullptr;
    return empty && empty->ActiveInHierarchy();
}

const QuietControl* QuietOn(std::string_view screen, const Engine::Node& control,
                            std::string_view key) {
    for (const QuietControl& quiet : kQuietControls)
        if (quiet.screen == screen && quiet.control == control.Name() &&
            key.find(quiet.within) != std::string_view::npos &&
            (quiet.when != Quiet::WhileChosen || DrawnChosen(control)) &&
            (quiet.when != Quiet::WhileEmpty || DrawnEmpty(control)) &&
            (quiet.when != Quiet::AtItsEnd || AtItsEnd(control)))
            return &quiet;
    return nullptr;
}

// What the client sends of its own, whatever the player presses: the server's ping, the
// realtime channel's keep-alive, and the sockets' heart-beats and pings.
bool Background(const Drive::SentMessage& message) {
    if (message.url.ends_with("/server/ping")) return true;
    if (message.method != "SOCKET") return false;
    const std::string_view body = message.body;
    return body == "2" || body.find(RocketDestination::KeepAlive) != std::string_view::npos ||
           body.find_first_not_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Screens whose back key waits for a step of the player's own: the control that takes it, and
// why. The trip takes that step before it leaves by the back key.
struct StepBeforeBack {
    std::string_view screen;
    std::string_view control;
    std::string_view why;
};
constexpr StepBeforeBack kStepsBeforeBack[] = {
    {"s_gacha_cinematic", "btnOpenAll",
     "the back key does nothing while the summoned heroes' cards lie face down"},
};

// Trips after which the screen returned to shows the menu otherwise, by design: the screen the
// trip opened, and why.
struct MenuLeftAsIs {
    std::string_view screen;
    std::string_view why;
};
constexpr MenuLeftAsIs kMenusLeftAsIs[] = {
    {"s_artifactUpgrade",
     "the upgrade screen hides the menu and the artifact's detail popup beneath leaves it hidden; "
     "the bag brings it back when it is on top again"},
};

bool MenuLeftHidden(std::string_view screen) {
    return std::any_of(std::begin(kMenusLeftAsIs), std::end(kMenusLeftAsIs),
                       [screen](const MenuLeftAsIs& left) { return left.screen == screen; });
}

// How long a look at the screen waits to see which of its nodes change on their own.
constexpr double kRestlessMs = 1200;

// What a screen returned to must show again.
struct Look {
    std::string top;
    std::string tab;
    std::vector<std::string> stack;
    bool topBar = false, bottomBar = false, rightColumn = false, leftColumn = false;
    // The menu's node itself is left out: hidden or shown with none of its parts, the player
    // sees the same.
    bool operator==(const Look& other) const {
        return top == other.top && tab == other.tab && stack == other.stack &&
               topBar == other.topBar && bottomBar == other.bottomBar &&
               rightColumn == other.rightColumn && leftColumn == other.leftColumn;
    }
};

std::string Describe(const Look& look) {
    return fmt::format("top {} tab {} stack [{}] top bar {} bottom bar {} columns {}/{}", look.top,
                       look.tab, fmt::join(look.stack, ", "), look.topBar, look.bottomBar,
                       look.leftColumn, look.rightColumn);
}

using Param = std::tuple<std::string, std::string>;

class RoundTripJourney : public FlowFixture, public ::testing::WithParamInterface<Param> {
protected:
    RoundTripJourney() { options.longWaitFrames = true; }

    // The root of a screen's controller by its scene name, or null.
    static Engine::Node* ScreenNode(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        Controller* controller = manager ? manager->Find(scene) : nullptr;
        return controller ? controller->GetNode() : nullptr;
    }
    // The screen the player sees on top: the newest of the stack, else the tab itself.
    static std::string Here() {
        auto* manager = SceneManager::TryInstance();
        if (!manager) return {};
        const Controller* top = manager->Top();
        return top ? top->SceneName() : manager->CurrentTabView();
    }
    static std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        if (auto* manager = SceneManager::TryInstance())
            for (const auto& controller : manager->Stack())
                if (controller) names.push_back(controller->SceneName());
        return names;
    }
    static Engine::Node* MenuPart(std::string_view name) {
        Engine::Node* menu = ScreenNode(kMenu);
        return menu ? menu->FindDeep(std::string(name)).get() : nullptr;
    }
    static bool Shows(Engine::Node* node) { return node && node->ActiveInHierarchy(); }

    Look LookNow() {
        Look look;
        auto* manager = SceneManager::TryInstance();
        if (!manager) return look;
        look.top = Here();
        look.tab = manager->CurrentTabView();
        look.stack = StackNames();
        look.topBar = Shows(MenuPart("topRoot"));
        look.bottomBar = Shows(MenuPart("botRoot"));
        look.rightColumn = Shows(MenuPart("popupRightRoot"));
        look.leftColumn = Shows(MenuPart("popupLeftRoot"));
        return look;
    }

    // The top bar's figures against the save's; empty when they agree or the bar is hidden.
    std::string FiguresAgainstSave() {
        if (!Shows(MenuPart("topRoot")) || !ServerManager::HasInstance() ||
            !ServerManager::Instance().SaveData)
            return {};
        std::string wrong;
        Engine::Node* menu = ScreenNode(kMenu);
        const User& save = Save();
        auto compare = [&wrong](const char* what, Engine::Node* label, const std::string& want) {
            if (!Shows(label)) return;
            const auto shown = Drive::Driver::TextOf(*label);
            if (shown && *shown != want)
                wrong += fmt::format(" {} shows {} for {};", what, *shown, want);
        };
        compare("the power", MenuPart("powerText"),
                NumberFormatUtil::FormatCombatPowerAll(save.combatPower));
        menu->Visit(false, [&](const Engine::Node& node) {
            const std::string& name = node.Name();
            if (!name.starts_with("view_Curency_")) return true;
            const std::string id = name.substr(std::string_view("view_Curency_").size());
            compare(id.c_str(), node.FindDeep("amountTxt").get(),
                    IOverlayMenu::ForMatMoney(double(UserSaveUtilities::GetItemAmount(save, id))));
            return false;
        });
        return wrong;
    }

    // Home with its battle behind it: the camera draws the battlefield and the idle battle has
    // heroes on it.
    std::string HomeBattleWrong() {
        if (Here() != kHome) return {};
        const bool running = RunUntil(
            [] {
                BattleWorld* world = BattleWorld::TryInstance();
                if (!world || !world->Core()) return false;
                if (world->Core()->CurrentBattleState() != BattleState::IdleLoop) return false;
                for (const auto& entry : world->View().GetAllCharacterViews())
                    if (entry.second->Model().TeamId == IdTeam::Player) return true;
                return false;
            },
            15'000);
        std::string wrong;
        if (!BattlefieldDrawn()) wrong += " the battlefield is not drawn;";
        if (!running) wrong += " the idle battle does not run;";
        return wrong;
    }

    // Controls a press on whose centre reaches them now, under the given screens, in tree order.
    std::vector<Engine::Node*> Pressable(const std::vector<std::string>& scenes) {
        std::vector<Engine::Node*> found;
        Engine::UiSystem& ui = Client().Ui();
        ui.UpdateLayout();
        const glm::vec2 size = ui.ScreenSize();
        for (const std::string& scene : scenes) {
            Engine::Node* root = ScreenNode(scene);
            if (!root) continue;
            root->Visit(false, [&](const Engine::Node& node) {
                const auto control = node.Get<Engine::Selectable>();
                const auto rect = node.Get<Engine::RectTransform>();
                if (!control || !rect || !control->IsInteractable() || Skipped(node.Name()))
                    return true;
                const glm::vec2 point = ui.ScreenPointOf(*rect);
                if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) return true;
                if (ui.IsReachable(node)) found.push_back(const_cast<Engine::Node*>(&node));
                return true;
            });
        }
        return found;
    }

    // A control by the names on its way down from its screen, with the place among siblings
    // of one name: the same control again after the screen was left and opened anew.
    static std::string KeyOf(const Engine::Node& node) {
        std::string key;
        for (const Engine::Node* at = &node; at && at->Parent(); at = at->Parent()) {
            int place = 0;
            for (const auto& sibling : at->Parent()->Children()) {
                if (sibling.get() == at) break;
                if (sibling->Name() == at->Name()) ++place;
            }
            key = fmt::format("/{}#{}", at->Name(), place) + key;
            if (at->Get<Controller>()) break;
        }
        // A list's cells are refilled in place from page to page: the cell's first caption
        // tells one filling from another.
        if (const Engine::Node* cell = node.Parent()) {
            std::string caption;
            cell->Visit(false, [&caption](const Engine::Node& inner) {
                if (!caption.empty()) return false;
                if (const auto label = inner.Get<Engine::Label>();
                    label && inner.ActiveInHierarchy())
                    caption = label->Text();
                return caption.empty();
            });
            key += "|" + caption;
        }
        return key;
    }
    Engine::Node* Control(const std::vector<std::string>& scenes, const std::string& key) {
        for (Engine::Node* control : Pressable(scenes))
            if (KeyOf(*control) == key) return control;
        return nullptr;
    }

    void Press(Engine::Node& node) {
        const glm::vec2 point = Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        Calm();
    }

    // Lets a press take effect: a screen opening, a request, the fade of a shield.
    void Calm() {
        RunFor(300);
        RunUntil(
            [this] {
                return WorldMap3dScene::Instance() ||
                       (Settled() && Client().Ui().InputLocked() == false);
            },
            20'000);
        RunFor(900);
    }

    bool AtMap() { return WorldMap3dScene::Instance() != nullptr; }

    // Back from the world map, which restarts the session on its way home.
    void LeaveMap(bool byBack) {
        if (byBack) {
            Back();
        } else {
            Tap("backButton");
        }
        RunUntil([this] { return !AtMap() && PastStart() && Here() == kHome; }, 120'000);
        PutAwayGreetingOffer(Driver());
        Calm();
    }

    bool InFight() {
        const auto stack = StackNames();
        return std::find(stack.begin(), stack.end(), "s_battleBoss") != stack.end();
    }
    void LeaveFight() {
        for (int i = 0; i < 3 && InFight(); ++i) {
            if (Here() != "s_pause") {
                Back();
                Calm();
            }
            if (Here() == "s_pause") {
                Tap("btnEscape");
                Calm();
                RunUntil([this] { return !InFight(); }, 20'000);
                Calm();
            }
        }
    }

    // Presses the back key until `want` is on top again: Came; Gone when the screens under it
    // went too (an offer that ends with its claim), Lost when neither comes.
    enum class Return { Came, Gone, Lost };
    Return BackTo(const Look& want) {
        for (int i = 0; i < kBackPresses; ++i) {
            TakeStepBeforeBack();
            Back();
            Calm();
            const auto stack = StackNames();
            if (std::getenv("ROUND_TRIPS_TOLD"))
                fmt::print(stderr, "  back: {} [{}]\n", Here(), fmt::join(stack, ", "));
            if (Here() == want.top && stack == want.stack) return Return::Came;
            if (stack.size() < want.stack.size() &&
                std::equal(stack.begin(), stack.end(), want.stack.begin()))
                return Return::Gone;
        }
        return Return::Lost;
    }

    // Puts away what a press laid over everything: by the back key, and where that is held
    // (a question waiting for its answer), by the cancel or close of what lies on top.
    void PutAwayTip(const std::vector<std::string>& scenes, std::size_t shown) {
        Back();
        Calm();
        if (Pressable(scenes).size() >= shown) return;
        Engine::UiSystem& ui = Client().Ui();
        for (const auto& scene : Client().Scenes().Scenes()) {
            const std::shared_ptr<Engine::Node> root = scene->Root();
            if (!root || !root->ActiveSelf()) continue;
            Engine::Node* way = nullptr;
            root->Visit(false, [&](const Engine::Node& node) {
                const auto control = node.Get<Engine::Selectable>();
                std::string lower = node.Name();
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                if (!way && control && control->IsInteractable() && ui.IsReachable(node) &&
                    (lower.find("cancel") != std::string::npos || IsClose(node.Name())))
                    way = const_cast<Engine::Node*>(&node);
                return way == nullptr;
            });
            if (way) {
                Press(*way);
                return;
            }
        }
    }

    // The step a screen's back key waits for, when the screen on top is one of those.
    void TakeStepBeforeBack() {
        for (const StepBeforeBack& step : kStepsBeforeBack) {
            if (Here() != step.screen) continue;
            for (Engine::Node* control : Pressable({Here()}))
                if (control->Name() == step.control) {
                    Press(*control);
                    return;
                }
        }
    }

    // The trip is over: what differs on the screen returned to is a fault of the trip.
    void Compare(const std::string& trip, const Look& before, const std::string& screen = {}) {
        ++trips;
        if (std::getenv("ROUND_TRIPS_TOLD")) fmt::print(stderr, "trip {}\n", trip);
        std::string wrong;
        Look after = LookNow();
        if (MenuLeftHidden(screen)) {
            after.topBar = before.topBar;
            after.bottomBar = before.bottomBar;
            after.leftColumn = before.leftColumn;
            after.rightColumn = before.rightColumn;
        }
        if (after != before)
            wrong +=
                fmt::format(" it shows {} where it showed {};", Describe(after), Describe(before));
        wrong += FiguresAgainstSave();
        if (after.top == kHome) wrong += HomeBattleWrong();
        if (!wrong.empty()) faults.push_back(trip + ":" + wrong);
    }

    // Presses every control of the screen on top (the tab's screen with the menu at the tab),
    // and for each one that opens a screen explores that one too, then leaves it by the back key
    // and by its own close. False when a press took this screen away (a control that closes it,
    // or one that leads to another tab).
    bool Explore(const std::string& path, int depth) {
        const std::string here = Here();
        const std::vector<std::string> stack = StackNames();
        std::vector<std::string> scenes{here};
        if (depth == 0) scenes.push_back(std::string(kMenu));
        const std::size_t limit = depth == 0 ? std::size_t(-1) : kPressedBelowTab;
        std::set<std::string, std::less<>>& pressed = pressedOn[here];
        std::set<std::string, std::less<>> shownBefore;
        for (std::size_t presses = 0; presses < limit; ++presses) {
            if (Here() != here || StackNames() != stack) return false;
            // The next control not pressed yet; those a press just brought (a tab's page)
            // before the rest.
            const auto controls = Pressable(scenes);
            std::size_t i = controls.size();
            for (int pass = 0; pass < 2 && i == controls.size(); ++pass)
                for (std::size_t j = 0; j < controls.size(); ++j) {
                    const std::string key = KeyOf(*controls[j]);
                    if (pressed.contains(key) || (pass == 0 && shownBefore.contains(key))) continue;
                    i = j;
                    break;
                }
            if (i == controls.size()) break;
            shownBefore.clear();
            for (Engine::Node* control : controls) shownBefore.insert(KeyOf(*control));
            const std::string key = KeyOf(*controls[i]);
            pressed.insert(key);
            const std::string name = controls[i]->Name();
            // Below the tab the closes are the ways out, tried on every trip.
            if (depth > 0 && IsClose(name)) continue;
            const Look before = LookNow();
            if (std::getenv("ROUND_TRIPS_TOLD"))
                fmt::print(stderr, "press {} › {} [{}]\n", path, name, i);
            TakeSent();
            const Drive::PressMark marked = Drive::MarkNow(Driver());
            // The tab already shown, and the choice of a group already made, answer a second
            // press with nothing, by design.
            const auto tab = controls[i]->Get<Engine::Tab>();
            const auto toggle = controls[i]->Get<Engine::Toggle>();
            const bool shownTab =
                (tab && tab->IsSelected()) ||
                (toggle && toggle->IsOn() && toggle->Group() && !toggle->Group()->allowSwitchOff);
            // Whether it is quiet is judged as the player saw it before the press.
            const QuietControl* quiet = QuietOn(here, *controls[i], key);
            shopLog.Clear();
            Press(*controls[i]);
            CheckLedWhereItSays(path, here, name);
            if (AtMap()) {
                MapTrip(path + " › " + name + " › world map", before, scenes, key);
                continue;
            }
            if (InFight()) {
                // A fight is no screen to explore: the player escapes it from its pause.
                LeaveFight();
                return false;
            }
            const std::vector<std::string> after = StackNames();
            if (std::getenv("ROUND_TRIPS_TOLD"))
                fmt::print(stderr, "  now {} [{}]\n", Here(), fmt::join(after, ", "));
            if (Here() == before.top && after == before.stack) {
                if (!shownTab) CheckAnswered(path, here, name, key, marked, quiet);
                // A tip over everything takes the next press; the player puts it away first.
                // A page of a tab that shows fewer controls than the last brings new ones.
                const auto now = Pressable(scenes);
                const bool brought = std::any_of(now.begin(), now.end(), [&](Engine::Node* c) {
                    return !shownBefore.contains(KeyOf(*c));
                });
                if (now.size() < controls.size() && !brought) PutAwayTip(scenes, controls.size());
                continue;
            }
            // The press led to another tab.
            if (after == before.stack) return false;
            if (after.size() <= before.stack.size() ||
                !std::equal(before.stack.begin(), before.stack.end(), after.begin()))
                return false;
            const std::string screen = Here();
            const std::string trip = path + " › " + name + " (" + screen + ")";
            const bool deeper = depth + 1 < kDeepest && !explored.contains(screen);
            // The cells of one list open one screen: the first of them makes the trip.
            if (!deeper && !tripped.insert(here + "|" + name + "|" + screen).second) {
                if (BackTo(before) != Return::Came) return false;
                continue;
            }
            if (deeper) {
                explored.insert(screen);
                tripped.insert(here + "|" + name + "|" + screen);
                if (!Explore(trip, depth + 1)) {
                    // One of its controls closed it or led on. Where it led on, the screen is
                    // opened again later and its round goes on from there.
                    if (Here() == before.top && StackNames() == before.stack) {
                        Compare(trip + " left by one of its controls", before);
                        continue;
                    }
                    explored.erase(screen);
                    tripped.erase(here + "|" + name + "|" + screen);
                    pressed.erase(key);
                    if (BackTo(before) != Return::Came) return false;
                    continue;
                }
            }
            switch (BackTo(before)) {
                case Return::Came:
                    break;
                case Return::Gone:
                    // The screen beneath closed with it (a claim that ends its offer).
                    return false;
                case Return::Lost:
                    faults.push_back(trip + ": the back key does not come back to " + before.top +
                                     "; on top is " + Here());
                    return false;
            }
            Compare(trip + " by the back key", before, screen);
            // Again, to leave by the screen's own close.
            Engine::Node* again = Control(scenes, key);
            if (!again) continue;
            Press(*again);
            if (Here() == before.top && StackNames() == before.stack) continue;
            if (Here() != screen) {
                if (BackTo(before) != Return::Came) return false;
                continue;
            }
            // A press may open two screens at once (the store under its gem offer): each is
            // closed by its own close, the newest first.
            std::string closeName;
            while (StackNames().size() > before.stack.size()) {
                Engine::Node* close = nullptr;
                for (Engine::Node* candidate : Pressable({Here()}))
                    if (IsClose(candidate->Name())) {
                        close = candidate;
                        break;
                    }
                if (!close) break;
                closeName += (closeName.empty() ? "" : " and ") + close->Name();
                const std::size_t open = StackNames().size();
                Press(*close);
                if (StackNames().size() >= open) break;
            }
            if (closeName.empty()) {
                if (BackTo(before) != Return::Came) return false;
                continue;
            }
            const auto closed = StackNames();
            if (closed.size() < before.stack.size() &&
                std::equal(closed.begin(), closed.end(), before.stack.begin()))
                return false;
            if (Here() != before.top || closed != before.stack) {
                faults.push_back(trip + ": its " + closeName + " does not come back to " +
                                 before.top + "; on top is " + Here());
                if (BackTo(before) != Return::Came) return false;
                continue;
            }
            Compare(trip + " by its " + closeName, before, screen);
        }
        return Here() == here && StackNames() == stack;
    }

    // A press that opened nothing changed something else the player notices, or its control is
    // one that answers nothing there by design.
    void CheckAnswered(const std::string& path, const std::string& here, const std::string& name,
                       const std::string& key, const Drive::PressMark& marked,
                       const QuietControl* quiet) {
        ++pressesAnswered;
        std::size_t sent = 0;
        std::string urls;
        for (const auto& message : TakeSent()) {
            if (Background(message)) continue;
            ++sent;
            urls += " " + message.method + " " + message.url;
        }
        const Drive::PressMark now = Drive::MarkNow(Driver());
        auto changes = Drive::PressChanges(marked, now, sent);
        // Only nodes of the tree changed: those that go on changing with no press (a countdown,
        // a running bar) are no answer.
        if (!changes.empty() && sent == 0 && marked.toasts == now.toasts &&
            marked.sounds == now.sounds && marked.links == now.links &&
            marked.screens == now.screens) {
            RunFor(kRestlessMs);
            changes = Drive::PressChanges(marked, now, sent,
                                          Drive::RestlessNodes(now, Drive::MarkNow(Driver())));
        }
        if (std::getenv("ROUND_TRIPS_TOLD")) {
            const std::size_t told = std::min<std::size_t>(changes.size(), 3);
            fmt::print(stderr, "  sent:{}\n  changed: {}\n", urls,
                       told == 0 ? std::string("nothing")
                                 : fmt::format("{}", fmt::join(changes.begin(),
                                                               changes.begin() + told, "; ")));
        }
        if (!changes.empty() || quiet) return;
        unanswered.push_back(
            fmt::format("{} › {} on {} changes nothing (the control {})", path, name, here, key));
    }

    // A control that opens the shop on a ship or a tab the shop does not show leads the player
    // elsewhere: the shop falls back to its first ship, and its log says what it could not show.
    void CheckLedWhereItSays(const std::string& path, const std::string& here,
                             const std::string& name) {
        for (const Engine::LogRecord& record : shopLog.Records())
            if (record.level == Engine::LogLevel::Warning &&
                (record.message.starts_with("shop tab ") ||
                 record.message.starts_with("the shop has no ship")))
                misled.push_back(fmt::format("{} › {} on {} opens the shop elsewhere ({})", path,
                                             name, here, record.message));
        shopLog.Clear();
    }

    // The world map is no screen of the screen manager: it restarts the session, and its way
    // back rebuilds home.
    void MapTrip(const std::string& trip, const Look& before,
                 const std::vector<std::string>& scenes, const std::string& key) {
        LeaveMap(true);
        Compare(trip + " by the back key", before);
        Engine::Node* again = Control(scenes, key);
        if (!again) return;
        Press(*again);
        if (!AtMap()) return;
        LeaveMap(false);
        Compare(trip + " by its backButton", before);
    }

    // Back to the tab with nothing over it, after a press that led elsewhere.
    void ReturnToTab(const std::string& root, const std::string& tab) {
        for (int i = 0; i < 8 && !(Here() == root && StackNames().empty()); ++i) {
            if (StackNames().empty()) {
                Tap(tab);
            } else {
                Back();
            }
            Calm();
        }
    }

    // The tabs are openers of each other: a tab and back to the one the trip began on.
    void TabTrips(const std::string& rootTab) {
        for (const char* tab : {"tabHome", "tabBase", "tabMode", "tabFormation"}) {
            if (tab == rootTab) continue;
            // A new player's tutorial covers the tabs it has not come to yet.
            const auto node = Client().Scenes().FindDeep(tab);
            if (!node || !Client().Ui().IsReachable(*node)) continue;
            const Look before = LookNow();
            Tap(tab);
            Calm();
            Tap(rootTab);
            Calm();
            RunUntil([this] { return TabsSettled(); }, 10'000);
            Compare(std::string(tab) + " and " + rootTab, before);
        }
    }

    int trips = 0;
    // The controls pressed on each screen, so that a round that led elsewhere goes on where
    // it stopped.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> pressedOn;
    std::vector<std::string> faults;
    // Presses that opened nothing, and those of them that changed nothing either.
    int pressesAnswered = 0;
    std::vector<std::string> unanswered;
    std::vector<std::string> misled;
    Engine::CaptureLog shopLog{false};
    std::set<std::string, std::less<>> explored;
    std::set<std::string, std::less<>> tripped;
};

TEST_P(RoundTripJourney, EveryScreenOpenedFromATabLeavesTheTabWhole) {
    const auto& [save, tab] = GetParam();
    ReachHome(save);
    if (save == "fresh") {
        RestartPastTheIntro();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    }
    PutAwayGreetingOffer(Driver());
    if (tab != "tabHome") {
        Tap(tab);
        ASSERT_TRUE(
            RunUntil([this] { return TabsSettled() && Here() == Screens().CurrentTabView(); }));
        Calm();
    }
    const std::string root = Here();
    explored.insert(root);
    TabTrips(tab);
    ASSERT_EQ(Here(), root);
    // A press that leads to another tab ends the tab's round; the next one starts from the tab.
    for (int round = 0; round < 12 && !Explore(root, 0); ++round) ReturnToTab(root, tab);
    std::string told;
    for (const std::string& fault : faults) told += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << trips << " trips left "
                                << "the screen changed:" << told;
    std::string silent;
    for (const std::string& press : unanswered) silent += "\n  " + press;
    EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " of " << pressesAnswered
                                    << " presses that opened no screen answered nothing:" << silent;
    std::string elsewhere;
    for (const std::string& press : misled) elsewhere += "\n  " + press;
    EXPECT_TRUE(misled.empty()) << misled.size() << " presses led the shop elsewhere:" << elsewhere;
    // A new player's tutorial leaves few controls to press.
    EXPECT_GT(trips, save == "veteran" ? 20 : 0) << "too few screens were reached from " << root;
}

INSTANTIATE_TEST_SUITE_P(
    , RoundTripJourney,
    ::testing::Values(Param{"veteran", "tabHome"}, Param{"veteran", "tabBase"},
                      Param{"veteran", "tabMode"}, Param{"veteran", "tabFormation"},
                      Param{"fresh", "tabHome"}, Param{"fresh", "tabFormation"}),
    [](const ::testing::TestParamInfo<Param>& info) {
        return std::get<0>(info.param) + "_" + std::get<1>(info.param).substr(3);
    });

}  // namespace
}  // namespace Velkar::Testing
