// The avatar and frame chooser of the own profile: one cell per hero of the configuration
// (available once the hero was owned) and one per frame of the frame table (available when
// owned); the chosen picture shows at once and is stored on the server.
#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/panel.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/social/social_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "social/avatar/profile_scene.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {
namespace {

// Heroes whose portrait is no avatar.
constexpr std::string_view kNoAvatar[] = {"CHAR_LI02", "CHAR_LT02"};

// Null unless the save, its inventory and the main character record all exist. Reading here
// creates nothing, and the returned pointer borrows a record that belongs to the save, so it is
// not to be kept or deleted.
const MainCharacterData* Main() {
    const User* save = GameData::TrySave();
    return save && save->inventory && save->inventory->mainCharacter
               ? save->inventory->mainCharacter.TryGet()
               : nullptr;
}

// Empty when there is no main character record. SetCurrentAvatarSelected then finds no cell for it
// and turns to the default avatar.
std::string SavedAvatar() {
    const MainCharacterData* main = Main();
    return main ? main->avatarId : std::string();
}

// An empty result means no frame was stored yet; both callers below replace it with DefaultFrameId
// before using it.
std::string SavedFrame() {
    const MainCharacterData* main = Main();
    return main ? main->frameId : std::string();
}

// The image is written even when the lookup found no sprite. Without that branch an image that is
// used again would go on showing the previous choice.
void ShowSprite(Engine::UiImage& image, const Engine::Sprite* sprite) {
    if (sprite) {
        image.SetSprite(*sprite);
    } else {
        image.SetSprite(std::string());
    }
}

// Clones the prefab under the list's "content" node, which has to exist; "box" may be missing and
// is then skipped. The clone is activated by hand because the prefab itself is hidden once a list
// is built.
std::shared_ptr<Engine::Node> NewCell(Engine::Node& prefab, Engine::ScrollView& container) {
    const auto content = container.GetNode()->Require("content");
    auto cell = Engine::Instantiate(prefab.Self<Engine::Node>(), content);
    cell->SetActive(true);
    // The toggle's box is the whole cell: its on and off panels frame the picture.
    if (auto box = cell->Find("box")) box->Get<Engine::RectTransform>()->Stretch(0, 0, 0, 0);
    return cell;
}

}  // namespace

// Const although the cell changes, because only the toggle and image it points to are touched. An
// unavailable hero stays visible but dimmed, and its toggle takes no input.
void ProfileScene::AvatarCard::SetActive(bool available) const {
    toggle->SetInteractable(available);
    image->colour.a = available ? 1.0f : kDimmedAlpha;
}

// Like the avatar variant, but a frame the player lacks turns grey instead of transparent, and its
// ground changes colour too.
void ProfileScene::FrameAvatarCard::SetGreyFrame(bool owned) const {
    toggle->SetInteractable(owned);
    image->greyed = !owned;
    if (auto panel = bg->Get<Engine::Panel>()) {
        // Both colour constants must parse, as value() throws on an empty result. Top and bottom
        // get the same colour, which leaves the panel without a gradient.
        const auto colour =
            Engine::ParseColour(owned ? kOwnedFrameGround : kMissingFrameGround).value();
        panel->style.top = colour;
        panel->style.bottom = colour;
    }
}

// Builds the cells once. Each call appends to dicAvatarItems and to the content node, so callers
// check isInitAvatarSelection first; a second run would list every hero twice.
void ProfileScene::LoadAllAvatars() {
    const ConfigAll* config = GameData::TryConfig();
    // One group is shared by all avatar cells, which ties their toggles into a single choice. It
    // sits on the content node and is created only if there is none yet.
    if (!avatarGroup) {
        avatarGroup = allAvatarContainer->GetNode()->Require("content")->Add<Engine::ToggleGroup>();
    }
    if (config) {
        for (const auto& row : config->FollowerCharacter) {
            if (!row) continue;
            const std::string id = AvatarIdFromCharacterId(row->followerId);
            // The exclusion list holds avatar ids, so the comparison comes after the conversion
            // from the follower id.
            if (std::ranges::find(kNoAvatar, id) != std::end(kNoAvatar)) continue;
            auto cell = NewCell(*avatarItemPrefab, *allAvatarContainer);
            AvatarCard card{cell->Get<Engine::Toggle>(),
                            cell->Require("portrait")->Get<Engine::UiImage>()};
            ShowSprite(*card.image, GetAvatarById(id));
            card.toggle->SetGroup(avatarGroup);
            // The id is captured by value because the loop variable is gone when the handler runs.
            // A toggle that goes off is ignored: the one that goes on carries the new choice.
            card.toggle->onValueChanged = [this, id](bool isOn) {
                if (isOn) OnAvatarSelected(id);
            };
            dicAvatarItems.emplace_back(id, card);
        }
    }
    // Set before any toggle is switched on, since DisableAvatars compares this id with each cell
    // to see whether the saved choice is still allowed.
    selectedAvatarId = SavedAvatar();
    nameAvatarText->SetText(
        ScreenTexts::Tr("STRING_NAME_AVATAR_" + CharacterIdFromAvatarId(selectedAvatarId)));
    // Hidden only after the cloning, so the template does not stand in the list as an extra cell.
    avatarItemPrefab->SetActive(false);
    isInitAvatarSelection = true;
}

// The frame counterpart of LoadAllAvatars, with the same rule: run it once, guarded by
// isInitFrameAvatarSelection, or the cells are doubled.
void ProfileScene::LoadAllFrameAavtar() {
    const ConfigAll* config = GameData::TryConfig();
    if (!frameGroup) {
        frameGroup =
            allFrameAvatarContainer->GetNode()->Require("content")->Add<Engine::ToggleGroup>();
    }
    if (config) {
        for (const auto& row : config->FrameConfig) {
            if (!row) continue;
            const std::string id = row->itemId;
            auto cell = NewCell(*frameAvatarItemPrefab, *allFrameAvatarContainer);
            // Three parts are needed here instead of two, as SetGreyFrame also recolours the
            // ground behind the frame. Both named child nodes must exist in the prefab.
            FrameAvatarCard card{cell->Get<Engine::Toggle>(),
                                 cell->Require("frame")->Get<Engine::UiImage>(),
                                 cell->Require("ground")};
            ShowSprite(*card.image, GetFrameAvatarById(id));
            card.toggle->SetGroup(frameGroup);
            card.toggle->onValueChanged = [this, id](bool isOn) {
                if (isOn) OnFrameAvatarSelected(id);
            };
            dicFrameAvatarItems.emplace_back(id, card);
        }
    }
    // A player without a stored frame counts as wearing the default one, so the selection is never
    // empty after this and the name label has a key to look up.
    const std::string saved = SavedFrame();
    selectedFameAvatarId = saved.empty() ? std::string(DefaultFrameId) : saved;
    nameFrameAvatarText->SetText(ScreenTexts::Tr("STRING_NAME_" + selectedFameAvatarId));
    frameAvatarItemPrefab->SetActive(false);
    isInitFrameAvatarSelection = true;
}

// Works through the toggle and not on the images: when it goes on, the handler from LoadAllAvatars
// calls OnAvatarSelected, which updates picture, name and buttons. An id without a cell selects
// the default; if that has no cell either, nothing changes.
void ProfileScene::SetCurrentAvatarSelected(const std::string& id) {
    auto find = [this](std::string_view wanted) -> const AvatarCard* {
        for (const auto& [cellId, card] : dicAvatarItems)
            if (cellId == wanted) return &card;
        return nullptr;
    };
    const AvatarCard* card = find(id);
    if (!card) card = find(DefaultAvatarId);
    if (card) card->toggle->SetIsOn(true);
}

// Same path as for the avatars, ending in OnFrameAvatarSelected. The found pointer refers into
// dicFrameAvatarItems and is used before that list can change.
void ProfileScene::SetCurrentFrameAvatarSelected(const std::string& id) {
    auto find = [this](std::string_view wanted) -> const FrameAvatarCard* {
        for (const auto& [cellId, card] : dicFrameAvatarItems)
            if (cellId == wanted) return &card;
        return nullptr;
    };
    const FrameAvatarCard* card = find(id);
    if (!card) card = find(DefaultFrameId);
    if (card) card->toggle->SetIsOn(true);
}

// Avatars are not owned as such: the id is turned into its character id, and that must be among
// the library's unlocked characters. No save or no library means unavailable.
bool ProfileScene::AvatarCellAvailable(std::string_view id) const {
    if (!IsAvatarIdValid(id)) return false;
    const User* save = GameData::TrySave();
    return save && save->library &&
           save->library->unlockedCharacters.Contains(CharacterIdFromAvatarId(id));
}

// Frames are items of their own, so the id is looked up directly in the inventory's list. The
// default frame gets no exception here.
bool ProfileScene::FrameCellOwned(std::string_view id) const {
    if (!IsFrameAvatarIdValid(id)) return false;
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return false;
    const auto& owned = save->inventory->avatarFrames;
    return std::ranges::find(owned, id) != owned.end();
}

// Needs the cells and selectedAvatarId in place, so it follows LoadAllAvatars and
// SetCurrentAvatarSelected. A selected id that has no cell at all does not trigger the fallback,
// because only listed cells are compared.
void ProfileScene::DisableAvatars() {
    // The fallback is noted in the loop and carried out after it. Changing selectedAvatarId midway
    // would make the later cells compare against the default instead of the saved choice.
    bool fallBack = false;
    for (const auto& [id, card] : dicAvatarItems) {
        const bool available = AvatarCellAvailable(id);
        card.SetActive(available);
        if (!available && id == selectedAvatarId) fallBack = true;
    }
    if (!fallBack) return;
    // The saved avatar's hero is gone: the default takes its place without asking.
    selectedAvatarId = std::string(DefaultAvatarId);
    SetCurrentAvatarSelected(selectedAvatarId);
    // Called directly and not through ConfirmAvatar, so the replacement is stored without closing
    // the popup or showing a success toast.
    ChangeAvatar();
}

// Mirrors DisableAvatars for frames: grey out first, then replace a selected frame that is not
// owned with the default and store that.
void ProfileScene::DisableFrameAvatars() {
    bool fallBack = false;
    for (const auto& [id, card] : dicFrameAvatarItems) {
        const bool owned = FrameCellOwned(id);
        card.SetGreyFrame(owned);
        if (!owned && id == selectedFameAvatarId) fallBack = true;
    }
    if (!fallBack) return;
    selectedFameAvatarId = std::string(DefaultFrameId);
    SetCurrentFrameAvatarSelected(selectedFameAvatarId);
    ChangeFrameAvatar();
}

// A preview only: picture, name and buttons follow the tapped cell, but nothing is sent until the
// player confirms.
void ProfileScene::OnAvatarSelected(std::string id) {
    selectedAvatarId = id;
    ShowSprite(*selectedAvatarImage, GetAvatarById(id));
    nameAvatarText->SetText(ScreenTexts::Tr("STRING_NAME_AVATAR_" + CharacterIdFromAvatarId(id)));
    // Has to come after the preview picture was set, because the button choice is read from that
    // picture.
    DisableBtnChange();
}

// The frame's preview, with the same order: first the image, then the buttons that depend on it.
void ProfileScene::OnFrameAvatarSelected(std::string id) {
    selectedFameAvatarId = id;
    ShowSprite(*selectedFrameAvatarImage, GetFrameAvatarById(id));
    nameFrameAvatarText->SetText(ScreenTexts::Tr("STRING_NAME_" + id));
    DisableBtnChangeInFrame();
}

// "In use" is decided by comparing the previewed sprite with the one on the profile, not by ids.
// Exactly one of the two buttons shows, so call this again whenever either picture changes.
void ProfileScene::DisableBtnChange() {
    const bool inUse = selectedAvatarImage->GetSprite() == avatarImage->GetSprite();
    btnChange->GetNode()->SetActive(!inUse);
    btnInUse->GetNode()->SetActive(inUse);
}

// The same comparison for the frame pictures, switching the frame tab's own pair of buttons.
void ProfileScene::DisableBtnChangeInFrame() {
    const bool inUse = selectedFrameAvatarImage->GetSprite() == frameAvatarImage->GetSprite();
    btnChangeFrame->GetNode()->SetActive(!inUse);
    btnInUseFrame->GetNode()->SetActive(inUse);
}

// Opens the chooser on the avatar tab. The avatar panel stays hidden while its cells are built,
// selected and dimmed, and each opening starts again from the saved avatar, dropping an
// unconfirmed preview.
void ProfileScene::OnChangeAvatarButtonClicked() {
    AvatarGameObject->SetActive(false);
    if (!isInitAvatarSelection) LoadAllAvatars();
    PlayUiSound(UiClipId::UI_pop);
    SetCurrentAvatarSelected(SavedAvatar());
    DisableAvatars();
    // The popup dims the whole screen itself; the cover belongs to the hero choice below.
    changingAvatarPopup->SetActive(true);
    AvatarGameObject->SetActive(true);
    // Makes OnToggleChange run initFrameAvatar at the next visit to the frame tab instead of
    // merely refreshing it.
    isInitFrameAvatar = true;
    FrameAvatarGameObject->SetActive(false);
    // The tab row shows the avatars; a visit to the frames prepares them afresh.
    listToggle->SelectWithoutNotify(0);
    OnToggleChange(0, true);
    // Called here as well because OnToggleChange returns at once when TabIndex is already 0, and
    // would then leave the window unfitted.
    FitPictureWindow(0);
    DisableBtnChange();
}

// The window loses as much height as the list falls short of its tallest. With a list 200 shorter
// than kMostPictureListHeight the window shrinks by 200 and its position moves by 100, half of
// that, which holds the top edge still for a centred pivot.
void ProfileScene::FitPictureWindow(int index) {
    Engine::ScrollView& list = index == 1 ? *allFrameAvatarContainer : *allAvatarContainer;
    const float height = kPictureWindowHeight - kMostPictureListHeight +
                         ScrollRectUtil::FittedViewHeight(list, kMostPictureListHeight);
    const auto window = pictureWindow->Get<Engine::RectTransform>();
    window->SetSizeDelta({window->SizeDelta().x, height});
    window->SetAnchoredPosition({0, (kPictureWindowHeight - height) / 2});
}

// Acts only on the tab that goes on and differs from the current one, so repeated notices cost
// nothing. Index 0 is the avatars, 1 the frames.
void ProfileScene::OnToggleChange(int index, bool isOn) {
    if (!isOn || index == TabIndex) return;
    TabIndex = index;
    // Moves the tab row without a notice, which would otherwise lead back into this method.
    listToggle->SelectWithoutNotify(index);
    AvatarGameObject->SetActive(index == 0);
    FrameAvatarGameObject->SetActive(index == 1);
    if (index == 0) {
        nameAvatarText->SetText(
            ScreenTexts::Tr("STRING_NAME_AVATAR_" + CharacterIdFromAvatarId(selectedAvatarId)));
    } else if (index == 1 && isInitFrameAvatar) {
        // First visit since the popup was opened: the frame cells are prepared and the saved frame
        // selected. Later visits take the branch below and keep the player's unconfirmed frame.
        initFrameAvatar();
        isInitFrameAvatar = false;
    } else if (index == 1) {
        ShowSprite(*selectedAvatarImageInFramePopup, GetAvatarById(selectedAvatarId));
        nameFrameAvatarText->SetText(ScreenTexts::Tr("STRING_NAME_" + selectedFameAvatarId));
    }
    // Comes last because the fitted height depends on the list's cells, which initFrameAvatar may
    // just have created.
    if (index == 0 || index == 1) FitPictureWindow(index);
}

// Prepares the frame tab behind a hidden panel: build the cells once, select the saved frame, then
// grey out those not owned. The selection must precede DisableFrameAvatars, which checks it.
void ProfileScene::initFrameAvatar() {
    FrameAvatarGameObject->SetActive(false);
    if (!isInitFrameAvatarSelection) LoadAllFrameAavtar();
    PlayUiSound(UiClipId::UI_pop);
    const std::string saved = SavedFrame();
    SetCurrentFrameAvatarSelected(saved.empty() ? std::string(DefaultFrameId) : saved);
    DisableFrameAvatars();
    changingAvatarPopup->SetActive(true);
    // The frames show around the player's own picture, even before the avatars were listed.
    if (selectedAvatarId.empty()) selectedAvatarId = SavedAvatar();
    // Uses the avatar being previewed, not the saved one, so the player sees the frame around the
    // picture just picked on the other tab.
    ShowSprite(*selectedAvatarImageInFramePopup, GetAvatarById(selectedAvatarId));
    FrameAvatarGameObject->SetActive(true);
    DisableBtnChangeInFrame();
}

void ProfileScene::OnConfirmChangeAvatarButtonClicked() {
    (void)ConfirmAvatar();
}

void ProfileScene::OnConfirmChangeFrameAvatarButtonClicked() {
    (void)ConfirmFrameAvatar();
}

// The success toast waits for the server; a refusal has shown the error box instead.
Engine::Task<> ProfileScene::ConfirmAvatar() {
    // The popup closes before the server has answered; only the toast depends on the result.
    changingAvatarPopup->SetActive(false);
    PanelCoverBg->SetActive(false);
    // The task is kept and awaited further down, so the button update and the sound do not wait
    // for the server.
    auto change = ChangeAvatar();
    DisableBtnChange();
    PlayUiSound(UiClipId::UI_tap);
    if (co_await std::move(change))
        ToastMessageController::Show(ScreenTexts::Tr("STRING_CHANGE_AVATAR_SUCCESS"));
}

// Same sequence as ConfirmAvatar, with the frame's request, buttons and toast text.
Engine::Task<> ProfileScene::ConfirmFrameAvatar() {
    changingAvatarPopup->SetActive(false);
    PanelCoverBg->SetActive(false);
    auto change = ChangeFrameAvatar();
    DisableBtnChangeInFrame();
    PlayUiSound(UiClipId::UI_tap);
    if (co_await std::move(change))
        ToastMessageController::Show(ScreenTexts::Tr("STRING_CHANGE_FRAME_SUCCESS"));
}

// Shows the choice on the profile first and then asks the server. The result tells ConfirmAvatar
// whether to show its toast.
Engine::Task<bool> ProfileScene::ChangeAvatar() {
    ShowAvatar(selectedAvatarId);
    const CanvasEventsOff inputOff(*this);
    // The request is awaited inside this coroutine so that the input guard lives until the answer.
    // Handing the inner task back without awaiting it would end the guard at once.
    co_return co_await RequestChangeAvatar(selectedAvatarId);
}

// The frame's version: shown first, then stored, with the input guard held across the request.
Engine::Task<bool> ProfileScene::ChangeFrameAvatar() {
    ShowFrame(selectedFameAvatarId);
    const CanvasEventsOff inputOff(*this);
    co_return co_await RequestChangeFrameAvatar(selectedFameAvatarId);
}

}  // namespace Velkar
