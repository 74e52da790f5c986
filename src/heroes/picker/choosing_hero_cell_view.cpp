/*
 * Fills a row's cards from the heroes handed to Init and marks or clears one of them by genId.
 * Cards and heroes are paired by index, so both vectors must keep the same order.
 */
#include "heroes/picker/choosing_hero_cell_view.h"

#include "engine/scene/node.h"
#include "records/heroes/hero_save.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

void ChoosingHeroCellView::OnAwake() {
    // Cleared first, so that running this again from Init cannot list a card twice.
    characterCardViewItems.clear();
    for (int i = 0; i < kCardsPerRow; ++i) {
        const auto slot = GetNode()->Find("slot" + std::to_string(i));
        if (auto card = slot ? slot->GetInChildren<CharacterCardViewItem>(true) : nullptr)
            characterCardViewItems.push_back(std::move(card));
    }
}

void ChoosingHeroCellView::Init(const ChoosingHeroCellViewData& value) {
    if (characterCardViewItems.empty()) OnAwake();
    cellData = value;
    for (std::size_t i = 0; i < characterCardViewItems.size(); ++i) {
        CharacterCardViewItem& card = *characterCardViewItems[i];
        // Cards beyond the heroes given are hidden: with 3 heroes, cards 0 to 2 show and 3 and 4
        // go off.
        if (i >= cellData.data.size() || !cellData.data[i]) {
            card.GetNode()->SetActive(false);
            continue;
        }
        const auto& hero = cellData.data[i];
        card.GetNode()->SetActive(true);
        card.SetData(hero);
        card.SetArtifact(cellData.isShowArtifact && !hero->artifactId.empty());
        card.OnClicked = cellData.onClicked;
        // A recycled row may still carry the mark of the hero it showed before, so the mark is
        // reset on every fill.
        card.SetSelected(false);
        card.SetEnable(true, true);
    }
}

bool ChoosingHeroCellView::Holds(const std::string& genId) const {
    for (const auto& hero : cellData.data)
        if (hero && hero->genId == genId) return true;
    return false;
}

void ChoosingHeroCellView::SetCheckedCharacterCardView(const std::string& genId, bool isChecked) {
    for (std::size_t i = 0; i < cellData.data.size() && i < characterCardViewItems.size(); ++i) {
        if (!cellData.data[i] || cellData.data[i]->genId != genId) continue;
        characterCardViewItems[i]->SetSelected(isChecked);
        characterCardViewItems[i]->SetEnable(!isChecked, true);
        return;
    }
}

}  // namespace Velkar
