// The menu's folding columns: their open sizes with the countdown room of the left one, the
// countdown re-layout that is held to once per few seconds, the team a tutorial skip builds,
// and the columns folded and opened by taps.
#include <gtest/gtest.h>

#include "campaign/menu/menu_rules.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/menu/side_column_rules.h"
#include "campaign/register.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "events/rewards/online_reward_scene.h"
#include "records/heroes/hero_save.h"
#include "social/register.h"
#include "tests/campaign/menu_screen_fixture.h"

namespace Velkar::Testing {
namespace {

// The three pairs are the folded size of the whole column, the folded size of its list and what
// each button adds. Folded, the column is 88 tall and its list 0; each listed button then adds 124
// to both heights.
const ColumnLayout kLayout{{150, 88}, {150, 0}, {0, 124}};

TEST(SideColumnRulesTest, OpenSizesGrowPerButtonAndMakeRoomForCountdowns) {
    EXPECT_EQ(CollapsedSize(kLayout), (ColumnSize{{150, 88}, {150, 0}}));
    // Five buttons give a list of 5 * 124 = 620, and the column stays the folded 88 above that,
    // 708.
    EXPECT_EQ(ExpandedSize(kLayout, 5), (ColumnSize{{150, 708}, {150, 620}}));
    struct Case {
        bool booster, pass, sevenDay;
        float extra;
    };
    // The booster takes 30 only while the pass is off, and the seven-day countdown takes 30
    // whatever the others do. So booster with pass adds 0, and booster with seven-day adds 60.
    for (const Case& c :
         {Case{false, false, false, 0}, Case{true, false, false, 30}, Case{true, true, false, 0},
          Case{true, false, true, 60}, Case{false, true, true, 30}}) {
        const ColumnSize size = LeftExpandedSize(kLayout, 4, c.booster, c.pass, c.sevenDay);
        EXPECT_FLOAT_EQ(size.hidden.y, 88 + 4 * 124 + c.extra) << c.booster << c.pass << c.sevenDay;
        EXPECT_FLOAT_EQ(size.dropdown.y, 4 * 124 + c.extra);
        EXPECT_FLOAT_EQ(size.hidden.x, 150) << "only the height grows";
    }
}

TEST(SideColumnRulesTest, AColumnTallerThanItsRoomShrinksItsListDownToOneButton) {
    const ColumnSize open = ExpandedSize(kLayout, 6);  // 832 tall, a list of 744
    struct Case {
        float room, hidden, list;
    };
    // What the room lacks comes off the list alone: 832 - 756 = 76, and 744 - 76 = 668. The list
    // never goes below one button, 124, so a room of 150 or even -40 still gives 88 + 124 = 212,
    // taller than the room itself.
    for (const Case& c : {Case{1000, 832, 744}, Case{832, 832, 744}, Case{756, 756, 668},
                          Case{150, 212, 124}, Case{-40, 212, 124}}) {
        const ColumnSize fitted = FitColumnToRoom(open, kLayout, c.room);
        EXPECT_FLOAT_EQ(fitted.hidden.y, c.hidden) << c.room;
        EXPECT_FLOAT_EQ(fitted.dropdown.y, c.list) << c.room;
        EXPECT_FLOAT_EQ(fitted.hidden.x, 150) << "only the height gives way";
    }
    // The one-button minimum must not apply here: a folded list of 0 stays 0 instead of growing to
    // 124, though the room of 40 is less than the arrow's 88.
    EXPECT_EQ(FitColumnToRoom(CollapsedSize(kLayout), kLayout, 40), CollapsedSize(kLayout))
        << "a folded column has nothing to give";
}

TEST(SideColumnRulesTest, AListThatGaveWayEndsUnderItsLastWholeButton) {
    // Four buttons of 112 and a 142-tall one with its countdown, 12 apart.
    const std::vector<float> bottoms{112, 236, 360, 484, 638, 762};
    struct Case {
        float list, shown;
    };
    // The list ends at the largest bottom that still fits. A bottom equal to the height counts as
    // fitting, so 638 stays while 637 falls back to 484. Space under the last button is cut, 800
    // to 762, and a list of 90, too short for even the first button, is left alone.
    for (const Case& c : {Case{700, 638}, Case{638, 638}, Case{637, 484}, Case{250, 236},
                          Case{800, 762}, Case{90, 90}}) {
        const ColumnSize ended = EndAtWholeButton({{150, c.list + 88}, {150, c.list}}, bottoms);
        EXPECT_FLOAT_EQ(ended.dropdown.y, c.shown) << c.list;
        EXPECT_FLOAT_EQ(ended.hidden.y, c.shown + 88) << "the arrow follows the list " << c.list;
    }
    EXPECT_FLOAT_EQ(EndAtWholeButton({{150, 388}, {150, 300}}, {}).dropdown.y, 300)
        << "an empty list keeps its height";
}

TEST(SideColumnRulesTest, AnEndedCountdownLaysOutOnceThenAtMostEveryFiveSeconds) {
    CountdownRelayout relayout;
    // With no countdown ended and nothing pending there is no layout, and this call does not start
    // the wait: the first ended countdown, also at 10 s, is still laid out at once.
    EXPECT_FALSE(relayout.Tick(false, 10));
    int layouts = 0;
    // A countdown that ends in every frame of 12 s at 60 frames a second.
    for (int frame = 0; frame < 720; ++frame) layouts += relayout.Tick(true, 10 + frame / 60.0);
    EXPECT_EQ(layouts, 3) << "at 10 s, past 15 s and past 20 s";
    // Countdowns went on ending after the layout just past 20 s, so one request is still held back
    // when the loop stops near 22 s.
    EXPECT_TRUE(relayout.NeedRefresh());
    EXPECT_FALSE(relayout.Tick(false, 24.9)) << "the last one was just past 20 s";
    EXPECT_TRUE(relayout.Tick(false, 25.1)) << "a pending re-layout comes once the time is up";
    EXPECT_FALSE(relayout.Tick(false, 40)) << "and nothing is pending after it";
}

TEST(SideColumnRulesTest, ASkipTakesTheFirstFiveDifferentHeroesAndPads) {
    DicCharacterCard cards;
    // The card takes a copy of gen because the last line moves gen into the map key; moving it
    // earlier would file the card under an emptied id.
    const auto add = [&cards](std::string gen, std::string hero) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = gen;
        card->characterId = std::move(hero);
        cards[std::move(gen)] = card;
    };
    add("g1", "LH01");
    add("g2", "LH01");
    add("g3", "EB02");
    add("g4", "CM03");
    // g2 is passed over because LH01 already stands in the team through g1. Three different heroes
    // leave two places, filled with empty ids so the team always has five entries.
    EXPECT_EQ(SkipFormation(cards), (std::vector<std::string>{"g1", "g3", "g4", "", ""}));
    for (const auto& [gen, hero] :
         std::vector<std::pair<std::string, std::string>>{{"g5", "A1"}, {"g6", "A2"}, {"g7", "A3"}})
        add(gen, hero);
    // Six different heroes are now on hand, so the team is full at g6 and g7 is left out.
    EXPECT_EQ(SkipFormation(cards), (std::vector<std::string>{"g1", "g3", "g4", "g5", "g6"}));
}

class SideColumnTest : public MenuScreenTest {
public:
    // Waits until the menu's instance exists before handing out a reference, since it does not
    // exist as soon as InitOverlayMainMenu returns. Call it first in each test: the node lookups
    // and taps rely on the menu being there.
    OverlayMenu& Menu() {
        manager->InitOverlayMainMenu();
        loop.RunUntil([] { return OverlayMenu::TryInstance() != nullptr; }, 2000);
        Frame(2);
        return OverlayMenu::Instance();
    }
};

TEST_F(SideColumnTest, BothColumnsOpenAtTheStartAndFoldByTheirArrows) {
    OverlayMenu& menu = Menu();
    // One second in steps of 16.67 ms, about 60 frames, lets the opening tween finish; sizes read
    // sooner could be caught halfway.
    loop.RunFor(1000, 16.67);
    EXPECT_TRUE(menu.IsRightDropdownExpand());
    EXPECT_TRUE(menu.IsLeftDropdownExpand());
    // Quests, bag, mail, friends and breeding.
    EXPECT_EQ(menu.RightColumnTarget(), ExpandedSize(OverlayMenu::RightLayout(), 5));
    // RightColumnTarget is the size the column is heading for, while the node's own size is what
    // is on screen, so comparing the two shows that the tween has arrived.
    const float openHeight = Node("hiddenRectTransform").Get<Engine::RectTransform>()->Size().y;
    EXPECT_FLOAT_EQ(openHeight, menu.RightColumnTarget().hidden.y) << "the tween has ended";
    Tap("minimizeButton");
    loop.RunFor(1000, 16.67);
    EXPECT_FALSE(menu.IsRightDropdownExpand());
    EXPECT_FLOAT_EQ(Node("hiddenRectTransform").Get<Engine::RectTransform>()->Size().y,
                    OverlayMenu::RightLayout().baseHidden.y);
    EXPECT_FALSE(ui.IsReachable(Node("mailButton"))) << "a folded column hides its buttons";
    Tap("minimizeButton");
    loop.RunFor(1000, 16.67);
    EXPECT_TRUE(ui.IsReachable(Node("mailButton")));
    // The left column lists its fixed buttons; folded it keeps only its arrow.
    EXPECT_GE(menu.LeftListedCount(), 2);
    // The left column is folded through its handler rather than by a tap, so this half checks the
    // state and the target size, not whether the arrow can be reached.
    menu.OnTapMinimizeLeftButton();
    loop.RunFor(1000, 16.67);
    EXPECT_FALSE(menu.IsLeftDropdownExpand());
    EXPECT_EQ(menu.LeftColumnTarget(), CollapsedSize(OverlayMenu::LeftLayout()));
}

TEST_F(SideColumnTest, APinnedHeaderStaysBesideTheArrowAndTheOldOneGoesBackToItsPlace) {
    OverlayMenu& menu = Menu();
    loop.RunFor(1000, 16.67);
    Engine::Node& mail = Node("mailButton");
    Engine::Node& quest = Node("questButton");
    // Names are read in child order, so the comparison below checks each button's place in the
    // list as well as its presence.
    const auto listed = [this] {
        std::vector<std::string> names;
        for (const auto& child : Node("parrentDropdown").Children()) names.push_back(child->Name());
        return names;
    };
    menu.ChangeHeader(mail);
    EXPECT_EQ(mail.Parent(), &Node("parrentMain"));
    EXPECT_EQ(menu.Header(), &mail);
    // Pinning the quests while the mail is pinned has to do two things: move the quests beside the
    // arrow and return the mail to its former position, not to the end of the list.
    menu.ChangeHeader(quest);
    EXPECT_EQ(menu.Header(), &quest);
    EXPECT_EQ(quest.Parent(), &Node("parrentMain"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"inventoryButton", "mailButton", "friendButton",
                                                  "breedBoxButton"}))
        << "the mail is back between the bag and the friends";
    // Folded, the column keeps its pinned button within reach.
    Tap("minimizeButton");
    loop.RunFor(1000, 16.67);
    // The mail is back in the list and folds away with it, while the quests sit under parrentMain,
    // outside the part that folds.
    EXPECT_FALSE(ui.IsReachable(mail));
    EXPECT_TRUE(ui.IsReachable(quest));
    menu.ChangeHeaderLeft(Node("eventsButton"));
    EXPECT_EQ(Node("eventsButton").Parent(), &Node("parrentMainLeft"));
    EXPECT_EQ(menu.Header(), &quest) << "each column has its own header";
}

}  // namespace
}  // namespace Velkar::Testing
