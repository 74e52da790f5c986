/*
 * Fills the shared artifact widgets from an artifact id and level, or from an artifact record. The
 * card view remembers the id and level it last showed, and a later tap uses them to open a popup
 * or tooltip according to the flags set on the card. The attribute and power views keep no
 * artifact: each call works out its texts from the config helpers and overwrites what was shown
 * before. Their read-back methods report what is active on screen.
 */
#include "equipment/artifacts/artifact_views.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "equipment/artifacts/artifact_info_scene.h"
#include "equipment/screens/gear_lines.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/signature_artifact_config.h"
#include "screens/common/label_text.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace Artifact {

void ArtifactCardView::OnAwake() {
    button->onClick = [this] { OnClickArtifact(); };
}

// Each branch does nothing visible when the controller it needs is absent, so a tap can come while
// the screens or tooltips are not up.
void ArtifactCardView::OnClickArtifact() {
    SceneManager* screens = SceneManager::TryInstance();
    if (isShowPopupInfo) {
        auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
        const auto& owned = GameData::Save().artifacts;
        // The card knows only the kind of artifact, so the save is searched for the first record
        // of that kind. If the player owns none, no popup opens.
        for (auto it = owned.begin(); it != owned.end(); ++it)
            if (it->second && it->second->artifactId == artifactId) {
                open->artifact = it->second;
                break;
            }
        if (!open->artifact || !screens) return;
        open->view = ArtifactInfoScene::ArtifactInfoView::InventorySceneView;
        (void)screens->PopupAndClose(std::string(ArtifactInfoScene::kScene), open);
    } else if (isShowArtifactToolTip) {
        if (auto* tooltip = ToolTipController::TryInstance())
            tooltip->ShowToolTipArtifact(artifactId, level);
    } else if (isShowPopupDetail) {
        if (!screens) return;
        auto open = std::make_shared<ArtifactInfoScene::ArtifactInfoSceneData>();
        // A fresh record stands in for an owned one, so the popup can describe the artifact
        // without touching the save.
        open->artifact = Engine::MakeRef<ArtifactModel>();
        open->artifact->artifactId = artifactId;
        open->artifact->level = 0;
        open->view = ArtifactInfoScene::ArtifactInfoView::Other;
        (void)screens->PopupAndClose(std::string(ArtifactInfoScene::kScene), open);
    } else {
        LogDebug(Engine::LogChannel::Ui, "an artifact cell without a tap action was tapped");
    }
}

void ArtifactCardView::SetDataView(const std::string& id, int newLevel) {
    GetNode()->SetActive(true);
    // The flags are read here, so they must be set before this call; one set later changes what a
    // tap does but not whether the button is visible. ChangeArtifactOwnedView sets its flag in
    // OnAwake for that reason.
    button->GetNode()->SetActive(isShowPopupInfo || isShowArtifactToolTip || isShowPopupDetail);
    artifactId = id;
    level = newLevel;
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*iconImage, icons ? icons->GetItemIcon(id) : nullptr);
    if (level == 0) {
        starsView->GetNode()->SetActive(false);
    } else {
        // Five stars whatever the artifact's top level.
        starsView->ShowStars(kStars, level);
    }
}

void ArtifactInfoAttributesView::ShowArtifactAttributes(const ArtifactModel& artifact) {
    // All lines are hidden first, as an earlier artifact may have filled more of them than this
    // one will.
    for (const auto& line : statList->Children()) line->SetActive(false);
    const auto stats =
        ArtifactEquipmentUtils::GetArtifactStatsAtLevel(artifact.artifactId, artifact.level);
    const auto& lines = statList->Children();
    // The lines come from the layout and none are created, so the shorter of the two lists sets
    // the limit: five stats on four lines show the first four.
    for (std::size_t i = 0; i < stats.size() && i < lines.size(); ++i) {
        lines[i]->SetActive(true);
        if (auto label = lines[i]->Get<Engine::Label>())
            label->SetText(ScreenTexts::WithColon(
                               EquipmentUtils::GetLocalizeStatType(stats[i].Type).value_or("")) +
                           " " + CalculatorCombatPower::ToStringPercent(stats[i]));
    }
}

// Returns the visible texts in display order. Hidden lines are skipped because they can still hold
// the text of an earlier artifact.
std::vector<std::string> ArtifactInfoAttributesView::Lines() const {
    std::vector<std::string> texts;
    for (const auto& line : statList->Children())
        if (line->ActiveSelf())
            if (auto label = line->Get<Engine::Label>()) texts.push_back(label->Text());
    return texts;
}

void ArtifactInfoPowersView::ShowArtifactPowers(const ArtifactModel& artifact) {
    struct Entry {
        std::string text;
        bool active;
    };
    std::vector<Entry> entries;
    const auto* row = GameData::Config().ArtifactConfigRef.Find(artifact.artifactId);
    // An artifact without a config row leaves the entries empty, so no skill is listed.
    if (row && *row) {
        // Position i holds the level that unlocks skill i, and reaching it exactly is enough. With
        // unlock levels 1, 3, 5 and an artifact at level 3, the first two skills are active and
        // the third is not.
        const auto& unlocks = (*row)->levelUnlockSkill;
        for (std::size_t i = 0; i < unlocks.size(); ++i)
            entries.push_back({ArtifactEquipmentUtils::GetArtifactPassiveSkill(artifact.artifactId,
                                                                               static_cast<int>(i)),
                               artifact.level >= unlocks[i]});
    }
    ContainerUtilities::UpdateContainer<SkillUnlockView, Entry>(
        skillUnlockViews, skillUnlockView.Ptr(), *skillList, entries,
        [](SkillUnlockView& view, const Entry& entry) { view.InitView(entry.text, entry.active); });
}

int ArtifactInfoPowersView::ShownCount() const {
    int count = 0;
    // Counts active nodes and not the size of the vector, so a view that is kept but hidden does
    // not add to the result.
    for (const auto& view : skillUnlockViews) count += view->GetNode()->ActiveSelf() ? 1 : 0;
    return count;
}

}  // namespace Artifact

}  // namespace Velkar
