/*
 * Parses line-based recipe text into records that remember where they came from. The folder reader
 * sorts the files, passes each text through the parser and joins the results, so the order of
 * records depends on paths and line numbers alone. The accessors look settings up later, and a bad
 * number is reported only when it is asked for.
 */
#include "tools/baker/recipe.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Velkar::Baker {

std::string RecipeLine::Get(const std::string& key, const std::string& fallback) const {
    const auto found = settings.find(key);
    // A setting written as "key=" is present, so it yields an empty string and not the fallback.
    return found == settings.end() ? fallback : found->second;
}

float RecipeLine::Number(const std::string& key, float fallback) const {
    const auto found = settings.find(key);
    if (found == settings.end()) return fallback;
    try {
        std::size_t used = 0;
        const float value = std::stof(found->second, &used);
        // The whole value must be consumed: "12px" stops after two of four characters and falls
        // through to the error. Exceptions from stof end there too, so both cases report the
        // place.
        if (used == found->second.size()) return value;
    } catch (const std::exception&) {
    }
    throw std::runtime_error(Where() + key + " wants a number, not \"" + found->second + "\"");
}

std::string RecipeLine::Where() const {
    return file + ":" + std::to_string(line) + ": ";
}

std::vector<RecipeLine> ParseRecipes(const std::string& text, const std::string& file) {
    std::vector<RecipeLine> lines;
    std::istringstream stream(text);
    std::string raw;
    int number = 0;
    while (std::getline(stream, raw)) {
        // Counts blank and comment lines as well, so that messages give the line's real position
        // in the text.
        ++number;
        // "# text" is a comment; "#a0c4ff" is a colour.
        for (std::size_t at = raw.find('#'); at != std::string::npos; at = raw.find('#', at + 1)) {
            // In "rim=#ffe7a0 # gold" the first '#' follows '=' and is kept; the second has space
            // on both sides and cuts the rest.
            const bool starts = at == 0 || std::isspace(static_cast<unsigned char>(raw[at - 1]));
            const bool spaced =
                at + 1 == raw.size() || std::isspace(static_cast<unsigned char>(raw[at + 1]));
            if (starts && spaced) {
                raw.erase(at);
                break;
            }
        }
        std::istringstream words(raw);
        std::string word;
        RecipeLine line{.file = file, .line = number};
        while (words >> word) {
            // The first word is the kind whatever it looks like. After it, settings may stand
            // anywhere among the bare words, the first of which is the name.
            if (line.kind.empty()) {
                line.kind = word;
            } else if (const auto eq = word.find('='); eq != std::string::npos) {
                if (eq == 0)
                    throw std::runtime_error(line.Where() + "a setting needs a name: " + word);
                // Splits at the first '=', so "a=b=c" stores "b=c" under "a". A repeated key
                // overwrites the earlier value.
                line.settings[word.substr(0, eq)] = word.substr(eq + 1);
            } else if (line.name.empty()) {
                line.name = word;
            } else {
                line.words.push_back(word);
            }
        }
        if (line.kind.empty()) continue;
        if (line.name.empty()) throw std::runtime_error(line.Where() + line.kind + " needs a name");
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<RecipeLine> ReadRecipeFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the result repeatable.
    std::sort(files.begin(), files.end());
    std::vector<RecipeLine> all;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        auto lines = ParseRecipes(text.str(), std::filesystem::relative(path, folder).string());
        all.insert(all.end(), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    }
    return all;
}

}  // namespace Velkar::Baker
