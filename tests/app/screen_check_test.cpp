// What the random player takes for an unfinished text: a key, a placeholder or markup drawn as it
// stands; what a finished screen shows passes.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "tools/drive/screen_check.h"

namespace Velkar::Testing {
namespace {

const std::set<std::string, std::less<>> kKeys = {"STRING_OK", "STRING_BOOSTER_BUNDLE_MERGE_TEXT",
                                                  "CHARACTER_"};

bool IsKey(std::string_view key) {
    return kKeys.contains(key);
}

TEST(ScreenCheck, TellsAnUnfinishedTextFromAFinishedOne) {
    struct Case {
        const char* text;
        // A part of the reason given, or nothing for a finished text.
        const char* fault;
    };
    const Case cases[] = {
        {"STRING_OK", "the text key STRING_OK"},
        {"<STRING_BOOSTER_BUNDLE_MERGE_TEXT>", "<STRING_BOOSTER_BUNDLE_MERGE_TEXT>"},
        {"Bonus for <CHARACTER_>", "<CHARACTER_>"},
        {"<color=#ffd24a><TOOLTIP_NAME_HFR></color>", "<TOOLTIP_NAME_HFR>"},
        {"{0} left", "placeholder {0}"},
        {"Power {1:N0}", "placeholder {1:N0}"},
        {"<color=#ff0000 Red", "markup <color=#ff0000 Red"},
        {"Gold <b>x2</b", "markup </b"},
        {"Size <size=>40</size>", "markup <size=>"},
        {"<color=#ffd24a>1,200</color> left", nullptr},
        {"<b>Flash Sale!</b>", nullptr},
        // Upper-case words that are no key of the tables, and no keys at all.
        {"VIP", nullptr},
        {"HP_MAX", nullptr},
        {"Lv.5", nullptr},
        {"{ }", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> fault = Drive::TextFault(c.text, IsKey);
        if (!c.fault) {
            EXPECT_FALSE(fault) << c.text << ": " << fault.value_or("");
            continue;
        }
        ASSERT_TRUE(fault) << c.text;
        EXPECT_NE(fault->find(c.fault), std::string::npos) << c.text << ": " << *fault;
    }
}

TEST(ScreenCheck, NamesEachShownLabelWithAnUnfinishedTextAndSkipsHiddenOnes) {
    const auto root = std::make_shared<Engine::Node>("root");
    const auto add = [&](std::string name, std::string text, bool active) {
        auto node = std::make_shared<Engine::Node>(std::move(name));
        node->Add<Engine::Label>()->SetText(std::move(text));
        node->SetActive(active);
        root->AddChild(node);
    };
    add("title", "Bonus for <CHARACTER_>", true);
    add("hint", "Choose a hero", true);
    add("template", "{0}", false);
    add("price", "{0}", true);
    const auto faults = Drive::CheckDrawnTexts(*root, IsKey);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("title shows \"Bonus for <CHARACTER_>\""), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("price shows \"{0}\""), std::string::npos) << faults[1];
}

// A panel that came up at a press (a sort menu over a list) covers dots by the player's doing,
// until it goes; one that came up by itself does not, nor one the player opened and closed.
TEST(ScreenCheck, TellsWhatThePlayersPressesBroughtUp) {
    const auto root = std::make_shared<Engine::Node>("screen");
    const auto list = root->CreateChild("list");
    list->CreateChild("card")->CreateChild("reddot");
    const auto menu = root->CreateChild("menuSort");
    menu->CreateChild("sortPower");
    menu->SetActive(false);
    const auto banner = root->CreateChild("banner");
    banner->SetActive(false);
    Drive::OpenedByPlayer opened;
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("menuSort"));
    menu->SetActive(true);
    opened.Note(*root, true);
    EXPECT_TRUE(opened.Opened("menuSort"));
    EXPECT_TRUE(opened.Opened("menuSort/sortPower"));
    EXPECT_FALSE(opened.Opened("list/card")) << "shown before the press";
    banner->SetActive(true);
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("banner")) << "it came up with no press";
    EXPECT_TRUE(opened.Opened("menuSort")) << "still open";
    menu->SetActive(false);
    opened.Note(*root, true);
    menu->SetActive(true);
    opened.Note(*root, false);
    EXPECT_FALSE(opened.Opened("menuSort")) << "closed, then shown again with no press";
}

}  // namespace
}  // namespace Velkar::Testing
