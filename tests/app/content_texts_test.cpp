// Every text key that the sample content names has a text in English and in French: the keys its
// tables give outright (a flash sale's title, an error's title and line, a way to an item, a cell
// of the grand adventure) and those the client makes from an id (an item's or a piece of gear's
// name, an offer's, a quest's line, an event's title), so that no player meets "<KEY>" where a
// title should be.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/install.h"

namespace Velkar::Testing {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using Keys = std::set<std::string, std::less<>>;

json::value ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream whole;
    whole << in.rdbuf();
    return json::parse(whole.str());
}

void AddKeys(const fs::path& file, Keys& keys) {
    const json::value texts = ReadJson(file);
    for (const auto& [key, value] : texts.as_object()) {
        if (value.is_string() && !value.get_string().empty()) keys.emplace(key);
    }
}

std::string Upper(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A field of a configuration table whose value names a text, as the client turns it into a key;
// with `when`, only in the rows where that field is true.
struct Family {
    const char* table;
    const char* field;
    const char* prefix = "";
    bool upper = false;
    const char* when = nullptr;
};

// The fields whose values are keys, and those the client makes a key of, as it does.
const Family kFamilies[] = {
    {"FlashSaleTriggerConfig", "localizeKey"},
    {"ErrorCodeConfig", "titleKey"},
    {"ErrorCodeConfig", "localizationKey"},
    {"ItemFindConfig", "titleKey"},
    {"GrandCellTypeConfig", "title"},
    {"GrandCellTypeConfig", "content"},
    {"ItemConfig", "itemId", "TOOLTIP_NAME_"},
    // The item tooltip names an owned piece of gear by its configuration id.
    {"EquipmentConfigP3", "equipmentId", "TOOLTIP_NAME_"},
    {"IAPConfig", "id", "IAP_BUNDLE_NAME_"},
    {"DailyQuestConfig", "type", "QUEST_", true},
    {"WeeklyQuestConfig", "type", "QUEST_", true},
    {"TrainingCampQuestConfig", "name", "STRING_QUEST_", true},
    // The quest lines the client words from the quest's type: the campaign's, the guild's
    // glorious missions, the fortune wheel's and the hero journey's steps.
    {"CampaignQuestConfig", "typeCampaign", "QUEST_", true},
    {"GuildGloriousMissionConfig", "questType", "QUEST_", true},
    {"LuckySpinQuestConfig", "type", "QUEST_", true},
    {"JourneyConfig", "questType", "SHOP_JOURNEY_QUEST_CONTENT_", true},
    // The heroes' and bosses' names.
    {"FollowerCharacter", "followerId", "CHARACTER_"},
    {"DungeonBossConfig", "bossId", "CHARACTER_"},
    // What the world map's chest says the next stages open.
    {"UnlockConfig", "feature", "STRING_CONTENT_UNLOCK_", true, "showPopup"},
};

std::string KeyOf(const Family& family, std::string value) {
    return family.prefix + (family.upper ? Upper(std::move(value)) : std::move(value));
}

// Each key the content names, with where it names it.
std::vector<std::pair<std::string, std::string>> NamedKeys(const json::object& config,
                                                           const std::vector<json::value>& saves) {
    std::vector<std::pair<std::string, std::string>> named;
    std::set<std::pair<std::string, std::string>> families;
    for (const Family& family : kFamilies) {
        families.emplace(family.table, family.field);
        const auto* rows = config.if_contains(family.table);
        if (!rows || !rows->is_array()) continue;
        for (const auto& row : rows->get_array()) {
            if (family.when) {
                const auto* shown = row.as_object().if_contains(family.when);
                if (!shown || !shown->is_bool() || !shown->get_bool()) continue;
            }
            const auto* value = row.as_object().if_contains(family.field);
            if (!value || !value->is_string() || value->get_string().empty()) continue;
            named.emplace_back(KeyOf(family, std::string(value->get_string())),
                               std::string(family.table) + "." + family.field);
        }
    }
    // A field of any other table whose name says it holds a key is one too.
    for (const auto& [table, rows] : config) {
        if (!rows.is_array()) continue;
        for (const auto& row : rows.get_array()) {
            if (!row.is_object()) continue;
            for (const auto& [field, value] : row.get_object()) {
                const std::string name = Upper(std::string(field));
                if (!name.ends_with("KEY") || !value.is_string() || value.get_string().empty() ||
                    families.contains({std::string(table), std::string(field)})) {
                    continue;
                }
                named.emplace_back(std::string(value.get_string()),
                                   std::string(table) + "." + std::string(field));
            }
        }
    }
    // The events of the saves, each titled "STRING_EVENT_TITLE_<ID>".
    for (const json::value& save : saves) {
        const auto* events = save.as_object().if_contains("events");
        const auto* list =
            events && events->is_object() ? events->get_object().if_contains("eventList") : nullptr;
        if (!list || !list->is_array()) continue;
        for (const auto& event : list->get_array()) {
            const auto* id = event.as_object().if_contains("eventId");
            if (!id || !id->is_string()) continue;
            named.emplace_back("STRING_EVENT_TITLE_" + Upper(std::string(id->get_string())),
                               "the event " + std::string(id->get_string()));
        }
    }
    return named;
}

TEST(ContentTexts, EveryKeyTheContentNamesHasAnEnglishAndAFrenchText) {
    const InstallFolders install = FindInstall();
    ASSERT_FALSE(install.assets.empty());
    ASSERT_TRUE(fs::exists(install.content / "config" / "ALL_CONFIG.json"))
        << "the sample content is baked beside the tests";
    Keys english;
    Keys french;
    for (const auto& entry : fs::directory_iterator(install.assets / "text")) {
        if (entry.path().extension() == ".json") AddKeys(entry.path(), english);
    }
    AddKeys(install.assets / "languages" / "french.json", french);
    // The content's own texts, in the server's text table.
    const json::value localization = ReadJson(install.content / "config" / "LOCALIZATION.json");
    for (const auto& row : localization.at("LocalizationConfigData").as_array()) {
        const json::object& cells = row.as_object();
        const std::string key(cells.at("key").as_string());
        for (auto [column, keys] : {std::pair{"english", &english}, std::pair{"french", &french}}) {
            const auto* text = cells.if_contains(column);
            if (text && text->is_string() && !text->get_string().empty()) keys->insert(key);
        }
    }
    const json::value config = ReadJson(install.content / "config" / "ALL_CONFIG.json");
    const std::vector<json::value> saves = {ReadJson(install.content / "saves" / "fresh.json"),
                                            ReadJson(install.content / "saves" / "veteran.json")};
    const auto named = NamedKeys(config.as_object(), saves);
    ASSERT_GT(named.size(), 200u) << "the content's tables are read";
    for (const auto& [key, where] : named) {
        EXPECT_TRUE(english.contains(key)) << where << " names " << key << ", which has no text";
        EXPECT_TRUE(french.contains(key)) << where << " names " << key << ", which has no French";
    }
}

}  // namespace
}  // namespace Velkar::Testing
