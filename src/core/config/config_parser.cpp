#include "core/config/config_parser.h"

#include <algorithm>

#include "core/config/config_error.h"
#include "core/config/table_presence.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/log/log_budget.h"
#include "records/core/config_all.h"
#include "records/equipment/equipment_config.h"
#include "records/social/social_config.h"

namespace Velkar {

namespace {

bool IsNullDocument(std::string_view document) {
    constexpr std::string_view space = " \t\r\n";
    const size_t first = document.find_first_not_of(space);
    if (first == std::string_view::npos) return false;
    const size_t last = document.find_last_not_of(space);
    return document.substr(first, last - first + 1) == "null";
}

// The built-in rarity colours, then the document's rows after them: a document row of a
// built-in rarity is a second row of that rarity, and the index build refuses it.
void MergeRarityDefaults(ConfigAll& config) {
    auto rows = ConfigAll::DefaultEquipmentRarityConfig();
    for (const auto& row : config.EquipmentRarityConfig) rows.push_back(row);
    config.EquipmentRarityConfig = std::move(rows);
}

// The options of every configuration read: an integer cell that does not read is logged and
// read as 0.
Engine::ReadOptions ConfigReadOptions() {
    Engine::ReadOptions options;
    options.onBadIntegerText = [](const Engine::JsonError& error) {
        if (Engine::LogLineBudget::Spend())
            Engine::LogError(Engine::LogChannel::General, "Cannot parse to int: {}", error.what());
    };
    return options;
}

// The unreadable cells of one document that are logged one by one; the rest are counted.
constexpr std::size_t kLoggedCells = 20;

// Adds `row` under `key`; a key met twice spoils the document.
template <class Key, class Row>
void AddUnique(OrderedMap<Key, Row>& index, const Key& key, const Row& row,
               std::string_view table) {
    if (index.Contains(key)) {
        throw ConfigError(fmt::format("{} holds the key {} twice", table, key));
    }
    index.Set(key, row);
}

}  // namespace

std::shared_ptr<ConfigAll> ConfigParser::DeserializeConfigAll(std::string_view document) {
    if (IsNullDocument(document)) throw ConfigError("the configuration document is null");
    auto config = std::make_shared<ConfigAll>();
    config->EquipmentRarityConfig.clear();
    {
        const Engine::LogLineBudget budget(Engine::LogChannel::General, kLoggedCells,
                                           "the configuration");
        Engine::ReadJson(document, *config, ConfigReadOptions());
    }
    Prepare(*config);
    return config;
}

std::vector<std::string> ConfigParser::ReadWholeDocument(std::string_view document,
                                                         ConfigAll& config) {
    const Engine::LogLineBudget budget(Engine::LogChannel::General, kLoggedCells,
                                       "the configuration");
    // Only the document's own rarity rows: Prepare puts the built-in ones before them.
    config.EquipmentRarityConfig.clear();
    Engine::ReadJson(document, config, ConfigReadOptions());
    // The tables it gives: an empty one counts, null does not.
    std::vector<std::string> tables;
    const Engine::JsonDocument parsed = Engine::ParseJson(document);
    const Engine::JsonView root = parsed.Root();
    for (size_t i = 0; i < root.Size() && root.IsObject(); ++i) {
        const auto [name, value] = root.MemberAt(i);
        if (!value.IsNull()) tables.emplace_back(name);
    }
    return tables;
}

LocalConfigAll ConfigParser::DeserializeLocalConfigAll(std::string_view document) {
    if (IsNullDocument(document)) throw ConfigError("the local configuration document is null");
    LocalConfigAll config;
    {
        const Engine::LogLineBudget budget(Engine::LogChannel::General, kLoggedCells,
                                           "the local configuration");
        Engine::ReadJson(document, config, ConfigReadOptions());
    }
    config.PrepareData();
    return config;
}

void LocalConfigAll::PrepareData() {
    IntroTutorialConfigRef.Clear();
    StageTriggerTutorialConfigRef.Clear();
    for (const auto& step : IntroTutorialConfig) {
        AddUnique(IntroTutorialConfigRef, step.partId, step, "IntroTutorialConfig");
    }
    for (const auto& step : StageTriggerTutorialConfig) {
        if (step.featurePartId.empty()) {
            throw ConfigError("StageTriggerTutorialConfig holds a step without featurePartId");
        }
        AddUnique(StageTriggerTutorialConfigRef, step.featurePartId, step,
                  "StageTriggerTutorialConfig");
    }
}

std::vector<std::string> ConfigParser::Prepare(ConfigAll& config,
                                               const std::vector<std::string>* documentTables) {
    MergeRarityDefaults(config);
    std::vector<std::string> absent;
    const ScopedTablePresence presence({documentTables, &absent});
    config.PrepareData();
    return absent;
}

}  // namespace Velkar
