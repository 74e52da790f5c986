// The main character's creation screen: a class with its starting kit on the first page, then
// face, hair, tattoo, colours, sex and name on the second, with the figure shown in 3D.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boot/character/look_rules.h"
#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

namespace Engine {
class ModelStage;
class Panel;
}  // namespace Engine

class Character3DModel;
class CharacterModel;
struct MainCharacterData;

// Screen "s_character_customize". Nothing in the player's flow opens it; the developer panel
// does. The back key is ignored: the screen ends only with a saved character.
class CustomCharacterView : public Controller {
public:
    static constexpr std::string_view kScene = "s_character_customize";
    // The picture of the figure is drawn on a layer of its own, far from the battlefield.
    static constexpr int kModelLayer = 12;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnKeyBack() override {}

    void OnNextButtonClicked();
    void OnPreviousClick();
    void Entergame();
    void OnRandomNameClicked();
    void OnToggleWarriorClassClicked(bool isSelected) { OnClassSelected(isSelected, 0); }
    void OnToggleRangerClassClicked(bool isSelected) { OnClassSelected(isSelected, 1); }
    void OnToggleMageClassClicked(bool isSelected) { OnClassSelected(isSelected, 2); }
    void OnClassSelected(bool isSelected, int index);
    void OnGenderChanged(bool isMale);
    // Saves the look and name; true when the server took them.
    Engine::Task<bool> SaveCustomizedDataAsync();
    // Builds the option toggles from the configuration and switches on the current look's.
    void InitTogglesMainChar();

    // Option changes, by toggle position.
    void OnFaceSelected(int index);
    void OnHairSelected(int index);
    void OnTattooSelected(int index);
    void OnHairColorSelected(int index);
    void OnEyeColorSelected(int index);
    void OnSkinColorSelected(int index);
    void OnTattooColorSelected(int index);

    // For the tests and the gallery.
    const CharacterModel& MainCharacterModel() const { return *mainCharacterModel; }
    const MainCharacterData& Character() const { return *mainCharacterData; }
    Character3DModel* Model() const { return character3DModel.get(); }
    bool IsChoosingClass() const { return isChoosingClass; }
    const std::string& Gender() const { return gender; }
    const LookOptions& Options() const { return options; }
    int SelectedSkinColorIndex() const { return selectedSkinColorIndex; }
    int SelectedTattooColorIndex() const { return selectedTattooColorIndex; }

    CustomCharacterView();
    ~CustomCharacterView() override;

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    // The option toggles in this order (the order of `allToggleList`).
    enum OptionList { Face, Hair, Tattoo, HairColor, SkinColor, EyeColor, TattooColor, kLists };

    Engine::Task<> ShowChooseClass();
    Engine::Task<> EnterGameFlow();
    void Load3DModel();
    void MakeStage();
    void UpdateModels();
    void ShowHeadGear(bool show);
    void ShowPage(bool classPage);
    void MakeToggles(OptionList list, int count, const std::vector<glm::vec4>* swatches);
    void OnOption(OptionList list, int index);
    void PaintToggle(Engine::Toggle& toggle, bool on);
    void PaintClassToggles();
    void ApplyTattooColor();
    // How many inks the chosen skin offers; the other ink toggles cannot be chosen.
    int TattooColorsOffered() const;
    void EnableOfferedInks();

    VELKAR_BIND(Engine::Node, root3DView);
    VELKAR_BIND(Engine::Node, mainCanvas);
    VELKAR_BIND(Engine::Node, choseClassGroup);
    VELKAR_BIND(Engine::Node, customizeGroup);
    VELKAR_BIND(Engine::Button, nextButton);
    VELKAR_BIND(Engine::Button, previousButton);
    VELKAR_BIND(Engine::Button, enterButton);
    VELKAR_BIND(Engine::Button, randomButton);
    VELKAR_BIND(Engine::Label, descriptionClassText);
    VELKAR_BIND(Engine::UiImage, avatarRangerImage);
    VELKAR_BIND(Engine::UiImage, avatarWarriorImage);
    VELKAR_BIND(Engine::UiImage, avatarMageImage);
    VELKAR_BIND(Engine::Toggle, toggleWarrior);
    VELKAR_BIND(Engine::Toggle, toggleRanger);
    VELKAR_BIND(Engine::Toggle, toggleMage);
    VELKAR_BIND(Engine::Toggle, toggleMale);
    VELKAR_BIND(Engine::Toggle, toggleFemale);
    VELKAR_BIND(Engine::TextField, nameInputField);
    VELKAR_BIND(Engine::Toggle, faceToggleTemplate);
    VELKAR_BIND(Engine::Toggle, hairToggleTemplate);
    VELKAR_BIND(Engine::Toggle, tattooToggleTemplate);
    VELKAR_BIND(Engine::Toggle, hairColorToggleTemplate);
    VELKAR_BIND(Engine::Toggle, eyeColorToggleTemplate);
    VELKAR_BIND(Engine::Toggle, skinColorToggleTemplate);
    VELKAR_BIND(Engine::Toggle, tattooColorToggleTemplate);

    std::unique_ptr<CharacterModel> mainCharacterModel;
    std::unique_ptr<MainCharacterData> mainCharacterData;
    std::shared_ptr<Character3DModel> character3DModel;
    std::shared_ptr<Engine::Node> modelNode;
    std::shared_ptr<Engine::Node> stageNode;
    std::shared_ptr<Engine::ModelStage> stage;
    std::vector<std::vector<std::shared_ptr<Engine::Toggle>>> allToggleList;
    LookOptions options;
    std::vector<std::shared_ptr<Engine::Panel>> tattooColorImages;
    int selectedSkinColorIndex = 0;
    int selectedTattooColorIndex = 0;
    std::string gender = "male";
    bool isChoosingClass = false;
    bool isInitialized = false;
    bool togglesBuilt = false;
    bool headGearShown = true;
    bool stageWarned = false;
};

}  // namespace Velkar
