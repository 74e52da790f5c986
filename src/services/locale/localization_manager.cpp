/*
 * Serves texts by key in the current language. InitData spreads the table's rows into one map per
 * language code and goes back to English, and lookups then read the map of the current language.
 * Init also hooks the service into the UI system, which is told to refresh its texts when the
 * table or the language changes. The composite texts at the end go through Instance, so they need
 * Init to have run first.
 */
#include "services/locale/localization_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "core/config/config_queries.h"
#include "core/device/game_services.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/ui_system.h"
#include "records/boot/localization_config.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"

namespace Velkar {
namespace {

// Not owned: the component belongs to a node under the persistent scene, and OnObjectDestroyed
// resets this to null.
LocalizationManager* service = nullptr;

// A stage number packs area and stage as area * 1000 + stage: 1001 is area 1, stage 1, and 2015 is
// area 2, stage 15.
constexpr int kFirstStage = 1001;
constexpr int kStagesPerArea = 1000;

// The cell of one language column of a row.
const std::string& Cell(const LocalizationConfigData& row, std::string_view column) {
    if (column == "english") return row.english;
    if (column == "vietnamese") return row.vietnamese;
    if (column == "french") return row.french;
    if (column == "portuguese") return row.portuguese;
    if (column == "spanish") return row.spanish;
    if (column == "thai") return row.thai;
    if (column == "german") return row.german;
    if (column == "japanese") return row.japanese;
    if (column == "simplifiedchinese") return row.simplifiedchinese;
    if (column == "traditionalchinese") return row.traditionalchinese;
    if (column == "korean") return row.korean;
    if (column == "indonesian") return row.indonesian;
    if (column == "russian") return row.russian;
    // Also the fallback: a column name that matches no test above reads this cell, so a new
    // language needs its own line here as well as its entry in SupportedLanguages.
    return row.turkey;
}

// An item without a text shows its key in angle brackets, as GetString returns it.
std::string ItemName(const Item& item) {
    return LocalizationManager::Instance().GetString("TOOLTIP_NAME_" + item.itemId);
}

std::string ItemWithNumber(const Item& item) {
    return Engine::FormatNumber(item.number, "N0") + " " + ItemName(item);
}

template <class MAKE>
std::string Join(const std::vector<Item>& items, MAKE make) {
    std::string out;
    for (const Item& item : items) {
        // The separator depends on the text so far, not on the position: two names give "a, b",
        // and a first item with an empty text leaves no leading comma. An empty list gives an
        // empty text.
        if (!out.empty()) out += ", ";
        out += make(item);
    }
    return out;
}

}  // namespace

// While a service lives, a further call only replaces its table, so references handed out earlier
// stay valid and the UI hooks are set once.
LocalizationManager& LocalizationManager::Init(const LocalizationConfig& table) {
    if (!service) {
        auto node = std::make_shared<Engine::Node>("LocalizationManager");
        auto holder = node->Add<LocalizationManager>();
        Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
        service = holder.get();
        if (auto* ui = Engine::UiSystem::TryCurrent()) {
            // Both hooks read the file-level pointer on each call instead of capturing the
            // component, so they may outlive it: with no service the translator returns the bare
            // key and the checker answers false.
            ui->SetTranslator([](std::string_view key) {
                return service ? service->Translate(key) : std::string(key);
            });
            ui->SetTextChecker(
                [](std::string_view key) { return service != nullptr && service->HasKey(key); });
        }
    }
    service->InitData(table);
    return *service;
}

// The document is read into a local table first, so on false a running service keeps its texts and
// language.
bool LocalizationManager::InitFromDocument(std::string_view document) {
    LocalizationConfig table;
    try {
        Engine::ReadJson(document, table);
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Ui, "the text table does not read: {}",
                           error.what());
        return false;
    }
    // A table whose texts were all lost on the way (missing or mistyped members) would leave
    // every screen showing keys: it does not read, so the shipped texts stay.
    const bool anyText =
        std::any_of(table.LocalizationConfigData.begin(), table.LocalizationConfigData.end(),
                    [](const LocalizationConfigData& row) { return !row.key.empty(); });
    if (!anyText) {
        Engine::LogWarning(Engine::LogChannel::Ui, "the text table holds no text");
        return false;
    }
    Init(table);
    return true;
}

LocalizationManager& LocalizationManager::Instance() {
    // Code that can run before Init, or after the component is gone, has to use TryInstance and
    // test for null.
    if (!service) throw std::logic_error("the localisation service is not started");
    return *service;
}

LocalizationManager* LocalizationManager::TryInstance() {
    return service;
}

void LocalizationManager::OnObjectDestroyed() {
    if (service == this) service = nullptr;
    Component::OnObjectDestroyed();
}

void LocalizationManager::InitData(const LocalizationConfig& table) {
    dicAllData.clear();
    languagesWithTexts.clear();
    // Forgets which missing keys were logged, so a key still missing from the new table is
    // reported once more.
    reported.clear();
    // Indexing alone creates the map, so each supported language has one even when the table has
    // no rows.
    for (const SupportedLanguage& language : SupportedLanguages) dicAllData[language.code];
    for (const LocalizationConfigData& row : table.LocalizationConfigData) {
        for (const SupportedLanguage& language : SupportedLanguages) {
            const std::string& text = Cell(row, language.column);
            // One filled cell is enough to make a language selectable.
            if (!text.empty()) languagesWithTexts.insert(language.code);
            // Empty cells are stored too, so HasKey gives the same answer in each supported
            // language. When two rows share a key, the later one wins.
            dicAllData[language.code][row.key] = text;
        }
    }
    // Has to come after the maps are filled, because SetCurrentLanguage asks HasTexts, which reads
    // them.
    SetCurrentLanguage(kEnglish);
    // A new table changes the texts even when the language stays.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->RefreshTexts();
}

// Null when the current language has no map. The pointer is good only until InitData clears the
// maps, so it is not to be kept.
const std::unordered_map<std::string, std::string>* LocalizationManager::Current() const {
    const auto found = dicAllData.find(currentLanguage);
    return found == dicAllData.end() ? nullptr : &found->second;
}

std::string LocalizationManager::GetString(std::string_view key) const {
    if (key.empty()) return {};
    if (const auto* texts = Current()) {
        const std::string name(key);
        // An empty cell is the language's text as it stands: some languages need none.
        if (const auto found = texts->find(name); found != texts->end()) return found->second;
    }
    // An unknown key shows itself in brackets, "<STRING_HP>" for example; there is no second look
    // in the English texts.
    return "<" + std::string(key) + ">";
}

bool LocalizationManager::HasTexts(int language) const {
    // English needs only its map, not a filled cell, so the return to English in InitData does not
    // depend on what the table holds. Other languages need at least one text.
    if (language == kEnglish) return dicAllData.contains(kEnglish);
    return languagesWithTexts.contains(language);
}

bool LocalizationManager::HasKey(std::string_view key) const {
    const auto* texts = Current();
    return texts && texts->contains(std::string(key));
}

std::string LocalizationManager::GetStringFormat(
    std::string_view key, std::initializer_list<Engine::FormatArg> args) const {
    std::string text = GetString(key);
    // Without arguments the text skips the formatter, so any braces in it are returned as written.
    if (args.size() == 0) return text;
    return Engine::FormatTextArgs(text, std::span(args.begin(), args.size()));
}

std::string LocalizationManager::GetStringFormat(std::string_view key,
                                                 const std::vector<std::string>& args) const {
    std::string text = GetString(key);
    if (args.empty()) return text;
    // Each string becomes one argument in order, the first one filling {0}.
    const std::vector<Engine::FormatArg> values(args.begin(), args.end());
    return Engine::FormatTextArgs(text, values);
}

std::string LocalizationManager::Translate(std::string_view key) {
    if (key.empty()) return {};
    if (HasKey(key)) return GetString(key);
    // emplace reports true only for a key not yet in the map, so a label that asks again on each
    // refresh logs its missing key once per table.
    if (reported.emplace(std::string(key), true).second) {
        Engine::LogWarning(Engine::LogChannel::Ui, "missing text key {}", key);
    }
    return GetString(key);
}

void LocalizationManager::SetCurrentLanguage(int language) {
    // Choosing the language already in use refreshes nothing and sends no signal.
    if (language == currentLanguage) return;
    // A refused language leaves the current one in place, and listeners are not told.
    if (!HasTexts(language)) {
        const SupportedLanguage* known = FindLanguage(language);
        Engine::LogDebug(Engine::LogChannel::Ui, "No language data found: {}",
                         known ? known->name : std::to_string(language));
        return;
    }
    // Set before the refresh and the signal, since both lead to lookups that must already read the
    // new language.
    currentLanguage = language;
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->RefreshTexts();
    OnLanguageChanged.Emit(language);
}

std::string LocalizationManager::GetLocalizeEquipmentStatByStatType(
    EquipmentStatType statType) const {
    switch (statType) {
        case EquipmentStatType::Attack:
            return GetString("STRING_ATK");
        case EquipmentStatType::Defense:
            return GetString("STRING_DEF");
        case EquipmentStatType::Critical:
            return GetString("STRING_CRIT");
        case EquipmentStatType::CriticalDamage:
            return GetString("STRING_CRIT_DAMAGE");
        case EquipmentStatType::Hp:
            return GetString("STRING_HP");
        // Only the five types above have a text; any other value throws, so callers filter the
        // type first.
        default:
            throw std::out_of_range("statType");
    }
}

// The result points into the SupportedLanguages table, so there is nothing to free; an unknown
// code gives null.
const SupportedLanguage* LocalizationManager::FindLanguage(int code) {
    const auto found = std::ranges::find(SupportedLanguages, code, &SupportedLanguage::code);
    return found == SupportedLanguages.end() ? nullptr : &*found;
}

std::string LocalizationManager::LanguageNameKey(const SupportedLanguage& language) {
    return "SYSTEM_LANGUAGE_" + Engine::ToUpperAscii(language.name);
}

// Usable without a service: it then gives the same bracketed key that GetString gives for an
// unknown one, and an empty text for an empty key.
std::string GetLocalizedString(std::string_view key) {
    if (const auto* texts = LocalizationManager::TryInstance()) return texts->GetString(key);
    return key.empty() ? std::string() : "<" + std::string(key) + ">";
}

void ApplyStoredLanguage() {
    auto* service = LocalizationManager::TryInstance();
    if (!service) return;
    // InitData returns to English, so the stored choice has to be applied again after each table
    // load. A stored language without texts is refused and the one in use stays.
    service->SetCurrentLanguage(GameServices::Profile().CurrentLanguage);
}

// ---- Composite texts ------------------------------------------------------------------------

std::string LocalizationUtilitites::Error() {
    // Looked up each time, so that it follows a change of language like every other text.
    return LocalizationManager::Instance().GetString("STRING_API_ERROR_403");
}

std::string LocalizationUtilitites::GetEnoughtText(const std::vector<Item>& items) {
    return LocalizationManager::Instance().GetStringFormat("STRING_ENOUNGH_ITEM_TO_TAKE_ACTION",
                                                           {GetItemText(items)});
}

std::string LocalizationUtilitites::GetEnoughtTextWithNumber(const std::vector<Item>& items) {
    return LocalizationManager::Instance().GetStringFormat("STRING_ENOUNGH_ITEM_TO_TAKE_ACTION",
                                                           {GetItemTextWithNumber(items)});
}

std::string LocalizationUtilitites::GetItemTextWithNumber(const std::vector<Item>& items) {
    return Join(items, ItemWithNumber);
}

std::string LocalizationUtilitites::GetItemText(const std::vector<Item>& items) {
    return Join(items, ItemName);
}

std::string LocalizationUtilitites::GetLevelText(int level) {
    return Engine::FormatText("{0} {1}", LocalizationManager::Instance().GetString("STRING_LV"),
                              level);
}

// Unlock texts name the stage to complete, which is the one before the locked stage. Without a
// config the number is just lowered by one: 1005 gives 1004, while 1001 gives 1000 and is raised
// to 1001, so the first stage names itself.
int LocalizationUtilitites::PreviousStageAtLeastFirst(int stage) {
    const ConfigAll* config = GameData::TryConfig();
    const int previous = config ? ConfigAllUtilitites::GetPreviousStage(*config, stage) : stage - 1;
    return std::max(previous, kFirstStage);
}

std::string LocalizationUtilitites::GetUnlockText(int stage) {
    // With p = 2015 the text receives 2015 / 1000 = 2 as the area and 2015 % 1000 = 15 as the
    // stage.
    const int p = PreviousStageAtLeastFirst(stage);
    return LocalizationManager::Instance().GetStringFormat(
        "STRING_UNLOCK_COMPLETED_STAGE",
        std::vector<std::string>{std::to_string(p / kStagesPerArea),
                                 std::to_string(p % kStagesPerArea)});
}

// Names the stage before the given one, not the stage itself: without a config, 1005 becomes p =
// 1004 and reads "1-4".
std::string LocalizationUtilitites::GetAreaStageText(int stage) {
    const int p = PreviousStageAtLeastFirst(stage);
    return std::to_string(p / kStagesPerArea) + "-" + std::to_string(p % kStagesPerArea);
}

}  // namespace Velkar
