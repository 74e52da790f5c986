// The profile screen "s_profile": one player's card, and the avatar and frame ids with the
// requests that store the player's own choice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/json/record.h"
#include "engine/object/signal.h"
#include "engine/render/rect.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_pictures.h"

namespace Velkar {

namespace Engine {
struct Sprite;
class Toggle;
class ToggleGroup;
}  // namespace Engine

class CharacterCardViewItem;
class GuildProfileView;
class HeroStand;
struct InventoryCharacterCard;
struct InventoryHeroCard;
struct UserProfileResponse;

// The player's own card (read from the save, with its editing controls) or another player's
// (read from the open-data, with the friend and guild actions). A picture is an avatar
// ("CHAR_" + a hero id) inside a frame (an item id beginning "FRAME"), turned into sprites by
// AvatarPictures; the static requests store the player's choice on the server.
class ProfileScene : public Controller, public IRegister, public AvatarPictures {
public:
    static constexpr std::string_view kScene = "s_profile";
    static constexpr int kSlots = 5;
    static constexpr float kDimmedAlpha = 0.38f;
    static constexpr std::string_view kOwnedFrameGround = "#950606";
    static constexpr std::string_view kMissingFrameGround = "#CBCBCB";

    // ---- The player's own picture (the ids and sprites are AvatarPictures') ----
    // Writes the choice into the save at once and sends it; a confirmed choice is not sent
    // again. A refusal shows the common error box.
    // True once the server holds the change (or already held it); a refusal shows the error box.
    static Engine::Task<bool> RequestChangeAvatar(std::string avatarId);
    static Engine::Task<bool> RequestChangeFrameAvatar(std::string frameId);
    // The fallback when the saved avatar's hero is not in the library; does not wait.
    static void RequestChangeAvatarToDefault();
    // The last change was confirmed by the server (whole run).
    static inline bool isLoaded = false;
    static inline bool isFrameLoaded = false;

    // ---- Open-data ----
    // How any screen opens the profile of another player (or, with the own id, the own one).
    class ViewData : public Data {
    public:
        ViewData();
        // A plain profile fetched from the server: five slots, empty ones appended.
        explicit ViewData(const UserProfileResponse& profile);
        // A member or an applicant of the player's guild, as the guild's screens open it.
        explicit ViewData(const GuildProfileView& profile);

        std::string status;
        std::string playerId;
        bool guildView = false;
        bool profileView = false;
        std::string myRole;
        int vip = 0;
        std::string avatarId;
        std::int64_t combatPower = 0;
        int areaStage = 0;
        std::string playerName;
        std::string description;
        // One entry per slot, an empty one for an empty slot.
        std::vector<Engine::Ref<InventoryCharacterCard>> inventoryCharacters;
        std::string guildRole;
    };

    struct InternalData {
        bool mySelf = true;
        bool guildView = false;
        bool profileView = false;
        std::string myRole;
    };

    // A hero card converted from the server form; empty for a missing hero.
    static Engine::Ref<InventoryCharacterCard> CardOf(const Engine::Ref<InventoryHeroCard>& hero);
    // The stage label's text after the translated word: " 1-1" up to 1000, else " area-stage".
    static std::string StageSuffix(int areaStage);
    // Whether the viewer may manage the shown member.
    static bool CanManageMember(bool guildView, std::string_view myRole,
                                std::string_view guildRole);

    ProfileScene();
    ~ProfileScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "ProfileScene"; }

    void ExportInternalData();
    void ShowData();
    const InternalData& Internal() const { return internalData; }
    const std::shared_ptr<ViewData>& View() const { return viewData; }
    // Closes the open sub-popup, if any; whether one was open.
    bool CloseOnePopup();

    // ---- Name and description ----
    void OnChangeNameButtonClicked();
    void OnConfirmChangeNameButtonClicked();
    void OnChangeIntroButtonClicked();
    void OnConfirmChangeIntroButtonClicked();
    Engine::Task<> SaveNameAsync(std::string name);
    Engine::Task<> SaveIntroAsync(std::string text);
    const std::string& CostItemId() const { return costItemId; }
    int CostItemCount() const { return costItemCount; }

    // ---- Avatar and frame chooser ----
    void OnChangeAvatarButtonClicked();
    void OnToggleChange(int index, bool isOn);
    void OnConfirmChangeAvatarButtonClicked();
    void OnConfirmChangeFrameAvatarButtonClicked();
    void OnAvatarSelected(std::string id);
    void OnFrameAvatarSelected(std::string id);
    void DisableBtnChange();
    void DisableBtnChangeInFrame();
    const std::string& SelectedAvatarId() const { return selectedAvatarId; }
    const std::string& SelectedFrameId() const { return selectedFameAvatarId; }
    int AvatarCells() const { return static_cast<int>(dicAvatarItems.size()); }
    // Whether a cell can be tapped (avatars: the hero was owned; frames: the frame is owned).
    bool AvatarCellAvailable(std::string_view id) const;
    bool FrameCellOwned(std::string_view id) const;

    // ---- Another player's profile ----
    Engine::Task<> OnTapAddFriend();
    Engine::Task<> OnTapUnFriend();
    Engine::Task<> OnTapBlockFriend();
    Engine::Task<> OnTapManagerMemberButton();
    Engine::Task<> RefreshAsync();
    // Where the member menu opens from.
    Engine::Rect ManageMemberButtonRect() const;
    // A member who left the guild is shown as a plain profile from now on.
    void ShowAsPlainProfile() { internalData.profileView = true; }

    // ---- What the profile asks of the player's guild; the guild's register.cpp sets these ----
    // The member menu and the action chosen in it.
    static inline std::function<Engine::Task<>(std::shared_ptr<ProfileScene>)> manageGuildMember;
    // The shown member's and the viewer's roles fetched again.
    static inline std::function<Engine::Task<>(std::shared_ptr<ProfileScene>)> refreshGuildMember;
    // The player's name changed.
    static inline std::function<void()> guildNameChanged;
    // The name of the player's guild; empty outside one.
    static inline std::function<std::string()> ownGuildName;

    // ---- Formation ----
    void InitSquad();
    bool OpenSelectHeroPanel();
    void OnClickPlus();
    void OnClickFormationCharacterCard(int slot);
    void OnClickCharacterCard(std::string genId);
    void OnConfirmChangePrimaryFormationButtonClicked();
    void CloseSelectHeroPanel();
    // Stores the formation and sends it when it differs from the saved one.
    static void SyncPrimaryFormation(const std::vector<std::string>& list);
    const std::vector<std::string>& PendingFormation() const { return tempPrimaryHeroId; }
    // What each slot shows: its hero card's gen id (own) or hero id (another player's).
    std::vector<std::string> ShownSlots() const;
    std::vector<std::string> ShownModels() const;

    std::string BUSY_HANDLE;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    struct AvatarCard {
        std::shared_ptr<Engine::Toggle> toggle;
        std::shared_ptr<Engine::UiImage> image;
        void SetActive(bool available) const;
    };
    struct FrameAvatarCard {
        std::shared_ptr<Engine::Toggle> toggle;
        std::shared_ptr<Engine::UiImage> image;
        std::shared_ptr<Engine::Node> bg;
        void SetGreyFrame(bool owned) const;
    };

    void Subscribe();
    void Unsubscribe();
    // Texts the screen wrote itself (the stage, the prompt, the cards' levels) in the new
    // language, as the labels that show a text key follow it by themselves.
    void OnLanguageChanged();
    void ShowStage(int areaStage);
    void ShowAvatar(const std::string& avatarId);
    void ShowFrame(const std::string& frameId);
    void InitChangeNamePanel();
    void InitChangeIntroPanel();
    Engine::Task<> AskNotEnough();
    static Engine::Task<> ShowNameInUse();
    void LoadAllAvatars();
    void LoadAllFrameAavtar();
    void SetCurrentAvatarSelected(const std::string& id);
    void SetCurrentFrameAvatarSelected(const std::string& id);
    void DisableAvatars();
    void DisableFrameAvatars();
    void initFrameAvatar();
    // The picture window as tall as the shown tab's cells, its top kept where the tallest
    // window's top is so that the tabs stay under the finger.
    void FitPictureWindow(int index);
    static constexpr float kPictureWindowHeight = 1512;
    // Five whole rows of pictures (8 + 5 x 170 + 4 x 14 + 8): a longer list scrolls with no
    // sliver of a sixth row under them.
    static constexpr float kMostPictureListHeight = 922;
    Engine::Task<bool> ChangeAvatar();
    Engine::Task<bool> ChangeFrameAvatar();
    // The change applied, and its success told once the server has answered.
    Engine::Task<> ConfirmAvatar();
    Engine::Task<> ConfirmFrameAvatar();
    Engine::Task<> ShowInfo(std::string messageKey);
    // Awaits a flow the guild runs for this screen.
    Engine::Task<> RunGuildFlow(Engine::Task<> flow);
    Engine::Task<bool> Confirm(std::string title, std::string message);
    void InitSquadSlots();
    void UpdatePrimaryFormationView(const std::vector<std::string>& list);
    void ShowOtherCards(const std::vector<Engine::Ref<InventoryCharacterCard>>& cards);
    void ClearSlot(int slot);
    void Load3DCharacterModel(int index, const std::string& heroId);
    void RefreshHeroList();
    void FillHeroCell(CharacterCardViewItem& cell, const Engine::Ref<InventoryCharacterCard>& hero);
    bool PanelOpen() const;
    std::string LoadingKey() const;

    // Card.
    VELKAR_BIND(Engine::Label, playerNameText);
    VELKAR_BIND(Engine::Label, introText);
    VELKAR_BIND(Engine::Label, playerLevelText);
    VELKAR_BIND(Engine::Label, idText);
    VELKAR_BIND(Engine::Label, stageText);
    VELKAR_BIND(Engine::Label, serverText);
    VELKAR_BIND(Engine::Label, guildText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Label, vipText);
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::UiImage, frameAvatarImage);
    VELKAR_BIND(Engine::Button, avatarButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, settingButton);
    VELKAR_BIND(Engine::Button, manageMemberButton);
    VELKAR_BIND(Engine::Button, addFriendButton);
    VELKAR_BIND(Engine::Button, unFriendButton);
    VELKAR_BIND(Engine::Button, chatFriendButton);
    VELKAR_BIND(Engine::Button, blockButton);
    VELKAR_BIND(Engine::Button, changeNameButton);
    VELKAR_BIND(Engine::Button, changeIntroButton);
    VELKAR_BIND(Engine::Node, editList);
    VELKAR_BIND(Engine::Node, friendList);
    VELKAR_BIND(Engine::Node, otherGameobject);
    VELKAR_BIND(Engine::Node, levelPanel);
    // Name popup.
    VELKAR_BIND(Engine::Node, changingNamePopup);
    VELKAR_BIND(Engine::TextField, inputName);
    VELKAR_BIND(Engine::UiImage, renameCostIconImage);
    VELKAR_BIND(Engine::Label, changeButtonText);
    VELKAR_BIND(Engine::Label, txtNameHint);
    VELKAR_BIND(Engine::Button, btnConfirmName);
    VELKAR_BIND(Engine::Button, btnCloseName);
    // Description popup.
    VELKAR_BIND(Engine::Node, changingIntroPopup);
    VELKAR_BIND(Engine::TextField, inputIntro);
    VELKAR_BIND(Engine::Label, changeIntroButtonText);
    VELKAR_BIND(Engine::Button, btnConfirmIntro);
    VELKAR_BIND(Engine::Button, btnCloseIntro);
    // Avatar and frame popup.
    VELKAR_BIND(Engine::Node, changingAvatarPopup);
    VELKAR_BIND(Engine::Node, pictureWindow);
    VELKAR_BIND(Engine::Tabs, listToggle);
    VELKAR_BIND(Engine::Button, btnCloseAvatar);
    VELKAR_BIND(Engine::Node, AvatarGameObject);
    VELKAR_BIND(Engine::Node, FrameAvatarGameObject);
    VELKAR_BIND(Engine::UiImage, selectedAvatarImage);
    VELKAR_BIND(Engine::Label, nameAvatarText);
    VELKAR_BIND(Engine::Button, btnChange);
    VELKAR_BIND(Engine::Button, btnInUse);
    VELKAR_BIND(Engine::ScrollView, allAvatarContainer);
    VELKAR_BIND(Engine::Node, avatarItemPrefab);
    VELKAR_BIND(Engine::UiImage, selectedFrameAvatarImage);
    VELKAR_BIND(Engine::UiImage, selectedAvatarImageInFramePopup);
    VELKAR_BIND(Engine::Label, nameFrameAvatarText);
    VELKAR_BIND(Engine::Button, btnChangeFrame);
    VELKAR_BIND(Engine::Button, btnInUseFrame);
    VELKAR_BIND(Engine::ScrollView, allFrameAvatarContainer);
    VELKAR_BIND(Engine::Node, frameAvatarItemPrefab);
    // Formation.
    VELKAR_BIND(Engine::Node, formationSlots);
    VELKAR_BIND(Engine::Button, btnPlus);
    VELKAR_BIND(Engine::Node, PanelSelect);
    VELKAR_BIND(Engine::Node, PanelCoverBg);
    VELKAR_BIND(Engine::ScrollView, squadScrollRect);
    VELKAR_BIND(CharacterCardViewItem, heroCellTemplate);
    VELKAR_BIND(Engine::Button, btnConfirmFormation);
    VELKAR_BIND(Engine::Button, btnCloseFormation);

    InternalData internalData;
    std::shared_ptr<ViewData> viewData;
    bool subscribed = false;
    Engine::Connection languageChanged;
    std::string loadingKey;

    std::string costItemId;
    int costItemCount = 0;

    int TabIndex = -1;
    bool isInitAvatarSelection = false;
    bool isInitFrameAvatarSelection = false;
    bool isInitFrameAvatar = true;
    std::string selectedAvatarId;
    std::string selectedFameAvatarId;
    std::vector<std::pair<std::string, AvatarCard>> dicAvatarItems;
    std::vector<std::pair<std::string, FrameAvatarCard>> dicFrameAvatarItems;
    std::shared_ptr<Engine::ToggleGroup> avatarGroup;
    std::shared_ptr<Engine::ToggleGroup> frameGroup;

    std::vector<std::string> tempPrimaryHeroId;
    std::vector<std::string> tempPrimaryHeroIdConfig;
    std::vector<std::shared_ptr<CharacterCardViewItem>> listPlayerItems;
    std::vector<std::shared_ptr<HeroStand>> follower3DModels;
    std::vector<std::pair<std::string, std::shared_ptr<CharacterCardViewItem>>> heroCells;
};

}  // namespace Velkar
