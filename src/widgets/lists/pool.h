// A small pool of rows cloned from one template: free rows are the inactive ones, and rows are
// never destroyed, only hidden.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Velkar {

class InventoryItem;

// Marks a row that a pool manages.
class PoolObject : public Engine::Component {
public:
    VELKAR_CLONE(PoolObject)
};

// Rows with the component T, cloned from `templateObject` under `parent`.
template <class T>
class Pool {
public:
    std::shared_ptr<Engine::Node> templateObject;
    std::shared_ptr<Engine::Node> parent;

    void Init() {
        listSelf.clear();
        list.clear();
        if (templateObject) templateObject->SetActive(false);
    }

    // The first hidden row, or a new one (`isNew`); left inactive for the caller to show.
    std::shared_ptr<T> GetFreeUnit(bool& isNew) {
        isNew = false;
        for (std::size_t i = 0; i < listSelf.size(); ++i) {
            if (!listSelf[i]->GetNode()->ActiveSelf()) return list[i];
        }
        isNew = true;
        return list[static_cast<std::size_t>(Spawn())];
    }

    // Clones a row; consumable rows go before the first equipment row. Answers its index.
    int Spawn() {
        const bool wasActive = templateObject->ActiveSelf();
        templateObject->SetActive(false);
        auto clone = Engine::Instantiate(templateObject, parent);
        templateObject->SetActive(wasActive);
        clone->SetActive(false);
        if (clone->Name().starts_with(kConsumable)) {
            int position = 0;
            const auto& children = parent->Children();
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (children[i]->Name().starts_with(kEquipment)) {
                    position = static_cast<int>(i);
                    break;
                }
            }
            clone->SetSiblingIndex(position);
        }
        listSelf.push_back(clone->template Get<PoolObject>());
        list.push_back(clone->template Get<T>());
        return static_cast<int>(list.size()) - 1;
    }

    void FreeAll() {
        for (const auto& row : listSelf) row->GetNode()->SetActive(false);
    }

    const std::vector<std::shared_ptr<T>>& List() const { return list; }

private:
    static constexpr std::string_view kConsumable = "Consumable";
    static constexpr std::string_view kEquipment = "Equipment";
    std::vector<std::shared_ptr<PoolObject>> listSelf;
    std::vector<std::shared_ptr<T>> list;
};

using PoolInventoryItem = Pool<InventoryItem>;

}  // namespace Velkar
