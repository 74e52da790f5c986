// The two batch modes of the star-upgrade screen: the automatic mode proposes same-hero merges
// of 2- and 4-star heroes, the smart mode 3-star merges with two heroes of the base's race.
// Each keeps its proposals and the button that opens them in the proposal panel.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/values/ordered_map.h"
#include "heroes/ascend/star_upgrade_rules.h"

namespace Velkar {

namespace Engine {
class Button;
}
class PanelAuto;

class AutoAscendHandler {
public:
    AutoAscendHandler() = default;
    AutoAscendHandler(std::shared_ptr<Engine::Button> autoButton,
                      std::shared_ptr<PanelAuto> panelAuto);

    // Rebuilds the proposals from the listed heroes (no trial heroes, grid order); true when
    // there is at least one.
    bool CheckAutoAvailableCard(const CardList& inputListCard);
    // Shows the button exactly when there is a proposal.
    bool TryShowButton();
    void HideButton();
    void OnTapAutoStarUp();

    // "characterId-quantity" to the genIds of every proposed merge of that hero, each the base
    // followed by its materials.
    ProposalMap availableAutoCards;

private:
    std::shared_ptr<Engine::Button> autoButton;
    std::shared_ptr<PanelAuto> panelAuto;
};

class SmartAscendHandler {
public:
    static constexpr int kSmartStar = 3;
    static constexpr int kSmartMaterials = 2;

    SmartAscendHandler() = default;
    SmartAscendHandler(std::shared_ptr<Engine::Button> smartAscendButton,
                       std::shared_ptr<PanelAuto> panelAuto);

    void Check(const CardList& listCard);
    bool TryShowButton();
    void HideButton();
    void OnSmartAscendButtonClicked();

    // Hero id groups in order of first appearance, members in input order.
    static std::vector<CardList> GetDicCharacterIdCard(const CardList& cards);
    // The group's kind has reached its top star (three-star heroes of a kind whose top is 3).
    static bool IsHadCardReachMaxStar(const CardList& group);

    // "n-2" to base, material 1 and material 2, in order of creation.
    ProposalMap availableAutoCards;
    CardList listUsedCard;
    Engine::OrderedMap<int, CardList> dicStarCard;
    CardList allCards;

private:
    void Check3Star();
    // Two materials of the base's race for `base`, walking the ordered groups from the last.
    std::optional<std::vector<Engine::Ref<InventoryCharacterCard>>> FindFoods(
        const Engine::Ref<InventoryCharacterCard>& base, const std::vector<CardList>& groups,
        bool allowSameId) const;
    void AddAvailableAutoCards(const Engine::Ref<InventoryCharacterCard>& base,
                               const Engine::Ref<InventoryCharacterCard>& food1,
                               const Engine::Ref<InventoryCharacterCard>& food2);
    bool IsUsed(const InventoryCharacterCard& card) const;

    std::shared_ptr<Engine::Button> smartAscendButton;
    std::shared_ptr<PanelAuto> panelAuto;
    // The regular summon weight of every hero id, built once.
    std::optional<Engine::OrderedMap<std::string, float>> dicNormalDropRate;
};

}  // namespace Velkar
