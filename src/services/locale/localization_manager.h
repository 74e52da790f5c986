// The texts of every supported language and the lookups in the language the player chose.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/component.h"
#include "engine/text/format.h"

namespace Velkar {

struct LocalizationConfig;
struct LocalizationConfigData;
struct Item;
enum class EquipmentStatType;

// One language the client can show: its name, the platform's number for it (what the device
// settings store) and its column in the text table.
struct SupportedLanguage {
    std::string_view name;
    int code = 0;
    std::string_view column;
};

// Whole-run service on its own persistent object. Every text the player reads is a key looked
// up here at display time; the table it holds is the shipped one until the start screen has
// downloaded the server's, which then replaces it entirely.
class LocalizationManager : public Engine::Component {
public:
    static constexpr std::string_view KEY_HERO_HAS_LOCKED = "STRING_HERO_MANUAL_LOCKED";
    static constexpr int kEnglish = 10;
    static constexpr int kThai = 36;
    static constexpr int kKorean = 23;
    static constexpr std::array<SupportedLanguage, 14> SupportedLanguages{{
        {"English", 10, "english"},
        {"Vietnamese", 39, "vietnamese"},
        {"French", 14, "french"},
        {"Portuguese", 28, "portuguese"},
        {"Spanish", 34, "spanish"},
        {"Thai", 36, "thai"},
        {"German", 15, "german"},
        {"Japanese", 22, "japanese"},
        {"ChineseSimplified", 40, "simplifiedchinese"},
        {"ChineseTraditional", 41, "traditionalchinese"},
        {"Korean", 23, "korean"},
        {"Indonesian", 20, "indonesian"},
        {"Russian", 30, "russian"},
        {"Turkish", 37, "turkey"},
    }};

    // Creates the service on the persistent scene when there is none, then rebuilds its texts
    // from `table`. The UI's labels translate through it from then on.
    static LocalizationManager& Init(const LocalizationConfig& table);
    // The same from a text-table document; false (and nothing changes) when it does not read.
    static bool InitFromDocument(std::string_view document);
    static LocalizationManager& Instance();
    static LocalizationManager* TryInstance();

    // Empties the texts, files every row under each language and makes English current.
    void InitData(const LocalizationConfig& table);

    // Empty key: empty text; a key of the current language: its text, or the English one where
    // the language leaves the cell empty; otherwise "<key>".
    std::string GetString(std::string_view key) const;
    // GetString, then the composite format with the values (none: the text unchanged).
    std::string GetStringFormat(std::string_view key,
                                std::initializer_list<Engine::FormatArg> args) const;
    std::string GetStringFormat(std::string_view key, const std::vector<std::string>& args) const;
    bool HasKey(std::string_view key) const;
    // What the UI shows for a key: its text, or "<" + key + ">" (reported once) when missing.
    std::string Translate(std::string_view key);

    int CurrentLanguage() const { return currentLanguage; }
    // Whether the table holds at least one text in the language (English always counts), so
    // that choosing it shows something of its own.
    bool HasTexts(int language) const;
    // The same language does nothing; one without texts is reported and changes nothing;
    // otherwise it becomes current, the labels on screen follow and OnLanguageChanged fires.
    void SetCurrentLanguage(int language);
    Engine::Signal<int> OnLanguageChanged;

    // The stat's short name ("STRING_ATK" ...); throws std::out_of_range for AttackRate.
    std::string GetLocalizeEquipmentStatByStatType(EquipmentStatType statType) const;

    static const SupportedLanguage* FindLanguage(int code);
    // "SYSTEM_LANGUAGE_" and the upper-case name: the chooser's label of a language.
    static std::string LanguageNameKey(const SupportedLanguage& language);

protected:
    void OnObjectDestroyed() override;

private:
    const std::unordered_map<std::string, std::string>* Current() const;

    std::map<int, std::unordered_map<std::string, std::string>> dicAllData;
    // The languages of which the table has at least one non-empty text.
    std::set<int> languagesWithTexts;
    // Before the first build no supported language is current.
    int currentLanguage = -1;
    std::unordered_map<std::string, bool> reported;
};

// GetString of the running service: "<key>" for a key the table lacks (or with no service).
std::string GetLocalizedString(std::string_view key);

// Makes the language of the device settings current (nothing before they are loaded).
void ApplyStoredLanguage();

// The composite texts that many screens build: item lists, levels, stages (the faction names
// are core's, beside the other people texts).
namespace LocalizationUtilitites {
// The access-denied text in the current language.
std::string Error();
std::string GetEnoughtText(const std::vector<Item>& items);
std::string GetEnoughtTextWithNumber(const std::vector<Item>& items);
std::string GetItemTextWithNumber(const std::vector<Item>& items);
std::string GetItemText(const std::vector<Item>& items);
std::string GetLevelText(int level);
// The stage that must be completed before `stage`: "STRING_UNLOCK_COMPLETED_STAGE" with it.
std::string GetUnlockText(int stage);
std::string GetAreaStageText(int stage);
// The stage before `stage` in the world-map order, at least 1001.
int PreviousStageAtLeastFirst(int stage);
}  // namespace LocalizationUtilitites

}  // namespace Velkar
