#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/baker/recipe.h"

namespace Velkar::Baker {

struct BakeOptions {
    std::filesystem::path out;  // the content folder the sandbox serves
    bool sheet = true;          // also draw contact_sheet.png of every picture
    int jobs = 3;               // threads that draw and synthesise
};

struct BakeReport {
    int baked = 0;  // outputs made now
    int kept = 0;   // outputs that were current already
    std::vector<std::string> bundles;
};

// Turns recipe lines into pictures and sounds, packs the downloadable ones into bundles named by
// their content hash and writes the manifest. Unchanged outputs are kept. Throws with the recipe's
// place on a bad line.
//
// Layout of `out`:
//   bundles/ResourceManifest.txt    the manifest the client downloads first
//   bundles/<bundle name>           one zip per bundle; entries are "<resource id>.<ext>"; the
//                                   manifest gives its SHA-256, under which the client caches it
//   builtin/<folder>/<name>.<ext>   what ships inside the client
//   contact_sheet.png               every picture at a glance
BakeReport Bake(const std::vector<RecipeLine>& recipes, const BakeOptions& options);

// Lower-case hex SHA-256 of the bytes.
std::string HashHex(const void* data, std::size_t size);

}  // namespace Velkar::Baker
