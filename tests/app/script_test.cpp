/*
 * Feeds whole scripts to ParseScript and checks both ways out of it: the list of commands for a
 * good script and the ScriptError for a bad one. The first test lines up each returned command
 * with a table row holding its source line, verb, arguments and number. The second gives scripts
 * with one bad line each and looks for the line number and the reason in the error's text.
 */
#include <gtest/gtest.h>

#include "tools/drive/script.h"

namespace Velkar::Drive {
namespace {

TEST(Script, ReadsEveryCommandWithItsArguments) {
    const std::vector<Command> commands = ParseScript(
        "# a new player\n"
        "wait s_home\n"
        "\n"
        "tap btnShop\n"
        "hold cellHero[2] 800\n"
        "drag slot1 slot2\n"
        "type inputName   Mira of the Vale  \n"
        "type inputName \"  spaced  \"\n"
        "type inputName \"\"\n"
        "back\n"
        "sleep 1500\n"
        "expect txtGold 1,200\n"
        "tree\n"
        "shot out/home.png\n"
        "requests\n"
        "answer /api/v{version}/marketplace/game/store/buy 500 {\"errorCode\": 9}\n"
        "push FlashSale {\"id\": 3}\r\n");
    // The number is the numeric argument already converted, or 0 where the verb takes none:
    // "1,200" after expect stays text.
    const struct {
        int line;
        Verb verb;
        std::vector<std::string> arguments;
        int number;
    } wanted[] = {
        {2, Verb::Wait, {"s_home"}, 0},
        {4, Verb::Tap, {"btnShop"}, 0},
        {5, Verb::Hold, {"cellHero[2]", "800"}, 800},
        {6, Verb::Drag, {"slot1", "slot2"}, 0},
        {7, Verb::Type, {"inputName", "Mira of the Vale"}, 0},
        {8, Verb::Type, {"inputName", "  spaced  "}, 0},
        {9, Verb::Type, {"inputName", ""}, 0},
        {10, Verb::Back, {}, 0},
        {11, Verb::Sleep, {"1500"}, 1500},
        {12, Verb::Expect, {"txtGold", "1,200"}, 0},
        {13, Verb::Tree, {}, 0},
        {14, Verb::Shot, {"out/home.png"}, 0},
        {15, Verb::Requests, {}, 0},
        {16,
         Verb::Answer,
         {"/api/v{version}/marketplace/game/store/buy", "500", "{\"errorCode\": 9}"},
         500},
        {17, Verb::Push, {"FlashSale", "{\"id\": 3}"}, 0},
    };
    // Has to end the test on a mismatch, because the loop indexes wanted by the size of commands.
    ASSERT_EQ(commands.size(), std::size(wanted));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].line, wanted[i].line);
        EXPECT_EQ(commands[i].verb, wanted[i].verb) << "line " << wanted[i].line;
        EXPECT_EQ(commands[i].arguments, wanted[i].arguments) << "line " << wanted[i].line;
        EXPECT_EQ(commands[i].number, wanted[i].number) << "line " << wanted[i].line;
    }
}

TEST(Script, ABadLineIsNamed) {
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"wait s_home\nclick btnShop\n", "line 2: unknown command \"click\""},
        {"\n\ntap\n", "line 3: too few arguments (usage: tap NODE)"},
        {"back now\n", "line 1: too many arguments (usage: back)"},
        {"sleep soon\n", "line 1: \"soon\" is not a whole number (usage: sleep MS)"},
        {"hold btn -5\n", "line 1: \"-5\" is not a whole number"},
        {"answer /x 2OO {}\n", "line 1: \"2OO\" is not a whole number"},
        {"wait a b\n", "line 1: too many arguments (usage: wait SCENE)"},
    };
    for (const auto& c : cases) {
        try {
            ParseScript(c.script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& error) {
            // A part of the message is enough, so some rows leave off the usage hint.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "got: " << error.what();
        }
    }
}

}  // namespace
}  // namespace Velkar::Drive
