// The artifact upgrade screen "s_artifactUpgrade": the artifact with the heroes it blesses, the
// slots it has and the slots to come; the next level's stars, slots, stats and skill with its
// two costs; and, after a level-up, a panel of the old level beside the new.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"

namespace Velkar {

class CharacterCardViewItem;
class EquipmentStarsView;
class EquipmentStatView;
class PriceItem;
struct ArtifactModel;

namespace Artifact {

class ArtifactCardView;

// One slot of the upgrade screen, in one of three looks: locked, empty with a plus sign, or
// holding a hero's card. It keeps the last model it was given and passes taps to that model's
// action.
class ArtifactUpgradeSlotView : public Engine::Component {
public:
    VELKAR_CLONE(ArtifactUpgradeSlotView)
    struct Model {
        // When true, ShowSlotView leaves genIdCharacter empty, so the lock and a hero's card are
        // not shown together.
        bool isLock = false;
        // Key of the hero's card in the inventory; empty when the slot holds nobody.
        std::string genIdCharacter;
        // Set by the scene to fit the slot's state; may be empty, in which case a tap is ignored.
        std::function<void()> OnClickSlot;
    };
    void SetDataView(Model model);
    const Model& Current() const { return model; }

protected:
    void OnAwake() override;

private:
    Model model;
    VELKAR_BIND(Engine::Node, plusObject);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(CharacterCardViewItem, cardViewItem);
    VELKAR_BIND(Engine::Button, slotButton);
};

// The controller of the upgrade screen. Its tasks wait on popups and server answers, and state
// that must outlast such a wait is copied into locals, because a refresh replaces the members
// below.
class ArtifactUpgradeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_artifactUpgrade";
    static constexpr std::string_view FRAGMENT = "FRAGMENT";

    class ArtifactUpgradeSceneData : public Data {
    public:
        // Required: OnActive throws when it is null. It serves to find the saved record by id, and
        // its other fields are not read by the scene.
        Engine::Ref<ArtifactModel> artifact;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // Rereads the save and redraws. It needs a successful OnActive first, as it relies on
    // sceneData.
    void RefreshScene();

    // The level that opens slot `index` (1-based): the first level row with at least that many
    // slots, 0 when none has.
    static int RequiredLevelForSlot(int index);
    const std::vector<std::shared_ptr<ArtifactUpgradeSlotView>>& Slots() const { return slots; }
    // True while the level-up panel is open, which is also the state OnClickEnhance waits on.
    bool SuccessShown() const;

protected:
    void OnAwake() override;

private:
    void SetSceneData();
    void SetSceneView();
    void ShowSlotView();
    void ShowUpgradeStats();
    // Fills `list` with a row per stat of level + 1, beside its value at `level`. The preview and
    // the success panel each pass their own pool, so the rows of one are not reused under the
    // other's list.
    void ShowStatRows(Engine::Node& list, std::vector<std::shared_ptr<EquipmentStatView>>& pool,
                      int level);
    void ShowSuccess(const ArtifactModel& before);
    Engine::Task<> OnClickEnhance();
    void OnClickDeactive();
    void OnClickLockedSlot(int index);
    Engine::Task<> OnClickEmptySlot();
    Engine::Task<> OnClickHeroSlot(std::string genId);

    std::shared_ptr<ArtifactUpgradeSceneData> sceneData;
    // The save's record as of the last refresh, not necessarily the object the opener passed in.
    Engine::Ref<ArtifactModel> artifact;
    // Cost of going from the current level to the next. The screen has two price widgets, and an
    // entry beyond the second is neither shown nor checked.
    std::vector<Item> levelUpCost;
    std::vector<std::shared_ptr<ArtifactUpgradeSlotView>> slots;
    std::vector<std::shared_ptr<EquipmentStatView>> previewStats;
    std::vector<std::shared_ptr<EquipmentStatView>> successStats;

    VELKAR_BIND(Engine::UiImage, artifactPicture);
    VELKAR_BIND(Engine::Node, artifactUpgradeSlots);
    VELKAR_BIND(Engine::Label, artifactNameText);
    VELKAR_BIND(Engine::Node, enhanceView);
    VELKAR_BIND(EquipmentStarsView, currentLevelStarView);
    VELKAR_BIND(EquipmentStarsView, newLevelStarView);
    VELKAR_BIND(Engine::Label, currentSlotsText);
    VELKAR_BIND(Engine::Label, newSlotsText);
    VELKAR_BIND(Engine::Node, statViews);
    VELKAR_BIND(EquipmentStatView, statTemplate);
    VELKAR_BIND(Engine::Label, unlockedAtText);
    VELKAR_BIND(Engine::Label, skillText);
    VELKAR_BIND(Engine::Node, maxView);
    VELKAR_BIND(PriceItem, priceItem1);
    VELKAR_BIND(PriceItem, priceItem2);
    VELKAR_BIND(Engine::Node, buttonGroup);
    VELKAR_BIND(Engine::Node, enhanceButtonReddot);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, enhanceButton);
    VELKAR_BIND(Engine::Button, deactiveButton);
    VELKAR_BIND(Engine::Node, popupArtifactEnhance);
    VELKAR_BIND(Engine::Button, shieldButton);
    VELKAR_BIND(ArtifactCardView, artifactView1);
    VELKAR_BIND(ArtifactCardView, artifactView2);
    VELKAR_BIND(Engine::Label, successCurrentSlotsText);
    VELKAR_BIND(Engine::Label, successNewSlotsText);
    VELKAR_BIND(Engine::Node, successStatViews);
};

}  // namespace Artifact

}  // namespace Velkar
