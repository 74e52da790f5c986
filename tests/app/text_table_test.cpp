/*
 * Writes small JSON files into a scratch folder and loads them with TextTable::LoadFolder, which
 * joins all files into one key table. A key may appear in several files as long as its text is the
 * same in each; two different texts make the load throw.
 */
#include "app/text_table.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Velkar::Testing {
namespace {

// SetUp creates the folder and TearDown deletes it with its files, so Write can be called from the
// start of a test.
class TextFolder : public ::testing::Test {
protected:
    std::filesystem::path folder = ScratchPath("texts");
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    }
};

TEST_F(TextFolder, AKeyTwoFilesGiveOneTextLoadsAndOneGivenTwoTextsNamesBothFiles) {
    Write("arena.json", R"({"STRING_CLOSE": "Close", "STRING_RANK": "Rank"})");
    Write("guild.json", R"({"STRING_CLOSE": "Close", "STRING_LEADER": "Leader"})");
    TextTable texts;
    texts.LoadFolder(folder);
    EXPECT_EQ(texts.Translate("STRING_CLOSE"), "Close");
    EXPECT_EQ(texts.Translate("STRING_LEADER"), "Leader");

    Write("social.json", R"({"STRING_RANK": "Position"})");
    // A second table, so the clash can only come from the files: "Rank" in arena.json against
    // "Position" in social.json.
    TextTable clash;
    try {
        clash.LoadFolder(folder);
        FAIL() << "a key with two texts must not load";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("social.json"), std::string::npos) << message;
        EXPECT_NE(message.find("STRING_RANK"), std::string::npos) << message;
        EXPECT_NE(message.find("arena.json"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace Velkar::Testing
