/*
 * Shows proposed merges as rows that can be ticked off and passes the ticked ones to the
 * star-upgrade scene as one batch. Show stores the mode and builds one shared model per row; the
 * row's toggle writes isSelected into that model, and OnOkButtonClicked reads it from
 * scrollerData. Show must therefore run before OK can have anything to merge.
 */
#include "heroes/ascend/panel_auto.h"

#include "engine/scene/node.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/ascend/star_upgrade_scene.h"
#include "records/heroes/hero_save.h"
#include "screens/sound/sound_manager.h"
#include "services/roster/owned_heroes.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {

void AutoStarUpItem::OnAwake() {
    // The callback looks up the model at the time of the tap, so it follows whichever model
    // SetData stored last and does nothing before the first.
    toggle->onValueChanged = [this](bool on) {
        if (model) model->isSelected = on;
    };
    // The row's cards only show the merge; its toggle is what takes the row or leaves it.
    for (CharacterCardViewItem* card : {&*mainCard, &*requiredCard1, &*requiredCard2, &*resultCard})
        card->SetButtonInteractable(false);
}

void AutoStarUpItem::SetData(std::shared_ptr<AutoStarUpModel> shown) {
    model = std::move(shown);
    // Set without notifying, since the state comes from the model and need not be written back to
    // it.
    toggle->SetIsOnWithoutNotify(model->isSelected);
    const auto base = model->cards.empty() ? nullptr : OwnedHeroes::Find(model->cards.front());
    if (base) mainCard->SetData(base);
    CharacterCardViewItem* required[] = {&*requiredCard1, &*requiredCard2};
    for (size_t i = 0; i < std::size(required); ++i) {
        // Index 0 is the base, so materials start at 1. With two ids, the first view shows
        // cards[1] and the second finds none, which hides its parent.
        const size_t at = i + 1;
        const auto food = at < model->cards.size() ? OwnedHeroes::Find(model->cards[at]) : nullptr;
        // The place of a missing material closes up.
        required[i]->GetNode()->Parent()->SetActive(static_cast<bool>(food));
        if (food) required[i]->SetData(food);
    }
    // The result is only a preview: the base's id and level with one more star, such as 4 for a
    // 3-star base.
    if (base) resultCard->SetView(base->characterId, base->star + 1, base->level, true);
}

// Every row starts ticked through the model's default. A key ending in "-2" with seven genIds
// gives two rows of three, and the seventh id is left out.
std::vector<AutoStarUpModel> PanelAuto::RowsOf(const ProposalMap& availableAutoCards) {
    std::vector<AutoStarUpModel> models;
    for (auto& cards : StarUpgradeRules::ProposalRows(availableAutoCards))
        models.push_back({.cards = std::move(cards)});
    return models;
}

void PanelAuto::OnAwake() {
    okButton->onClick = Call(&PanelAuto::OnOkButtonClicked);
    closeButton->onClick = [this] { Hide(); };
    // The template only serves as the pattern for rows, so it is hidden itself.
    rowTemplate->GetNode()->SetActive(false);
}

void PanelAuto::Show(const ProposalMap& availableAutoCards, bool smart) {
    isSmart = smart;
    autoGroup->SetActive(!isSmart);
    smartGroup->SetActive(isSmart);
    scrollerData.clear();
    for (auto& model : RowsOf(availableAutoCards))
        scrollerData.push_back(std::make_shared<AutoStarUpModel>(std::move(model)));
    GetNode()->SetActive(true);
    ContainerUtilities::UpdateContainer<AutoStarUpItem, std::shared_ptr<AutoStarUpModel>>(
        rows, rowTemplate.Ptr(), *scroller, scrollerData,
        [](AutoStarUpItem& row, const std::shared_ptr<AutoStarUpModel>& model) {
            row.SetData(model);
        });
    // Comes after the rows are filled, because the frame's height depends on their content.
    ScrollRectUtil::FitFrameToContent(*listView, *listFrame, kMostListHeight, kListMargin);
}

void PanelAuto::Hide() {
    GetNode()->SetActive(false);
}

bool PanelAuto::IsShown() const {
    return GetNode()->ActiveSelf();
}

Engine::Task<> PanelAuto::OnOkButtonClicked() {
    // The confirming tap also looks, a little later, for a booster offer the merge brought.
    if (starUpgradeScene)
        (void)starUpgradeScene->StartRoutine(starUpgradeScene->ShowBosterLevelupBundle());
    // The ids are copied before the question is awaited, so the batch is what was ticked at the
    // moment of the tap.
    std::vector<MergeGroup> groups;
    for (const auto& model : scrollerData) {
        if (model->isSelected) groups.push_back(model->cards);
    }
    bool inTotem = false;
    bool inFormation = false;
    for (const auto& group : groups) {
        // Totem membership counts in automatic mode only. If both apply, the formation text is
        // shown, unlike in StartAscension, where the totem text wins.
        if (!isSmart) inTotem = inTotem || StarUpgradeMerge::CheckInTotem(group);
        inFormation = inFormation || StarUpgradeMerge::CheckInFormation(group);
    }
    if (inTotem || inFormation) {
        const int answer = co_await OverlayPopup::Instance().Show(
            "STRING_NOTICE",
            inFormation ? "STRING_SELECTED_HERO_IN_FORMATION" : "STRING_SELECTED_HERO_IN_TOTEM",
            "STRING_OK", "STRING_CANCEL", true);
        // Cancelled: the panel stays with its rows and toggles as they were.
        if (answer == WarningPanel::kCancelled) co_return;
    }
    SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
    Hide();
    // With no row ticked, OK just closes the panel.
    if (!groups.empty() && starUpgradeScene) co_await starUpgradeScene->StartAutoAscend(groups);
}

}  // namespace Velkar
