// The gallery's picture of the mailbox shows the letters a veteran finds in the game: the welcome
// gift greets the player by name and the guild's letter comes from a guildmate, as the mailbox
// the veteran opens from home reads them.
#include <set>
#include <string>

#include "screens/gallery/gallery.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

// The titles of the letters the open mailbox lists on the tab shown.
std::set<std::string> LetterTitles(Game& client) {
    client.Ui().UpdateLayout();
    std::set<std::string> titles;
    const auto list = client.Scenes().FindDeep("scrollItemsRect");
    if (!list) return titles;
    list->Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && node.Name() == "title")
            titles.insert(label->Text());
        return true;
    });
    return titles;
}

class VeteranMailbox : public VeteranJourney {
protected:
    // The inbox's and the guild tab's titles, the screen left on the inbox tab.
    std::set<std::string> InboxAndGuildTitles() {
        TapShown("tabInbox");
        RunFor(500);
        std::set<std::string> titles = LetterTitles(Client());
        TapShown("tabGuild");
        RunFor(500);
        titles.merge(LetterTitles(Client()));
        TapShown("tabInbox");
        RunFor(500);
        return titles;
    }
};

TEST_F(VeteranMailbox, TheGallerysLettersReadAsTheVeteransOwn) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    const std::set<std::string> own = InboxAndGuildTitles();
    for (const char* title : {"Welcome, Veteran!", "A gift from Wendell"})
        ASSERT_TRUE(own.contains(title)) << "the veteran's mailbox lacks " << title;
    Back();
    ReachHome();

    const Gallery::Entry* entry = Gallery::Current().Find("s_popupMailbox");
    ASSERT_NE(entry, nullptr);
    Engine::Task<> opening = entry->open();
    WaitShown("s_popupMailbox");
    const std::set<std::string> pictured = InboxAndGuildTitles();
    for (const char* title : {"Welcome, Veteran!", "A gift from Wendell"})
        EXPECT_TRUE(pictured.contains(title)) << "the gallery's mailbox lacks " << title;
}

}  // namespace
}  // namespace Velkar::Testing
