// The artifact choice popup "s_changeArtifact": every artifact for one hero. Owned ones show how
// many heroes they bless and bless this hero when a slot is free, or lead to the swap popup when
// full; the others say where they are found and lead there.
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

namespace Velkar {

struct ArtifactModel;
struct InventoryCharacterCard;

namespace Artifact {

class ArtifactCardView;

// One row of the list: a title, or an artifact owned or not.
struct ChangeArtifactItemModel {
    bool isTitle = false;
    std::string text;
    Engine::Ref<ArtifactModel> artifact;
    bool isOwned = false;
    bool isCurrentlyEquipped = false;
};

class ChangeArtifactOwnedView : public Engine::Component {
public:
    VELKAR_CLONE(ChangeArtifactOwnedView)
    void SetData(const ChangeArtifactItemModel& model);
    std::function<void(std::string)> equipAction;
    std::function<void(std::string)> changeAction;
    std::function<void()> goAction;

protected:
    void OnAwake() override;

private:
    ChangeArtifactItemModel model;
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(ArtifactCardView, cardView);
    VELKAR_BIND(Engine::Node, ownedView);
    VELKAR_BIND(Engine::Label, equippedText);
    VELKAR_BIND(Engine::Node, alreadyEquip);
    VELKAR_BIND(Engine::Button, equipButton);
    VELKAR_BIND(Engine::Button, changeButton);
    VELKAR_BIND(Engine::Node, unownedView);
    VELKAR_BIND(Engine::Label, locationText);
    VELKAR_BIND(Engine::Button, goButton);
};

class ChangeArtifactScene : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_changeArtifact";

    class ChangeArtifactSceneData : public Data {
    public:
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    const std::vector<ChangeArtifactItemModel>& Rows() const { return rows; }

protected:
    void OnAwake() override;

private:
    void AddDataScrollView();
    void ShowRows();
    Engine::Task<> OnClickEquip(std::string artifactGenId);
    Engine::Task<> OnClickChange(std::string genId);
    void OnClickGo();

    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    std::vector<ChangeArtifactItemModel> rows;
    std::vector<std::shared_ptr<Engine::Node>> titleViews;
    std::vector<std::shared_ptr<ChangeArtifactOwnedView>> artifactViews;
    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();

    VELKAR_BIND(Engine::Node, list);
    VELKAR_BIND(Engine::Node, titleTemplate);
    VELKAR_BIND(ChangeArtifactOwnedView, artifactTemplate);
    VELKAR_BIND(Engine::Button, closeButton);
};

}  // namespace Artifact

}  // namespace Velkar
