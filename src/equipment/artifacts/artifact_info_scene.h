// The artifact popup "s_artifactInfo": one artifact's name, picture and stars, description, its
// stats at its level and its passive skills. From the hero screen it also takes the hero off the
// artifact or chooses another; every owned artifact leads on to its upgrade screen.
#pragma once

#include <memory>
#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

struct ArtifactConfig;
struct ArtifactModel;
struct InventoryCharacterCard;

namespace Artifact {
class ArtifactCardView;
class ArtifactInfoAttributesView;
class ArtifactInfoPowersView;
}  // namespace Artifact

class ArtifactInfoScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_artifactInfo";

    enum class ArtifactInfoView { LevelUpSceneView = 0, InventorySceneView = 1, Other = 2 };

    class ArtifactInfoSceneData : public Data {
    public:
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;  // may be empty
        Engine::Ref<ArtifactModel> artifact;                         // when no hero is given
        ArtifactInfoView view = ArtifactInfoView::Other;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    const Engine::Ref<ArtifactModel>& Shown() const { return artifact; }

protected:
    void OnAwake() override;

private:
    void SetSceneData();
    void SetSceneView();
    void OnClickEnhance();
    Engine::Task<> OnClickRemove();
    Engine::Task<> OnClickChoose();

    std::shared_ptr<ArtifactInfoSceneData> sceneData;
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    Engine::Ref<ArtifactModel> artifact;

    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Artifact::ArtifactCardView, artifactEquipmentView);
    VELKAR_BIND(Artifact::ArtifactInfoAttributesView, attributesView);
    VELKAR_BIND(Artifact::ArtifactInfoPowersView, powersView);
    VELKAR_BIND(Engine::Node, enhanceReddot);
    VELKAR_BIND(Engine::Node, buttonGroup1);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, enhanceButton);
    VELKAR_BIND(Engine::Button, removeButton);
    VELKAR_BIND(Engine::Button, chooseButton);
};

}  // namespace Velkar
