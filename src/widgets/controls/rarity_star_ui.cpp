/*
 * Maps grade names to child nodes and shows the one asked for, hiding the others. Active goes
 * through DictObj, which rebuilds the map when the parent changes.
 */
#include "widgets/controls/rarity_star_ui.h"

#include "engine/scene/node.h"

namespace Velkar {

const std::map<std::string, std::weak_ptr<Engine::Node>>& RarityStarUI::DictObj() {
    const std::shared_ptr<Engine::Node> parent = parrrentObj.Ptr();
    // The expired check matters when the parent is null: a lost parent also locks to null and
    // would otherwise keep the old map.
    if (!builtFor.expired() && builtFor.lock() == parent) return dictObj;
    dictObj.clear();
    builtFor = parent;
    if (!parent) return dictObj;
    for (const auto& child : parent->Children()) {
        const std::string& name = child->Name();
        std::size_t start = 0;
        // "11-12" gives the keys "11" and "12", both for the same child.
        while (start <= name.size()) {
            const auto dash = name.find('-', start);
            const std::string part =
                name.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
            dictObj.emplace(part, child);
            if (dash == std::string::npos) break;
            start = dash + 1;
        }
    }
    return dictObj;
}

void RarityStarUI::Active(int star) {
    Active(std::to_string(star));
}

void RarityStarUI::Active(const std::string& rarity) {
    // All looks are hidden before one is shown, since a node can stand under several keys.
    for (const auto& [key, look] : DictObj())
        if (const auto node = look.lock()) node->SetActive(false);
    if (const auto found = dictObj.find(rarity); found != dictObj.end())
        if (const auto node = found->second.lock()) node->SetActive(true);
}

}  // namespace Velkar
