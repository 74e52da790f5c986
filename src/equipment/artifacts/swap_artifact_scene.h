// The swap popup "s_swapArtifact" lists the heroes a full artifact blesses; the one chosen gives
// its place to the hero the choice popup was opened for. The confirmation popup
// "s_popupConfirmSwapArtifact" asks whether a hero that has an artifact should move to another.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "services/gear/gear_scenes.h"

namespace Velkar {

class CharacterCardViewItem;
struct ArtifactModel;
struct InventoryCharacterCard;

namespace Artifact {

class ArtifactCardView;

// One hero row of the swap popup. The scene sets changeAction, then calls SetDataView; the row
// itself knows nothing of the swap and only reports which hero was clicked.
class SwapArtifactItemView : public Engine::Component {
public:
    VELKAR_CLONE(SwapArtifactItemView)
    void SetDataView(Engine::Ref<InventoryCharacterCard> hero);
    // Receives the genId of the row's hero when its button is clicked.
    std::function<void(std::string)> changeAction;

protected:
    void OnAwake() override;

private:
    // Kept after drawing because the click handler needs its genId.
    Engine::Ref<InventoryCharacterCard> hero;
    VELKAR_BIND(CharacterCardViewItem, characterCardView);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, cpText);
    VELKAR_BIND(Engine::Button, changeButton);
};

// Closes itself after the server has answered, whether the swap was accepted or not; the opener
// tells the two apart by the returned Result.
class SwapArtifactScene : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_swapArtifact";

    // Both references must be set, or OnActive throws.
    class SwapArtifactSceneData : public Data {
    public:
        Engine::Ref<ArtifactModel> artifact;
        // The hero that takes the chosen place.
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

protected:
    void OnAwake() override;

private:
    // Takes the genId of the hero that loses its place; the hero that gains it comes from
    // sceneData.
    Engine::Task<> OnClickChange(std::string swapHeroId);

    // Held for as long as the popup is open, because the incoming hero is read only when a row is
    // clicked.
    std::shared_ptr<SwapArtifactSceneData> sceneData;
    // The save's record of the artifact, looked up again on each opening.
    Engine::Ref<ArtifactModel> artifact;
    // Row views handed back to UpdateContainer on each opening along with the template.
    std::vector<std::shared_ptr<SwapArtifactItemView>> rows;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();

    VELKAR_BIND(ArtifactCardView, artifactView);
    VELKAR_BIND(Engine::Label, blessedText);
    VELKAR_BIND(Engine::Node, heroList);
    VELKAR_BIND(SwapArtifactItemView, swapArtifactItemView);
    VELKAR_BIND(Engine::Button, closeButton);
};

// Changes nothing in the save and sends no request: it only answers YES or NO, and acting on a YES
// is left to the opener.
class PopupConfirmSwapArtifact : public ReturnController {
public:
    static constexpr std::string_view kScene = GearScenes::kConfirmSwapArtifact;
    using PopupConfirmSwapArtifactData = Velkar::PopupConfirmSwapArtifactData;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

protected:
    void OnAwake() override;

private:
    // Created with the popup, so GetReturnedData has an object to give even before a button is
    // pressed.
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    VELKAR_BIND(CharacterCardViewItem, cardViewItem);
    // Shows the artifact the hero has now; artifactEquipmentView2 shows the one it would move to.
    VELKAR_BIND(ArtifactCardView, artifactEquipmentView1);
    VELKAR_BIND(ArtifactCardView, artifactEquipmentView2);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Button, cancelButton);
};

}  // namespace Artifact

}  // namespace Velkar
