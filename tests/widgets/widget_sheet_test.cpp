// The widget sheet opens through the screen manager, every widget on it filled, and is drawn
// into a picture to look at.
#include <gtest/gtest.h>

#include "engine/ui/graphics/label.h"
#include "tests/screens/screen_picture.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/sheet/widget_sheet.h"

namespace Velkar::Testing {
namespace {

class WidgetSheetTest : public WidgetTest {
public:
    // Members are built before this body runs, so the fonts exist when they are handed over, and
    // they are in place before the test opens the sheet.
    WidgetSheetTest() { ui.SetFonts(&picture.Fonts()); }
    ScreenPicture picture;
};

TEST_F(WidgetSheetTest, OpensFilledAndDraws) {
    AddItem("CUR1", RarityItem::Yellow);
    AddItem("CUR2", RarityItem::Purple);
    AddItem("ITEM018", RarityItem::Blue, ItemType::Material);
    // One hero of each of five races. The first one leaves the race out and takes the fixture's
    // default, Beast.
    AddHero("CB01", RarityCharacter::Legendary);
    AddHero("CM02", RarityCharacter::Elite, RaceCharacterType::Machine);
    AddHero("CH03", RarityCharacter::Rare, RaceCharacterType::Human);
    AddHero("CT04", RarityCharacter::Mythic, RaceCharacterType::Transcended);
    AddHero("CI05", RarityCharacter::Legendary, RaceCharacterType::Immortal);
    AddEquipment("EQ01");
    Inventory().items["CUR1"] = 800;
    // Three held against a cost of ten gives price1 its red 3/10 below.
    Inventory().items["CUR2"] = 3;

    auto open = SceneManager::Instance().AsyncView(std::string(WidgetSheet::kScene), true);
    Finish(open);
    // Stops here if the sheet did not open, since the lookups below dereference the nodes they
    // find.
    ASSERT_FALSE(open.Failed());
    Frame(3);

    EXPECT_EQ(Node("cell1").FindDeep("bonusText")->Get<Engine::Label>()->Text(), "+100%");
    EXPECT_TRUE(Node("cell5").FindDeep("raceView")->ActiveSelf());
    EXPECT_EQ(Node("price1").FindDeep("amountText")->Get<Engine::Label>()->Text(),
              "<color=#FF3300>3</color>/10");
    EXPECT_EQ(Node("bar1").FindDeep("progressText")->Get<Engine::Label>()->Text(), "7/10");
    // A few names spread over the kinds of widget. They must be active together with their
    // parents, not just in themselves.
    for (const char* name : {"cell0", "CB01-instanceIdsheet0-Star3", "price3", "bar0", "stars2"})
        EXPECT_TRUE(Node(name).ActiveInHierarchy()) << name;

    picture.Write(ui, "s_widgetSheet");
}

}  // namespace
}  // namespace Velkar::Testing
