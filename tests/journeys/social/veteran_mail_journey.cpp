// The veteran opens the mailbox from home: each letter's rewards are pictures with amounts the
// player can read, in the list and in the letter opened.
#include <string>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

// The amounts under a letter's rewards are drawn at the game's smallest text size or more, not
// shrunk with cells squeezed into the letter's row; the rewards do not keep the card's tap.
TEST_F(VeteranJourney, TheMailboxsRewardAmountsReadAtTheSmallestTextSize) {
    constexpr float kSmallestText = 28;
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    RunFor(1000);
    Client().Ui().UpdateLayout();
    int amounts = 0;
    Driver().FindVisible("scrollItemsRect").Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (!label || !node.ActiveInHierarchy() || label->Text().empty()) return true;
        if (node.Name() != "txtStack" && node.Name() != "bonusText") return true;
        ++amounts;
        EXPECT_GE(DrawnTextSize(*label), kSmallestText) << node.Path() << " " << label->Text();
        return true;
    });
    EXPECT_GE(amounts, 3) << Tree();
    // A tap anywhere on a letter's card opens it, on its rewards too.
    TapShown("btnCell[0]");
    WaitShown("s_popupMailItem");
}

// A letter opened in French shows its rewards' amounts and the names on its link buttons at the
// game's smallest text size or more.
TEST_F(VeteranJourney, AnOpenLettersAmountsAndLinksReadAtTheSmallestTextSizeInFrench) {
    const auto expectReadable = [this](std::string_view within, std::string_view name) {
        constexpr float kSmallestText = 28;
        int found = 0;
        Driver().FindVisible(within).Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (!label || node.Name() != name || !node.ActiveInHierarchy()) return true;
            if (label->Text().empty()) return true;
            ++found;
            EXPECT_GE(DrawnTextSize(*label), kSmallestText) << node.Path() << " " << label->Text();
            EXPECT_FALSE(label->Overflows()) << label->Text();
            return true;
        });
        EXPECT_GE(found, 1) << name << "\n" << Tree();
    };
    UseSave("veteran");
    Start();
    ReachHome();
    ChooseLanguageFromHome("language14");
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    RunFor(1000);
    TapShown("btnCell[0]");  // the first letter and its rewards
    WaitShown("s_popupMailItem");
    RunFor(500);
    Client().Ui().UpdateLayout();
    expectReadable("items", "txtStack");
    Back();
    WaitShown("s_popupMailbox");
    RunFor(500);
    // The patch notes and their link to the chat: the card whose title names them.
    int notes = -1;
    int cell = 0;
    Driver().FindVisible("scrollItemsRect").Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "btnCell" || !node.ActiveInHierarchy()) return true;
        const Engine::Node* card = node.Parent();
        if (card && DrawnLabel(*card, "Notes de version 2.20")) notes = cell;
        ++cell;
        return notes < 0;
    });
    ASSERT_GE(notes, 0) << Tree();
    const std::string card = "btnCell[" + std::to_string(notes) + "]";
    auto list = Driver().FindVisible("scrollItemsRect").Get<Engine::ScrollView>();
    ASSERT_TRUE(list);
    for (float y = 1; y >= -0.01F && !Client().Ui().IsReachable(Driver().FindVisible(card));
         y -= 0.05F) {
        list->SetVerticalNormalizedPosition(y);
        RunFor(50);
    }
    TapShown(card);
    WaitShown("s_popupMailItem");
    RunFor(500);
    Client().Ui().UpdateLayout();
    expectReadable("hyperLinkContainer", "localText");
}

// Each tab shows its list from the top, however far the tab before was scrolled: its first card
// stands whole below the list's top edge, and the dot on the corner of each card the list shows
// whole, which stands a little above the card, is drawn whole. A list that fits does not scroll,
// so a card it left cut would stay cut.
TEST_F(VeteranJourney, EachMailboxTabShowsItsListFromTheTopWithItsDotsWhole) {
    UseSave("veteran");
    UseScreen({540, 1200});
    Start();
    ReachHome();
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    int dots = 0;
    for (const char* tab : {"tabInbox", "tabCommunity", "tabInbox", "tabGuild", "tabCommunity"}) {
        TapShown(tab);
        RunFor(1000);
        Client().Ui().UpdateLayout();
        const Engine::Node& list = Driver().FindVisible("scrollItemsRect");
        const Engine::Rect view = DrawnRect(list);
        const Engine::Node* first = nullptr;
        list.Visit(false, [&](const Engine::Node& node) {
            if (first || node.Name() != "btnCell" || !node.ActiveInHierarchy()) return !first;
            first = node.Parent();
            return false;
        });
        ASSERT_TRUE(first) << tab << "\n" << Tree();
        const Engine::Rect card = DrawnRect(*first);
        EXPECT_TRUE(Inside(view, card))
            << tab << ": the first card's top " << card.Top() << ", the list's top " << view.Top();
        list.Visit(false, [&](const Engine::Node& node) {
            const auto badge = node.Get<Engine::Badge>();
            if (node.Name() != "reddotIcon" || !badge || !badge->IsVisible()) return true;
            if (!node.ActiveInHierarchy() || !Inside(view, DrawnRect(*node.Parent()))) return true;
            const Engine::Rect dot = DrawnRect(node);
            ++dots;
            EXPECT_TRUE(Inside(view, dot))
                << tab << ": " << node.Path() << " is cut by the list's "
                << "edge: dot top " << dot.Top() << ", list top " << view.Top();
            return true;
        });
        // The player scrolls the list on before the next tab.
        Drag("scrollItemsRect", "listToggle");
        RunFor(1000);
    }
    EXPECT_GE(dots, 4) << Tree();
}

}  // namespace
}  // namespace Velkar::Testing
