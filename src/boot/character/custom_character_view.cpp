/*
 * Keeps one working look in two objects, `mainCharacterModel` and `mainCharacterData`, from which
 * both the 3D figure and the request to the server are made. Waking fills them from the save and
 * the configuration and builds the option toggles; after that each toggle writes its choice into
 * the model's `CustomSkin`, then either dresses the figure again or recolours it in place. The
 * figure is drawn by a separate stage whose texture is shown in `root3DView`; it needs a drawing
 * context, so `Update` keeps trying until one exists. Entering the game checks the name locally,
 * then with the server, and the local save changes only after the server has accepted the look.
 */
#include "boot/character/custom_character_view.h"
#include "net/endpoints/account/account_requests.h"

#include <algorithm>
#include <random>

#include "core/state/game_data.h"
#include "core/text/validation.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/model_stage.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/theme/theme.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/look_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/net/account_records.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/character_model.h"
#include "services/menu/overlay_menu_service.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {
namespace {

using Engine::LogChannel;

constexpr glm::vec4 kOn{1, 1, 1, 1};
constexpr glm::vec4 kOff{0.55f, 0.55f, 0.6f, 1};
// A chosen class card is gold, so its name takes the dark ink of chosen tabs; the others
// keep the gold heading.
constexpr std::string_view kClassNameOn = "tabOn";
constexpr std::string_view kClassNameOff = "heading";
constexpr float kClassOffScale = 0.75f;
constexpr int kNameLimit = 16;
// The picture of the figure, in pixels.
constexpr glm::ivec2 kPicture{640, 800};
// The intro part this screen completes.
constexpr int kCreationPart = 1;
// The figure's hair part when no headgear covers it.
constexpr std::string_view kHairPrefix = "HAIR";

// Paints a class name in the ink of a theme text style, keeping its size and alignment.
void InkClassName(Engine::Label& label, std::string_view themeStyle) {
    // Without a running UI system the built-in theme supplies the ink, so the label is still
    // painted.
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    const Engine::Theme& theme = ui ? ui->GetTheme() : *Engine::Theme::BuiltIn();
    const Engine::TextStyle& ink = theme.Text(themeStyle);
    // Works on a copy of the label's own style and replaces just the colour and the outline;
    // taking the theme style whole would also bring its size and alignment.
    Engine::TextStyle style = label.Style();
    style.colour = ink.colour;
    style.outlineWidth = ink.outlineWidth;
    style.outlineColour = ink.outlineColour;
    label.SetStyle(style);
    label.colour = kOn;
}

// Returns the character by value, so choices made on the screen do not touch the save's own
// object. With no save, no inventory or no main character it gives a default one.
MainCharacterData SavedCharacter() {
    if (auto* save = GameData::TrySave();
        save && save->inventory && save->inventory->mainCharacter) {
        return *save->inventory->mainCharacter;
    }
    return {};
}

}  // namespace

// Both are defined here because the header only forward-declares `CharacterModel` and
// `MainCharacterData`, and a `unique_ptr` needs the complete type to delete what it holds.
CustomCharacterView::CustomCharacterView() = default;
CustomCharacterView::~CustomCharacterView() = default;

// The order matters: `InitialLook` needs the saved character and the options, and the toggles
// built at the end read the finished `CustomSkin`. Without a configuration the options stay as
// constructed.
void CustomCharacterView::OnAwake() {
    mainCharacterModel = std::make_unique<CharacterModel>();
    mainCharacterData = std::make_unique<MainCharacterData>(SavedCharacter());
    if (const ConfigAll* config = GameData::TryConfig()) options = BuildLookOptions(*config);
    mainCharacterModel->CustomSkin =
        Engine::MakeRef<CustomSkinConfig>(InitialLook(*mainCharacterData, options));
    // A `sexIndex` of 1 means female and every other value male. `gender` repeats the same choice
    // as text and has to change together with `Sex`.
    mainCharacterModel->Sex = mainCharacterData->sexIndex == 1 ? Sex::Female : Sex::Male;
    gender = mainCharacterModel->Sex == Sex::Female ? "female" : "male";

    nextButton->onClick = Call(&CustomCharacterView::OnNextButtonClicked);
    previousButton->onClick = Call(&CustomCharacterView::OnPreviousClick);
    enterButton->onClick = Call(&CustomCharacterView::Entergame);
    randomButton->onClick = Call(&CustomCharacterView::OnRandomNameClicked);
    // The callbacks hold the view weakly, so a toggle neither keeps the view alive nor calls into
    // one that is gone.
    const auto weak = std::weak_ptr(Self<CustomCharacterView>());
    const auto bindClass = [weak](Engine::Toggle& toggle, int index) {
        toggle.onValueChanged = [weak, index](bool on) {
            if (auto self = weak.lock()) self->OnClassSelected(on, index);
        };
    };
    bindClass(*toggleWarrior, 0);
    bindClass(*toggleRanger, 1);
    bindClass(*toggleMage, 2);
    // When the choice moves from one sex to the other, the toggle that goes off is ignored;
    // otherwise the figure would be loaded again for it as well.
    toggleMale->onValueChanged = [weak](bool on) {
        if (auto self = weak.lock(); self && on) self->OnGenderChanged(true);
    };
    toggleFemale->onValueChanged = [weak](bool on) {
        if (auto self = weak.lock(); self && on) self->OnGenderChanged(false);
    };
    InitTogglesMainChar();
}

void CustomCharacterView::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
    }
    // The first showing picks the warrior and draws a random look, replacing the one the toggles
    // were built with. Later showings keep the player's choices and only dress the figure again.
    if (!isInitialized) {
        Engine::LogInfo(LogChannel::Ui, "CMT");
        // The toggle is set silently and the handler then called by hand, so the class is applied
        // once. It must be on beforehand, because `PaintClassToggles` reads the state of the
        // toggles and not the index.
        toggleWarrior->SetIsOnWithoutNotify(true);
        OnClassSelected(true, 0);
        nameInputField->SetMaxLength(kNameLimit);
        OnRandomNameClicked();
        if (auto* icons = IconManager::TryInstance()) {
            // The class pictures are the main character's big cards of each class's headgear.
            const auto card = [icons](std::string_view headGear) {
                // The first three characters of the headgear id name the class picture: "H0201"
                // gives "H02" and so the card "Main_H02".
                return icons->GetCharacterBigCard("Main_" + std::string(headGear.substr(0, 3)));
            };
            const std::pair<Engine::UiImage*, std::string_view> images[] = {
                {&*avatarRangerImage, "H0201"},
                {&*avatarWarriorImage, "H0101"},
                {&*avatarMageImage, "H0301"}};
            for (const auto& [image, headGear] : images) {
                if (const auto* sprite = card(headGear)) image->SetSprite(*sprite);
            }
        }
        isInitialized = true;
    } else {
        Load3DModel();
    }
    // Set silently, as the figure already has this sex and a notification would load it again.
    toggleMale->SetIsOnWithoutNotify(gender == "male");
    toggleFemale->SetIsOnWithoutNotify(gender != "male");
    // Cleared at each showing; it becomes true again only once a save has succeeded.
    IsAsyncComplete = false;
    mainCanvas->SetActive(true);
    root3DView->SetActive(true);
    ShowChooseClass();
}

void CustomCharacterView::OnShown() {
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::CustomizeCharacter);
}

void CustomCharacterView::Update() {
    // `Load3DModel` returns before layering and framing while there is no stage, so it has to run
    // once more when the stage finally exists.
    if (!stage) {
        MakeStage();
        if (!stage) return;
        Load3DModel();
    }
    auto* picture = root3DView->Get<Engine::RawImage>().get();
    if (!picture) return;
    if (const auto* target = stage->Camera().TargetTexture()) {
        // The texture is assigned only when it differs from the one shown, so the picture follows
        // a changed render target without being set anew each frame.
        if (picture->GetTexture() != &target->Colour())
            picture->SetTexture(&target->Colour(), true);
    }
}

// The stage node hangs under the scene's root and not under this screen, so it would outlive the
// screen if it were not destroyed here. It goes before the model it shows.
void CustomCharacterView::OnObjectDestroyed() {
    if (stageNode) stageNode->Destroy();
    stageNode.reset();
    stage.reset();
    if (modelNode) modelNode->Destroy();
    modelNode.reset();
    character3DModel.reset();
    Controller::OnObjectDestroyed();
}

// `isChoosingClass` tells the first call from later ones: the first lays out the class page and
// sets the flag, and with the flag set a call goes on to save. The next button stays hidden until
// either path is through, and a refused save leaves the tutorial part as it was.
Engine::Task<> CustomCharacterView::ShowChooseClass() {
    nextButton->GetNode()->SetActive(false);
    if (!isChoosingClass) {
        ShowPage(true);
        ShowHeadGear(true);
        UpdateModels();
        isChoosingClass = true;
        nextButton->GetNode()->SetActive(true);
        co_return;
    }
    // A later showing saves the look again.
    const bool saved = co_await SaveCustomizedDataAsync();
    nextButton->GetNode()->SetActive(true);
    if (saved) {
        if (auto* tutorial = TutorialManager::Instance())
            tutorial->ForceCompletePart(kCreationPart);
    }
}

void CustomCharacterView::ShowPage(bool classPage) {
    choseClassGroup->SetActive(classPage);
    customizeGroup->SetActive(!classPage);
}

// Only records the wish; the figure changes at the next `Load3DModel`, which is why callers follow
// this with `UpdateModels`.
void CustomCharacterView::ShowHeadGear(bool show) {
    headGearShown = show;
}

// The headgear comes off for the second page, so that the hair being chosen there can be seen.
void CustomCharacterView::OnNextButtonClicked() {
    ShowPage(false);
    ShowHeadGear(false);
    UpdateModels();
    isChoosingClass = true;
}

void CustomCharacterView::OnPreviousClick() {
    ShowPage(true);
    ShowHeadGear(true);
    UpdateModels();
    isChoosingClass = true;
}

void CustomCharacterView::OnClassSelected(bool isSelected, int index) {
    if (!isSelected) return;
    const ClassKit& kit = StartingKit(index);
    // An empty collection stands in when there is no save or inventory. It is declared at function
    // level because `cards` may refer to it until the end.
    DicEquipmentCard none;
    const User* save = GameData::TrySave();
    const DicEquipmentCard& cards =
        save && save->inventory ? save->inventory->equipmentCards : none;
    mainCharacterData->weaponInventoryId = FirstCardOf(cards, kit.weapon);
    mainCharacterData->armorInventoryId = FirstCardOf(cards, kit.armor);
    mainCharacterData->headGearInventoryId = FirstCardOf(cards, kit.headGear);
    // The figure wears the class's kit whether or not the cards are owned yet.
    const auto card = [&cards](const std::string& genId) {
        const auto* found = genId.empty() ? nullptr : cards.Find(genId);
        return found ? *found : Ref<InventoryEquipmentCard>();
    };
    mainCharacterModel->WeaponCardInventoryData = card(mainCharacterData->weaponInventoryId);
    mainCharacterModel->ArmorCardInventoryData = card(mainCharacterData->armorInventoryId);
    mainCharacterModel->HeadGearCardInventoryData = card(mainCharacterData->headGearInventoryId);
    mainCharacterModel->CustomSkin->weaponId = kit.weapon;
    mainCharacterModel->CustomSkin->armorId = kit.armor;
    mainCharacterModel->CustomSkin->headGearId = kit.headGear;
    Load3DModel();
    descriptionClassText->SetTextKey(kit.descriptionKey);
    PaintClassToggles();
}

// Takes the chosen state from the toggles themselves, so it can be called at any time to bring all
// three cards in line. A card without one of the named child nodes simply skips that part.
void CustomCharacterView::PaintClassToggles() {
    for (Engine::Toggle* toggle : {&*toggleWarrior, &*toggleRanger, &*toggleMage}) {
        const bool on = toggle->IsOn();
        const float scale = on ? 1.0f : kClassOffScale;
        toggle->GetNode()->SetLocalScale(glm::vec3(scale, scale, 1));
        if (auto card = toggle->GetNode()->FindDeep("cardOn")) card->SetActive(on);
        if (auto name = toggle->GetNode()->FindDeep("txtClassName")) {
            InkClassName(*name->Get<Engine::Label>(), on ? kClassNameOn : kClassNameOff);
        }
    }
}

void CustomCharacterView::OnGenderChanged(bool isMale) {
    gender = isMale ? "male" : "female";
    mainCharacterModel->Sex = isMale ? Sex::Male : Sex::Female;
    Load3DModel();
}

// Dresses the figure from the current look and may be called as often as needed: the base model is
// loaded on the first call and reused afterwards. It also works without a stage, in which case the
// model is dressed but not yet pictured.
void CustomCharacterView::Load3DModel() {
    if (!character3DModel) {
        auto node = ModelLibrary::Instance().LoadCustomCharacterBase();
        modelNode = node;
        character3DModel = node->Get<Character3DModel>();
    }
    MakeStage();
    // The look is copied because the headgear id may be replaced for display only. With hair "3"
    // and the headgear hidden, the figure gets "HAIR3" while the `CustomSkin` that will be saved
    // keeps the class's headgear.
    auto look = std::make_shared<CustomSkinConfig>(*mainCharacterModel->CustomSkin);
    // Without the headgear the figure shows the hair chosen on the look page.
    if (!headGearShown) look->headGearId = std::string(kHairPrefix) + look->hairId;
    try {
        character3DModel->InitData(
            ModelDress{.idInConfig = "", .customSkin = look, .sex = mainCharacterModel->Sex},
            false);
    } catch (const std::exception& failure) {
        // A colour the configuration lacks costs the picture, not the screen.
        Engine::LogWarning(LogChannel::Ui, "main character not dressed: {}", failure.what());
    }
    if (!stage) return;
    // Layer and framing come after the dressing, so that parts attached by it are drawn by the
    // stage and counted in the frame.
    Engine::SetLayerInChildren(*character3DModel->GetNode(), kModelLayer);
    stage->Frame();
}

void CustomCharacterView::MakeStage() {
    // Does nothing once a stage exists, and nothing before a model has been loaded, since the
    // stage is made to show that model. This makes it cheap to call each frame.
    if (stage || !modelNode) return;
    try {
        stageNode = Engine::ModelStage::Create(kModelLayer, kPicture);
        if (auto* scene = GetNode()->GetScene()) scene->Root()->AddChild(stageNode);
        stage = stageNode->Get<Engine::ModelStage>();
        stage->Show(modelNode);
    } catch (const Engine::RenderError& failure) {
        // Without a drawing context yet (a window opens late, tests have none) the look is
        // chosen without its picture; the stage is tried again each frame.
        if (!stageWarned) {
            Engine::LogInfo(LogChannel::Ui, "no picture of the main character yet: {}",
                            failure.what());
        }
        // The attempt is repeated every frame, so this flag keeps the log to a single line. Both
        // pointers are cleared below so that the next call starts afresh.
        stageWarned = true;
        stageNode.reset();
        stage.reset();
    }
}

void CustomCharacterView::UpdateModels() {
    Load3DModel();
}

void CustomCharacterView::InitTogglesMainChar() {
    // A second run would clone every template again and double the options.
    if (togglesBuilt) return;
    togglesBuilt = true;
    // The lists must exist before `MakeToggles` runs, as it appends to them by their `OptionList`
    // index.
    allToggleList.assign(kLists, {});
    MakeToggles(Face, kShapeCount, nullptr);
    MakeToggles(Hair, kShapeCount, nullptr);
    MakeToggles(Tattoo, kShapeCount, nullptr);
    MakeToggles(HairColor, int(options.hairColorSwatches.size()), &options.hairColorSwatches);
    MakeToggles(SkinColor, int(options.skinColorSwatches.size()), &options.skinColorSwatches);
    MakeToggles(EyeColor, int(options.eyeColorSwatches.size()), &options.eyeColorSwatches);
    // Seven tattoo colours always; those the first skin colour lacks stay clear.
    std::vector<glm::vec4> tattoo(kShapeCount, glm::vec4(0));
    if (!options.skinTattooColorPresets.empty()) {
        const auto& first = options.skinTattooColorPresets.front().TattooColors;
        for (std::size_t i = 0; i < first.size() && i < tattoo.size(); ++i) tattoo[i] = first[i];
    }
    MakeToggles(TattooColor, kShapeCount, &tattoo);

    const CustomSkinConfig& look = *mainCharacterModel->CustomSkin;
    // An id that is not in the list falls back to position 0, so the first option is shown as
    // chosen.
    const auto position = [](const std::vector<std::string>& ids, const std::string& id) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return int(i);
        return 0;
    };
    // The entries follow the order of `OptionList`, because the array is read by those values; a
    // new list needs its place here, in the enum and among the templates in `MakeToggles`.
    const int on[kLists] = {ShapeIndexOf(look.faceId),
                            ShapeIndexOf(look.hairId),
                            ShapeIndexOf(look.tattoId),
                            position(options.hairColorIDs, look.hairColorId),
                            position(options.skinColorIDs, look.skinColorId),
                            position(options.eyeColorIDs, look.eyeColorId),
                            TattooColorIndexOf(look.tattoColorId)};
    // The skin index has to be set before `EnableOfferedInks`, which looks up that skin's inks.
    selectedSkinColorIndex = on[SkinColor];
    selectedTattooColorIndex = on[TattooColor];
    EnableOfferedInks();
    for (int list = 0; list < kLists; ++list) {
        auto& toggles = allToggleList[list];
        for (int i = 0; i < int(toggles.size()); ++i) {
            // Switched silently, since these toggles only mirror the current look and must not
            // apply it again.
            toggles[i]->SetIsOnWithoutNotify(i == on[list]);
            PaintToggle(*toggles[i], i == on[list]);
        }
    }
}

// Clones the list's template `count` times under the same parent. Positions count from 0 in the
// code but from 1 in node names and labels, so the toggle at position 0 reads "1". When `swatches`
// is given it must hold at least `count` colours.
void CustomCharacterView::MakeToggles(OptionList list, int count,
                                      const std::vector<glm::vec4>* swatches) {
    Engine::Toggle* templates[kLists] = {&*faceToggleTemplate,       &*hairToggleTemplate,
                                         &*tattooToggleTemplate,     &*hairColorToggleTemplate,
                                         &*skinColorToggleTemplate,  &*eyeColorToggleTemplate,
                                         &*tattooColorToggleTemplate};
    Engine::Toggle& original = *templates[list];
    // The template itself stays hidden; each clone is switched on only after its text, colour and
    // callback are set.
    original.GetNode()->SetActive(false);
    const auto parent = original.GetNode()->ParentPtr();
    const auto weak = std::weak_ptr(Self<CustomCharacterView>());
    for (int i = 0; i < count; ++i) {
        auto node = Engine::Instantiate(original.NodePtr(), parent);
        node->SetName(original.GetNode()->Name() + std::to_string(i + 1));
        auto toggle = node->Get<Engine::Toggle>();
        if (auto label = node->FindDeep("txtOption")) {
            label->Get<Engine::Label>()->SetText(Engine::FormatText("{0}", i + 1));
        }
        if (swatches) {
            if (auto swatch = node->FindDeep("swatch")) {
                auto panel = swatch->Get<Engine::Panel>();
                panel->colour = (*swatches)[std::size_t(i)];
                // The ink panels are kept in toggle order, so that a change of skin can recolour
                // panel i with ink i.
                if (list == TattooColor) tattooColorImages.push_back(panel);
            }
        }
        toggle->onValueChanged = [weak, list, i](bool value) {
            if (auto self = weak.lock(); self && value) self->OnOption(list, i);
        };
        node->SetActive(true);
        allToggleList[list].push_back(toggle);
    }
}

void CustomCharacterView::PaintToggle(Engine::Toggle& toggle, bool on) {
    if (auto label = toggle.GetNode()->FindDeep("txtOption")) {
        label->Get<Engine::Label>()->colour = on ? kOn : kOff;
    }
}

// Makes the list behave as a single choice. The others go off silently, and the new choice is
// applied after the whole list has been repainted.
void CustomCharacterView::OnOption(OptionList list, int index) {
    auto& toggles = allToggleList[list];
    for (int i = 0; i < int(toggles.size()); ++i) {
        if (i != index) toggles[i]->SetIsOnWithoutNotify(false);
        PaintToggle(*toggles[i], i == index);
    }
    switch (list) {
        case Face:
            OnFaceSelected(index);
            break;
        case Hair:
            OnHairSelected(index);
            break;
        case Tattoo:
            OnTattooSelected(index);
            break;
        case HairColor:
            OnHairColorSelected(index);
            break;
        case SkinColor:
            OnSkinColorSelected(index);
            break;
        case EyeColor:
            OnEyeColorSelected(index);
            break;
        case TattooColor:
            OnTattooColorSelected(index);
            break;
        default:
            break;
    }
}

void CustomCharacterView::OnFaceSelected(int index) {
    // Shape ids are the position plus one, as text: the first toggle gives "1". Face and hair need
    // the figure dressed again, while tattoo and colours are changed on the loaded model.
    mainCharacterModel->CustomSkin->faceId = std::to_string(index + 1);
    Load3DModel();
}

void CustomCharacterView::OnHairSelected(int index) {
    mainCharacterModel->CustomSkin->hairId = std::to_string(index + 1);
    Load3DModel();
}

void CustomCharacterView::OnTattooSelected(int index) {
    mainCharacterModel->CustomSkin->tattoId = std::to_string(index + 1);
    if (character3DModel) character3DModel->ChangeTattooTexture(std::to_string(index + 1));
}

void CustomCharacterView::OnHairColorSelected(int index) {
    if (index >= int(options.hairColorIDs.size())) return;
    // Ids and swatches are read at the same position, so the two lists must run in parallel.
    mainCharacterModel->CustomSkin->hairColorId = options.hairColorIDs[index];
    if (character3DModel) character3DModel->ChangeHairColor(options.hairColorSwatches[index]);
}

void CustomCharacterView::OnEyeColorSelected(int index) {
    if (index >= int(options.eyeColorIDs.size())) return;
    mainCharacterModel->CustomSkin->eyeColorId = options.eyeColorIDs[index];
    if (character3DModel) character3DModel->ChangeEyeColor(options.eyeColorSwatches[index]);
}

void CustomCharacterView::OnSkinColorSelected(int index) {
    if (index >= int(options.skinColorIDs.size())) return;
    mainCharacterModel->CustomSkin->skinColorId = options.skinColorIDs[index];
    // Stored before the inks are dealt with, because `TattooColorsOffered` and `ApplyTattooColor`
    // both look up the preset through this index.
    selectedSkinColorIndex = index;
    if (index < int(options.skinTattooColorPresets.size())) {
        const SkinColorPreset& preset = options.skinTattooColorPresets[index];
        if (character3DModel) character3DModel->ChangeSkinColor(preset.SkinColor);
        for (std::size_t i = 0; i < tattooColorImages.size(); ++i) {
            tattooColorImages[i]->colour =
                i < preset.TattooColors.size() ? preset.TattooColors[i] : glm::vec4(0);
        }
    }
    EnableOfferedInks();
    // An ink this skin does not offer has no colour: the last one offered takes its place.
    const int offered = TattooColorsOffered();
    if (offered > 0 && selectedTattooColorIndex >= offered) {
        // For example, with ink 6 chosen and a skin that offers five, toggle 4 is switched on.
        // This notifies, so `OnOption` stores the new ink and colours the tattoo, and nothing is
        // left to do here.
        allToggleList[TattooColor][offered - 1]->SetIsOn(true);
        return;
    }
    ApplyTattooColor();
}

// Gives 0 when the skin has no preset, and never more than the number of ink toggles, so the
// result can be used as a bound for them.
int CustomCharacterView::TattooColorsOffered() const {
    if (selectedSkinColorIndex >= int(options.skinTattooColorPresets.size())) return 0;
    const int offered =
        int(options.skinTattooColorPresets[selectedSkinColorIndex].TattooColors.size());
    return std::min(offered, kShapeCount);
}

void CustomCharacterView::EnableOfferedInks() {
    // Before the toggles are built there is no ink list to index.
    if (int(allToggleList.size()) <= TattooColor) return;
    const int offered = TattooColorsOffered();
    auto& inks = allToggleList[TattooColor];
    // An ink the skin does not offer has no colour to show, so it leaves the row.
    for (int i = 0; i < int(inks.size()); ++i) {
        inks[i]->SetInteractable(i < offered);
        inks[i]->GetNode()->SetActive(i < offered);
    }
}

void CustomCharacterView::OnTattooColorSelected(int index) {
    mainCharacterModel->CustomSkin->tattoColorId = TattooColorIdOf(index);
    selectedTattooColorIndex = index;
    ApplyTattooColor();
}

// Skin and ink changes both end here, as the tattoo's colour depends on the pair. If the skin has
// no preset or lacks the ink, the model keeps the colour it has.
void CustomCharacterView::ApplyTattooColor() {
    if (!character3DModel || selectedSkinColorIndex >= int(options.skinTattooColorPresets.size()))
        return;
    const auto& colours = options.skinTattooColorPresets[selectedSkinColorIndex].TattooColors;
    if (selectedTattooColorIndex < int(colours.size())) {
        character3DModel->ChangeTattooColor(colours[selectedTattooColorIndex]);
    }
}

// Empties the name field and draws one option from each list; no name is drawn.
void CustomCharacterView::OnRandomNameClicked() {
    nameInputField->SetText("");
    std::mt19937& random = Utilities::SharedRandom();
    for (int list = 0; list < int(allToggleList.size()); ++list) {
        auto& toggles = allToggleList[list];
        // The skin was drawn first: only the inks it offers can be drawn.
        const int count = list == TattooColor ? TattooColorsOffered() : int(toggles.size());
        if (count <= 0) continue;
        // All toggles go off silently first, so that switching on the drawn one is a change, and
        // notifies, even if it was already chosen.
        for (auto& toggle : toggles) toggle->SetIsOnWithoutNotify(false);
        // Both bounds are inclusive: five options draw 0 to 4. An empty list was skipped above,
        // since it would ask for the impossible range 0 to -1.
        std::uniform_int_distribution<int> draw(0, count - 1);
        toggles[draw(random)]->SetIsOn(true);
    }
}

void CustomCharacterView::Entergame() {
    EnterGameFlow();
}

// The checks run from cheap to costly: an invalid name is refused without asking the server, and a
// name in use stops the flow before anything is saved.
Engine::Task<> CustomCharacterView::EnterGameFlow() {
    auto& screens = SceneManager::Instance();
    const std::string name = nameInputField->Text();
    if (!Utilities::IsProfileNameValid(name)) {
        auto message = PopupMessage::Notice("STRING_INVALID_NAME");
        co_await screens.PopupWithReturnedData(std::string(PopupMessage::kScene), message);
        co_return;
    }
    auto& server = ServerManager::Instance();
    UserInterfaceLock lock(*this);
    const CheckNameResponse answer = co_await AccountRequests::CheckName({.name = name});
    // The lock covers only the wait for the answer; it is released before a message box can open.
    lock.Release();
    if (!answer.errorMessage.empty()) {
        nextButton->GetNode()->SetActive(true);
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    if (answer.duplicate) {
        nextButton->GetNode()->SetActive(true);
        co_await OverlayMessageBox::Instance().ShowPopupNameInUse();
        co_return;
    }
    if (isChoosingClass) {
        if (auto* tutorial = TutorialManager::Instance())
            tutorial->ForceCompletePart(kCreationPart);
        (void)SaveCustomizedDataAsync();
    } else {
        co_await ShowChooseClass();
    }
}

Engine::Task<bool> CustomCharacterView::SaveCustomizedDataAsync() {
    // The request is built once, and the local records below are updated from it, so they match
    // what was sent even if the screen changes during the wait.
    CustomizeMainCharacterRequest request =
        BuildCustomizeRequest(*mainCharacterModel->CustomSkin, mainCharacterModel->Sex,
                              *mainCharacterData, nameInputField->Text());
    auto& server = ServerManager::Instance();
    const CustomizeMainCharacterResponse answer =
        co_await AccountRequests::CustomizeMainCharacter(request);
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    // An answer without this field counts as not duplicate.
    if (answer.duplicateName.value_or(false)) {
        co_await OverlayMessageBox::Instance().ShowPopupNameInUse();
        co_return false;
    }
    if (server.SaveData) {
        User& save = *server.SaveData;
        save.name = request.nickName;
        if (save.inventory) {
            if (!save.inventory->mainCharacter) {
                save.inventory->mainCharacter = Engine::MakeRef<MainCharacterData>();
            }
            ApplySavedLook(request, *save.inventory->mainCharacter);
        }
    }
    // The screen's own character is brought up to date as well, because the next request is built
    // from it.
    ApplySavedLook(request, *mainCharacterData);
    IsAsyncComplete = true;
    SceneManager::Instance().Close();
    co_return true;
}

}  // namespace Velkar
