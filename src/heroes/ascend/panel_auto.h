// The proposal panel of the automatic and smart modes: one row per proposed merge with its
// base, materials and result, each with a toggle; OK merges the ticked rows in one request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "heroes/ascend/star_upgrade_rules.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

class StarUpgradeScene;

// One proposed merge: the base first, then its materials.
struct AutoStarUpModel {
    std::vector<std::string> cards;
    bool isSelected = true;
};

class AutoStarUpItem : public Engine::Component {
public:
    VELKAR_CLONE(AutoStarUpItem)
    void SetData(std::shared_ptr<AutoStarUpModel> model);
    const std::shared_ptr<AutoStarUpModel>& Model() const { return model; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(CharacterCardViewItem, mainCard);
    VELKAR_BIND(CharacterCardViewItem, requiredCard1);
    VELKAR_BIND(CharacterCardViewItem, requiredCard2);
    VELKAR_BIND(CharacterCardViewItem, resultCard);
    VELKAR_BIND(Engine::Toggle, toggle);
    std::shared_ptr<AutoStarUpModel> model;
};

class PanelAuto : public Engine::Component {
public:
    VELKAR_CLONE(PanelAuto)

    // Cuts every key's genIds into merges of (the number after its '-') + 1; a rest is dropped.
    static std::vector<AutoStarUpModel> RowsOf(const ProposalMap& availableAutoCards);

    void Show(const ProposalMap& availableAutoCards, bool isSmart);
    void Hide();
    bool IsShown() const;
    // Merges the ticked rows after the formation (and, automatic only, totem) warning.
    Engine::Task<> OnOkButtonClicked();

    StarUpgradeScene* starUpgradeScene = nullptr;
    std::vector<std::shared_ptr<AutoStarUpModel>> scrollerData;
    bool isSmart = false;

protected:
    void OnAwake() override;

private:
    // The list's frame at its tallest and the margin around the view inside it.
    static constexpr float kMostListHeight = 904;
    static constexpr float kListMargin = 24;

    VELKAR_BIND(Engine::Node, autoGroup);
    VELKAR_BIND(Engine::Node, smartGroup);
    VELKAR_BIND(Engine::Node, scroller);
    VELKAR_BIND(Engine::Node, listFrame);
    VELKAR_BIND(Engine::ScrollView, listView);
    VELKAR_BIND(AutoStarUpItem, rowTemplate);
    VELKAR_BIND(Engine::Button, okButton);
    VELKAR_BIND(Engine::Button, closeButton);
    std::vector<std::shared_ptr<AutoStarUpItem>> rows;
};

}  // namespace Velkar
