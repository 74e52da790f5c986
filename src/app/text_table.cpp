/*
 * Collects the UI texts by key from JSON and hands them out one at a time or as one document.
 * LoadFolder passes its files through LoadText into `texts`, while LoadLanguages fills
 * `otherLanguages`, one column per file name. LoadLocalization writes over `texts` in place, so it
 * belongs after LoadFolder, which would otherwise put the shipped words back. Translate and
 * ShippedDocument both read `texts` as it stands, with whatever a localisation document has
 * replaced. Broken shipped files throw, while a broken localisation document gives false.
 */
#include "app/text_table.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "engine/log/log.h"
#include "platform/storage/files.h"

namespace Velkar {

void TextTable::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that does not exist adds nothing and is no error.
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps the load order, and the file that a
    // conflict names, the same on each run.
    std::sort(files.begin(), files.end());
    // A key may stand in several files of the folder, but only with one text: otherwise one
    // screen would silently show another's words.
    std::unordered_map<std::string, std::pair<std::string, std::string>> givenBy;
    for (const auto& file : files) {
        const auto text = Platform::Files::ReadWhole(file);
        if (!text) throw std::runtime_error(file.string() + ": cannot be read");
        // LoadText goes first because it throws on broken JSON, a root that is no object or a
        // value that is no string; the second parse and the get_object and get_string calls below
        // rely on that.
        LoadText(*text, file.string());
        boost::json::value root = boost::json::parse(*text);
        for (const auto& [key, value] : root.get_object()) {
            const std::string english(value.get_string());
            // try_emplace keeps the first file's entry: with "Okay" for a key in a.json, b.json
            // may repeat "Okay", but "Fine" there throws and names a.json.
            const auto [at, added] =
                givenBy.try_emplace(std::string(key), file.filename().string(), english);
            if (!added && at->second.second != english) {
                throw std::runtime_error(file.string() + ": " + std::string(key) + " is also in " +
                                         at->second.first + " with another text");
            }
        }
    }
}

void TextTable::LoadLanguages(const std::filesystem::path& languages) {
    std::error_code error;
    if (!std::filesystem::is_directory(languages, error)) return;
    for (const auto& entry : std::filesystem::directory_iterator(languages, error)) {
        if (entry.path().extension() != ".json") continue;
        const auto text = Platform::Files::ReadWhole(entry.path());
        if (!text) throw std::runtime_error(entry.path().string() + ": cannot be read");
        boost::system::error_code broken;
        const boost::json::value root = boost::json::parse(*text, broken);
        if (broken || !root.is_object()) {
            throw std::runtime_error(entry.path().string() + ": must be an object of texts");
        }
        // The file's stem is the column, so french.json fills "french"; the column exists even
        // when the file holds no texts.
        auto& column = otherLanguages[entry.path().stem().string()];
        for (const auto& [key, value] : root.get_object()) {
            // Unlike in LoadText, a value that is no string is passed over, and its key then falls
            // back to English in ShippedDocument.
            if (value.is_string()) column[std::string(key)] = std::string(value.get_string());
        }
    }
}

std::string TextTable::ShippedDocument() const {
    boost::json::array rows;
    for (const auto& [key, english] : texts) {
        boost::json::object row{{"key", key}, {"english", english}};
        for (const auto& [column, byKey] : otherLanguages) {
            const auto found = byKey.find(key);
            // A text not yet translated shows in English rather than as a missing key.
            row[column] = found != byKey.end() ? found->second : english;
        }
        rows.push_back(std::move(row));
    }
    return boost::json::serialize(boost::json::object{{"LocalizationConfigData", std::move(rows)}});
}

void TextTable::LoadText(std::string_view json, const std::string& file) {
    boost::system::error_code error;
    const boost::json::value root = boost::json::parse(json, error);
    if (error) throw std::runtime_error(file + ": not valid JSON: " + error.message());
    if (!root.is_object()) throw std::runtime_error(file + ": must be an object of texts");
    // Values are stored as they are read, so a throw on a later key leaves the earlier ones in the
    // table.
    for (const auto& [key, value] : root.get_object()) {
        if (!value.is_string()) {
            throw std::runtime_error(file + ": " + std::string(key) + ": must be a text");
        }
        texts[std::string(key)] = std::string(value.get_string());
    }
}

// A bad document returns false before anything is stored. A row without a string key or a string
// in `language` is skipped, which leaves the text that was there.
bool TextTable::LoadLocalization(std::string_view json, std::string_view language) {
    boost::system::error_code error;
    const boost::json::value root = boost::json::parse(json, error);
    if (error || !root.is_object()) return false;
    const auto* rows = root.get_object().if_contains("LocalizationConfigData");
    if (!rows || !rows->is_array()) return false;
    for (const auto& row : rows->get_array()) {
        if (!row.is_object()) continue;
        const auto* key = row.get_object().if_contains("key");
        const auto* text = row.get_object().if_contains(language);
        if (!key || !key->is_string() || !text || !text->is_string()) continue;
        texts[std::string(key->get_string())] = std::string(text->get_string());
        reported.erase(std::string(key->get_string()));
    }
    return true;
}

// A stored text wins even when it is empty; an empty key without one gives an empty string and no
// warning.
std::string TextTable::Translate(std::string_view key) {
    if (const auto found = texts.find(key); found != texts.end()) return found->second;
    if (key.empty()) return {};
    // insert tells whether the key is new to the set, which limits the warning to a key's first
    // miss.
    if (reported.insert(std::string(key)).second) {
        Engine::LogWarning(Engine::LogChannel::Ui, "missing text key {}", key);
    }
    return "<" + std::string(key) + ">";
}

}  // namespace Velkar
