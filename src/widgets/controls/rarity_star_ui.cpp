#include "widgets/controls/rarity_star_ui.h"

#include "engine/scene/node.h"

namespace Velkar {

const std::map<std::string, Engine::Node*>& RarityStarUI::DictObj() {
    if (built) return dictObj;
    built = true;
    for (const auto& child : parrrentObj->Children()) {
        const std::string& name = child->Name();
        std::size_t start = 0;
        while (start <= name.size()) {
            const auto dash = name.find('-', start);
            const std::string part =
                name.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
            dictObj.emplace(part, child.get());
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
    for (const auto& [key, node] : DictObj()) node->SetActive(false);
    if (const auto found = dictObj.find(rarity); found != dictObj.end())
        found->second->SetActive(true);
}

}  // namespace Velkar
