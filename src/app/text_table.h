// The English texts shipped with the client, by key, as the UI shows them.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Velkar {

// Reads every assets/text/*.json (an object of key to text). A key that no file has reads as
// "<KEY>" and is reported once as a warning, which the gallery counts as a fault. The other
// languages the client ships are assets/languages/<column>.json (the column of the text table,
// "french" ...), each an object of key to text.
class TextTable {
public:
    // Throws std::runtime_error naming the file and place of a broken text file, or the key
    // that two files of the folder give different texts.
    void LoadFolder(const std::filesystem::path& folder);
    // Every <column>.json of the folder; throws like LoadFolder.
    void LoadLanguages(const std::filesystem::path& folder);
    void LoadText(std::string_view json, const std::string& file);
    // The server's localisation document, {"LocalizationConfigData": [{"key", "english", ...}]}:
    // its texts in `language` go over the shipped ones. False when the document does not read.
    bool LoadLocalization(std::string_view json, std::string_view language = "english");

    std::string Translate(std::string_view key);
    // The shipped texts as a text-table document: one row per English key, with the texts of
    // every shipped language in their columns.
    std::string ShippedDocument() const;
    bool Has(std::string_view key) const { return texts.contains(std::string(key)); }
    std::size_t Size() const { return texts.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts;
    // Column name to key to text, for the languages beside English.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> otherLanguages;
    std::set<std::string, std::less<>> reported;
};

}  // namespace Velkar
