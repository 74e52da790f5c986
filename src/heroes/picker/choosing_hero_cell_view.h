// One row of the hero picker: up to five small hero cards, recycled as the list scrolls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/component.h"

namespace Velkar {

struct InventoryCharacterCard;
class CharacterCardViewItem;

struct ChoosingHeroCellViewData {
    // At most five heroes, in display order.
    std::vector<Engine::Ref<InventoryCharacterCard>> data;
    bool isShowArtifact = false;
    std::function<void(Engine::Ref<InventoryCharacterCard>)> onClicked;
};

class ChoosingHeroCellView : public Engine::Component {
public:
    VELKAR_CLONE(ChoosingHeroCellView)
    static constexpr int kCardsPerRow = 5;

    // Fills a card per hero and hides the rest; every card starts unmarked and tappable.
    void Init(const ChoosingHeroCellViewData& value);
    // Marks (highlighted and greyed) or clears the card of hero `genId`; it stays tappable.
    void SetCheckedCharacterCardView(const std::string& genId, bool isChecked);
    // Whether the row shows hero `genId`.
    bool Holds(const std::string& genId) const;
    const std::vector<std::shared_ptr<CharacterCardViewItem>>& Cards() const {
        return characterCardViewItems;
    }

protected:
    void OnAwake() override;

private:
    ChoosingHeroCellViewData cellData;
    // The row's cards, in order, found under the row when it first runs.
    std::vector<std::shared_ptr<CharacterCardViewItem>> characterCardViewItems;
};

}  // namespace Velkar
