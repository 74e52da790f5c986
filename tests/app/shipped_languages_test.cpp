// The translations shipped beside the English texts: each keeps what the game fills into its
// English text or reads out of it, so that no player meets a broken line in their language.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/install.h"

namespace Velkar::Testing {
namespace {

namespace fs = std::filesystem;
using Texts = std::map<std::string, std::string>;

Texts ReadTexts(const fs::path& file) {
    // A file that cannot be opened ends up as empty text, which the parser refuses with an
    // exception, so it cannot pass for a file without texts.
    std::ifstream in(file);
    std::stringstream whole;
    whole << in.rdbuf();
    const boost::json::value root = boost::json::parse(whole.str());
    Texts texts;
    for (const auto& [key, value] : root.as_object()) {
        // Members that are not strings are left out of the result.
        if (value.is_string()) texts[std::string(key)] = std::string(value.get_string());
    }
    return texts;
}

// What a translation must carry over unchanged, in any order: the value placeholders with
// their formats ("{0}", "{1:D2}", "%s"), the rich-text tags and the line breaks.
std::vector<std::string> Markup(const std::string& text) {
    // Static, so the pattern is compiled once rather than for each text. A brace pair matches
    // whatever it holds except another brace, so "{Hero name}" counts as a placeholder and its
    // name must not be translated.
    static const std::regex markup(R"(\{[^{}]*\}|%[sdif]|<[^<>]+>|\n)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), markup);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    // Sorting makes the order irrelevant but keeps repeats: "{1} de {0}" gives the same list as
    // "{0} of {1}", while a text that uses "{0}" once differs from one that uses it twice.
    std::ranges::sort(found);
    return found;
}

TEST(ShippedLanguages, TheMarkupCheckTellsABrokenLineFromAReorderedOne) {
    struct Case {
        const char* english;
        const char* translated;
        bool same;
    };
    // The rows marked false each break one thing: a placeholder dropped, renumbered, stripped of
    // its format or translated, a closing tag lost, line breaks lost, or %s turned into %d.
    const Case cases[] = {
        {"{0} of {1}", "{1} de {0}", true},
        {"Points sent today: {0}/{1}", "Points envoyés : {0}/{1}", true},
        {"Win {0}", "Gagnez", false},
        {"Win {0}", "Gagnez {1}", false},
        {"{0:N0} experience", "{0} d’expérience", false},
        {"{Hero name} joins", "{Nom du héros} arrive", false},
        {"<color=#ffd24a>{0}</color> left", "il reste <color=#ffd24a>{0}", false},
        {"Spin.\n\nAgain.", "Tournez. Encore.", false},
        {"Deals %s damage", "Inflige %d dégâts", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Markup(c.english) == Markup(c.translated), c.same)
            << c.english << " / " << c.translated;
    }
}

TEST(ShippedLanguages, EveryTranslationKeepsTheMarkupOfItsEnglishText) {
    const fs::path assets = FindInstall().assets;
    // Stops before the folder loops, which would throw on a path that does not exist.
    ASSERT_FALSE(assets.empty()) << "the shipped assets are found from the test program";
    Texts english;
    for (const auto& entry : fs::directory_iterator(assets / "text")) {
        // Merging adds only keys not yet present, so when two files share a key the text read
        // first stays.
        if (entry.path().extension() == ".json") english.merge(ReadTexts(entry.path()));
    }
    // Too few English texts point to a wrong folder; stopping here avoids a long list of unknown
    // keys for each language.
    ASSERT_GT(english.size(), 1000u);
    std::vector<fs::path> languages;
    for (const auto& entry : fs::directory_iterator(assets / "languages")) {
        if (entry.path().extension() == ".json") languages.push_back(entry.path());
    }
    // With no language file the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(languages.empty());
    for (const fs::path& language : languages) {
        // Collected per language, so that one run shows every broken line instead of the first.
        std::vector<std::string> faults;
        for (const auto& [key, text] : ReadTexts(language)) {
            const auto source = english.find(key);
            if (source == english.end()) {
                // The loop walks the translation's keys, so a key unknown in English is a fault,
                // but an English text with no translation is not reported.
                faults.push_back(key + ": no English text has this key");
            } else if (Markup(source->second) != Markup(text)) {
                faults.push_back(key + ": \"" + text +
                                 "\" does not keep the placeholders, tags "
                                 "and line breaks of \"" +
                                 source->second + "\"");
            }
        }
        // Comparing with an empty list makes a failure print the faults themselves.
        EXPECT_EQ(faults, std::vector<std::string>{}) << language.filename();
    }
}

// The table the sample server hands out: the shipped texts and the sample content's own, each
// translated text keeping its English one's markup.
TEST(ShippedLanguages, EveryTextTheSampleServerHandsOutKeepsItsMarkup) {
    const fs::path table = FindInstall().content / "config" / "LOCALIZATION.json";
    std::ifstream in(table);
    ASSERT_TRUE(in) << table;
    std::stringstream whole;
    whole << in.rdbuf();
    const boost::json::value root = boost::json::parse(whole.str());
    std::vector<std::string> faults;
    std::size_t translated = 0;
    for (const auto& row : root.at("LocalizationConfigData").as_array()) {
        const auto& cells = row.as_object();
        const std::string english(cells.at("english").as_string());
        for (const auto& [column, text] : cells) {
            // Besides the key and the English text, each string column of a row is taken as a
            // translation.
            if (column == "key" || column == "english" || !text.is_string()) continue;
            const std::string translation(text.get_string());
            // A cell equal to the English text has the same markup by definition, and it must not
            // count towards the translated total.
            if (translation == english) continue;
            ++translated;
            if (Markup(translation) != Markup(english)) {
                faults.push_back(std::string(cells.at("key").as_string()) + " (" +
                                 std::string(column) + "): \"" + translation + "\"");
            }
        }
    }
    // Without this floor, a table holding only English would pass with no faults.
    EXPECT_GT(translated, 2000u) << "the table carries the translations";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace Velkar::Testing
