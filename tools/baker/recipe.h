#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Velkar::Baker {

// One line of a recipe file: a kind, a name and key=value settings.
//   icon CUR1 glyph=🔩 plate=none
struct RecipeLine {
    std::string kind;
    std::string name;
    std::vector<std::string> words;               // further bare words after the name
    std::map<std::string, std::string> settings;  // key=value pairs
    std::string file;
    int line = 0;

    // The setting, or `fallback` when the line has none.
    std::string Get(const std::string& key, const std::string& fallback = {}) const;
    float Number(const std::string& key, float fallback) const;
    // "file:line: " for messages.
    std::string Where() const;
};

// Reads every line of a recipe text; '#' starts a comment. Throws with the place on bad syntax.
std::vector<RecipeLine> ParseRecipes(const std::string& text, const std::string& file);
// Reads every *.txt below `folder`, in name order.
std::vector<RecipeLine> ReadRecipeFolder(const std::filesystem::path& folder);

}  // namespace Velkar::Baker
