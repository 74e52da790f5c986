// The profile screen's open-data, its two modes, what each label shows, its life cycle and its
// back key. The flows behind the buttons live in the other files of this folder.
#include "social/avatar/profile_scene.h"

#include "core/events/events.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/toggle.h"
#include "heroes/stand/hero_stand.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "records/social/social_save.h"
#include "screens/common/label_text.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "social/friends/friend_manager.h"
#include "social/profile/guild_profile_view.h"
#include "widgets/heroes/character_3d_view_ui.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {
namespace {

constexpr std::string_view kSettingScene = "s_setting";
constexpr std::string_view kLoadingPrefix = "profile_update_friend_data_";
// The guild line's label; the player's own profile names their guild after it.
constexpr std::string_view kGuildLabel = "STRING_GUILD";
// Incremented by each constructor, so every screen has a loading key of its own: the first ends in
// 1, the second in 2. One screen hiding its loading popup then leaves another's alone.
int screensMade = 0;

void ShowChildren(Engine::Node& group, bool on) {
    for (const auto& child : group.Children()) child->SetActive(on);
}

}  // namespace

// ---- Open-data ----

ProfileScene::ViewData::ViewData() = default;

// Open-data for a profile reached outside the guild. guildView, myRole and guildRole keep their
// defaults here.
ProfileScene::ViewData::ViewData(const UserProfileResponse& profile)
    : playerId(profile.userId),
      profileView(true),
      vip(profile.vipLevel),
      avatarId(profile.avatarId),
      combatPower(profile.combatPower),
      areaStage(profile.stage),
      playerName(profile.name),
      description(profile.description) {
    // CardOf turns a null hero into a null card, so an empty slot keeps its position. The list is
    // then padded to kSlots; a longer one is not cut.
    for (const auto& hero : profile.primaryHeroes) inventoryCharacters.push_back(CardOf(hero));
    while (inventoryCharacters.size() < kSlots) inventoryCharacters.emplace_back();
}

// Open-data for a profile opened from the guild. An applicant gets an empty guildRole whatever the
// role field says, so ShowData does not name the guild for them and an Elder is not offered the
// manage button.
ProfileScene::ViewData::ViewData(const GuildProfileView& profile)
    : status(profile.status),
      playerId(profile.userId),
      guildView(true),
      myRole(profile.myRole),
      vip(profile.vipLevel),
      avatarId(profile.avatarId),
      combatPower(profile.combatPower),
      areaStage(profile.stage),
      playerName(profile.name),
      description(profile.description),
      guildRole(profile.applicant ? std::string() : profile.role) {
    for (const auto& hero : profile.primaryHeroes) {
        // A hero with neither id stands for an empty slot and becomes a null card, matching what
        // CardOf yields for the other constructor.
        inventoryCharacters.push_back(hero.genId.empty() && hero.characterId.empty()
                                          ? Engine::Ref<InventoryCharacterCard>{}
                                          : Engine::MakeRef<InventoryCharacterCard>(hero));
    }
    while (inventoryCharacters.size() < kSlots) inventoryCharacters.emplace_back();
}

// Converts the network record into the card type used by the views. The names differ between the
// two: id becomes genId and followerId becomes characterId.
Engine::Ref<InventoryCharacterCard> ProfileScene::CardOf(
    const Engine::Ref<InventoryHeroCard>& hero) {
    if (!hero) return nullptr;
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = hero->id;
    card->characterId = hero->followerId;
    card->star = hero->star;
    card->level = hero->level;
    card->createdAt = hero->createdAt;
    card->breedTimes = hero->breedTimes;
    card->locked = hero->locked;
    card->equipments = hero->equipmentCardIds;
    card->signature = hero->signature;
    card->artifactId = hero->artifactId;
    return card;
}

// The leading space separates the result from the label ShowStage puts before it. Stages up to
// 1000, including the 0 passed when the save has no stage record, read as 1-1.
std::string ProfileScene::StageSuffix(int areaStage) {
    if (areaStage <= 1000) return " 1-1";
    return " " + Utilities::AreaStageToString(areaStage);
}

// A Leader may manage anyone seen through the guild, applicants included. An Elder may manage
// plain members: Elder over Member is true, Elder over Elder or over an empty role is false.
bool ProfileScene::CanManageMember(bool guildView, std::string_view myRole,
                                   std::string_view guildRole) {
    if (!guildView) return false;
    return myRole == "Leader" || (myRole == "Elder" && guildRole == "Member");
}

// ---- Life cycle ----

ProfileScene::ProfileScene()
    : loadingKey(std::string(kLoadingPrefix) + std::to_string(++screensMade)) {}

ProfileScene::~ProfileScene() = default;

// Wires the buttons and hides the popups and templates once. The mode is not known yet, since
// OnActive sets it later, so handlers that depend on it read internalData when tapped.
void ProfileScene::OnAwake() {
    Controller::OnAwake();
    InitChangeNamePanel();
    InitChangeIntroPanel();
    backButton->onClick = [this] { OnKeyBack(); };
    settingButton->onClick = [this] {
        PlayUiSound(UiClipId::UI_tap);
        (void)SceneManager::Instance().Popup(std::string(kSettingScene));
    };
    chatFriendButton->onClick = [] {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
    };
    addFriendButton->onClick = Call(&ProfileScene::OnTapAddFriend);
    unFriendButton->onClick = Call(&ProfileScene::OnTapUnFriend);
    blockButton->onClick = Call(&ProfileScene::OnTapBlockFriend);
    manageMemberButton->onClick = Call(&ProfileScene::OnTapManagerMemberButton);
    changeNameButton->onClick = [this] { OnChangeNameButtonClicked(); };
    changeIntroButton->onClick = [this] { OnChangeIntroButtonClicked(); };
    btnConfirmName->onClick = [this] { OnConfirmChangeNameButtonClicked(); };
    btnConfirmIntro->onClick = [this] { OnConfirmChangeIntroButtonClicked(); };
    btnCloseName->onClick = [this] { CloseOnePopup(); };
    btnCloseIntro->onClick = [this] { CloseOnePopup(); };
    // The avatar is shown in both modes, but a tap opens the picker on the player's own profile
    // only.
    avatarButton->onClick = [this] {
        if (internalData.mySelf) OnChangeAvatarButtonClicked();
    };
    listToggle->onTabChanged = [this](int index) { OnToggleChange(index, true); };
    btnCloseAvatar->onClick = [this] { CloseOnePopup(); };
    btnChange->onClick = [this] { OnConfirmChangeAvatarButtonClicked(); };
    btnChangeFrame->onClick = [this] { OnConfirmChangeFrameAvatarButtonClicked(); };
    // These two mark the item already in use, so they take no taps.
    btnInUse->SetInteractable(false);
    btnInUseFrame->SetInteractable(false);
    btnPlus->onClick = [this] { OnClickPlus(); };
    btnConfirmFormation->onClick = [this] { OnConfirmChangePrimaryFormationButtonClicked(); };
    btnCloseFormation->onClick = [this] { CloseSelectHeroPanel(); };
    // The templates are switched off so that they do not appear as items themselves.
    avatarItemPrefab->SetActive(false);
    frameAvatarItemPrefab->SetActive(false);
    heroCellTemplate->GetNode()->SetActive(false);
    for (const auto& popup : {changingNamePopup.Ptr(), changingIntroPopup.Ptr(),
                              changingAvatarPopup.Ptr(), PanelSelect.Ptr(), PanelCoverBg.Ptr()})
        popup->SetActive(false);
    InitSquadSlots();
    // The handler captures this, so OnObjectDestroyed has to disconnect it before the screen is
    // gone.
    if (auto* texts = LocalizationManager::TryInstance())
        languageChanged = texts->OnLanguageChanged.Connect([this](int) { OnLanguageChanged(); });
}

// Unsubscribes as well, for a screen destroyed without being hidden first; after OnHidden the
// subscribed flag makes that call do nothing.
void ProfileScene::OnObjectDestroyed() {
    languageChanged.Disconnect();
    Unsubscribe();
    Controller::OnObjectDestroyed();
}

// Accepts ViewData or a GuildProfileView, which is converted. Null or any other type leaves
// viewData null, and that opens the player's own profile.
void ProfileScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    viewData = std::dynamic_pointer_cast<ViewData>(data);
    if (const auto guild = std::dynamic_pointer_cast<GuildProfileView>(data))
        viewData = std::make_shared<ViewData>(*guild);
    // Must run before ShowData, which chooses its branch from the mode worked out here.
    ExportInternalData();
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    ShowData();
    IsAsyncComplete = true;
    InitSquad();
    DisableBtnChange();
    Subscribe();
}

void ProfileScene::OnTopView() {
    Controller::OnTopView();
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    // Takes up the events again after OnHidden dropped them, then redraws, because changes made
    // while the screen was hidden were not delivered to it.
    Subscribe();
    ShowData();
}

void ProfileScene::OnHidden() {
    Controller::OnHidden();
    Unsubscribe();
    // Once unsubscribed, the screen no longer receives the end event that would take its loading
    // popup down, so the popup is hidden here.
    if (auto* box = OverlayMessageBox::TryInstance()) box->HideLoadingPopup(BlockKey(loadingKey));
}

// OnActive and OnTopView both call this, possibly in a row; the flag keeps the screen from
// registering twice.
void ProfileScene::Subscribe() {
    if (subscribed) return;
    subscribed = true;
    auto& bus = EventObsever::Instance();
    bus.RegisterEvent<GuildChangeDataEvent>(this);
    bus.RegisterEvent<FriendBeginUpdateDataEvent>(this);
    bus.RegisterEvent<FriendEndUpdateDataEvent>(this);
}

// Has to mirror the list in Subscribe: an event added there and not here would stay registered to
// a hidden or destroyed screen.
void ProfileScene::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    auto& bus = EventObsever::Instance();
    bus.UnRegisterEvent<GuildChangeDataEvent>(this);
    bus.UnRegisterEvent<FriendBeginUpdateDataEvent>(this);
    bus.UnRegisterEvent<FriendEndUpdateDataEvent>(this);
}

// ShowData rewrites the labels set from code, while the cards and hero cells hold texts of their
// own. Inactive squad cards are skipped.
void ProfileScene::OnLanguageChanged() {
    ShowData();
    for (const auto& card : listPlayerItems) {
        if (card->GetNode()->ActiveSelf()) card->RefreshViewData();
    }
    for (const auto& [genId, cell] : heroCells) cell->RefreshViewData();
}

std::string ProfileScene::LoadingKey() const {
    return loadingKey;
}

// Friend updates put up and take down a loading popup under this screen's key, and guild changes
// reload the member. The player's own profile ignores all three events.
void ProfileScene::OnEvent(const EventBase& eventBase) {
    switch (eventBase.Id) {
        case EventEnum::FriendBeginUpdateData:
            if (internalData.mySelf) return;
            if (auto* box = OverlayMessageBox::TryInstance())
                box->ShowLoadingPopup(BlockKey(loadingKey), ScreenTexts::Tr("STRING_LOADING"));
            return;
        case EventEnum::FriendEndUpdateData:
            if (internalData.mySelf) return;
            if (auto* box = OverlayMessageBox::TryInstance())
                box->HideLoadingPopup(BlockKey(loadingKey));
            // Redrawn because the update may have changed whether this player is a friend, which
            // decides between the add and unfriend buttons.
            ShowData();
            return;
        case EventEnum::GuildChangeDataEvent: {
            // A change that arrives while BUSY_HANDLE is not empty is dropped, not queued.
            if (internalData.mySelf || !internalData.guildView || !BUSY_HANDLE.empty()) return;
            // The cast relies on the case label: an event with this Id is taken to be a
            // GuildChangeDataEvent.
            const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
            if (change.type == "INFO" || change.type == "APPLICATIONS") (void)RefreshAsync();
            return;
        }
        default:
            return;
    }
}

// ---- Mode and data ----

void ProfileScene::ExportInternalData() {
    // Starts from a fresh value so nothing carries over from the previous opening.
    internalData = InternalData{};
    if (viewData) {
        const User* save = GameData::TrySave();
        // Opening one's own id from a list also counts as the own profile. With viewData but no
        // save loaded, the profile is treated as another player's.
        internalData.mySelf = save && viewData->playerId == save->id;
        internalData.guildView = viewData->guildView;
        internalData.profileView = viewData->profileView;
        internalData.myRole = viewData->myRole;
    } else {
        internalData.mySelf = true;
    }
}

void ProfileScene::ShowStage(int areaStage) {
    stageText->SetText(ScreenTexts::Tr("STRING_STAGE") + StageSuffix(areaStage));
}

// An id without a sprite clears the image, so the picture of the previously shown player does not
// remain. ShowFrame does the same for frames.
void ProfileScene::ShowAvatar(const std::string& avatarId) {
    if (const Engine::Sprite* sprite = GetAvatarById(avatarId)) {
        avatarImage->SetSprite(*sprite);
    } else {
        avatarImage->SetSprite(std::string());
    }
}

void ProfileScene::ShowFrame(const std::string& frameId) {
    if (const Engine::Sprite* sprite = GetFrameAvatarById(frameId)) {
        frameAvatarImage->SetSprite(*sprite);
    } else {
        frameAvatarImage->SetSprite(std::string());
    }
}

// Redraws the whole screen from the save or from viewData, and may be called at any time after
// ExportInternalData. Fields that some path below leaves unset are cleared first, so old text
// cannot survive a switch of mode or player.
void ProfileScene::ShowData() {
    manageMemberButton->GetNode()->SetActive(false);
    serverText->SetText("");
    guildText->SetText("");
    introText->SetText("");
    // Set without notifying, so filling the field from code does not run its change handlers as
    // typing would.
    inputIntro->SetTextWithoutNotify("");
    if (internalData.mySelf) {
        const User* save = GameData::TrySave();
        // With no save loaded the cleared labels stay and the remaining nodes keep their state.
        if (!save) return;
        ShowStage(save->lb ? save->lb->currentAreaStage : 0);
        guildText->GetNode()->SetActive(true);
        guildText->SetText(ScreenTexts::Labelled(kGuildLabel, ownGuildName ? ownGuildName() : ""));
        playerNameText->SetText(save->name);
        playerLevelText->SetText(std::to_string(save->progress ? save->progress->currentLevel : 0));
        const MainCharacterData* main = save->inventory && save->inventory->mainCharacter
                                            ? save->inventory->mainCharacter.TryGet()
                                            : nullptr;
        ShowAvatar(main ? main->avatarId : std::string());
        ShowFrame(main ? main->frameId : std::string());
        idText->SetText(ScreenTexts::Labelled("STRING_ID", save->id));
        powerText->SetText(NumberFormatUtil::FormatCombatPowerAll(save->combatPower));
        vipText->SetText("VIP " +
                         std::to_string(save->progress ? save->progress->currentLevelVip : 0));
        const std::string description = save->profile ? save->profile->description : std::string();
        // The prompt goes into the label alone. The input stays empty, so the prompt is not
        // offered as text to edit.
        if (description.empty()) {
            introText->SetText(ScreenTexts::Tr("STRING_ENTER_NEW_INTRO"));
        } else {
            inputIntro->SetTextWithoutNotify(description);
            introText->SetText(description);
        }
        // The own profile shows the edit controls, settings and level, and hides the block for
        // other players. The other branch sets the same nodes the opposite way, so a node switched
        // in one branch must be switched in both.
        ShowChildren(*editList, true);
        changeNameButton->GetNode()->SetActive(true);
        changeIntroButton->GetNode()->SetActive(true);
        otherGameobject->SetActive(false);
        settingButton->GetNode()->SetActive(true);
        levelPanel->SetActive(true);
        return;
    }
    // viewData cannot be null from here on, because ExportInternalData sets mySelf whenever it is.
    ShowStage(viewData->areaStage);
    playerNameText->SetText(viewData->playerName);
    ShowAvatar(viewData->avatarId);
    idText->SetText(ScreenTexts::Labelled("STRING_ID", viewData->playerId));
    // A member of the player's own guild, opened from it, is in the guild the player is in. Of
    // anyone else the profile carries no guild, and a bare label would read as a missing name.
    const bool inOwnGuild = viewData->guildView && !viewData->guildRole.empty();
    const std::string guildName = inOwnGuild && ownGuildName ? ownGuildName() : std::string();
    guildText->GetNode()->SetActive(!guildName.empty());
    guildText->SetText(ScreenTexts::Labelled(kGuildLabel, guildName));
    powerText->SetText(NumberFormatUtil::FormatCombatPowerAll(viewData->combatPower));
    vipText->SetText("VIP " + std::to_string(viewData->vip));
    if (!viewData->description.empty()) {
        inputIntro->SetTextWithoutNotify(viewData->description);
        introText->SetText(viewData->description);
    }
    // Read from the friend data at hand, without waiting for a request. With no manager or no data
    // the player counts as not a friend, so the add button shows; OnTapAddFriend checks the lists
    // again before sending.
    bool isFriend = false;
    if (auto* friends = FriendManager::TryInstance()) {
        if (const auto data = friends->Data())
            isFriend = FriendRules::FindUser(data->friends, viewData->playerId) != nullptr;
    }
    otherGameobject->SetActive(true);
    ShowChildren(*editList, false);
    changeNameButton->GetNode()->SetActive(false);
    changeIntroButton->GetNode()->SetActive(false);
    ShowChildren(*friendList, true);
    settingButton->GetNode()->SetActive(false);
    levelPanel->SetActive(false);
    addFriendButton->GetNode()->SetActive(!isFriend);
    unFriendButton->GetNode()->SetActive(isFriend);
    // Set last from the roles; the button was switched off at the top so that it stays hidden on
    // the own profile.
    manageMemberButton->GetNode()->SetActive(
        CanManageMember(viewData->guildView, viewData->myRole, viewData->guildRole));
}

// ---- Back key ----

bool ProfileScene::CloseOnePopup() {
    // The order decides which popup closes when several are active, since one call closes one
    // popup. The result tells OnKeyBack whether the key press has been used up.
    const std::shared_ptr<Engine::Node> order[] = {changingAvatarPopup.Ptr(),
                                                   changingNamePopup.Ptr(),
                                                   changingIntroPopup.Ptr(), PanelSelect.Ptr()};
    for (const auto& popup : order) {
        if (!popup->ActiveSelf()) continue;
        popup->SetActive(false);
        // The cover is shared by the four popups, so it goes whichever of them closes.
        PanelCoverBg->SetActive(false);
        PlayUiSound(UiClipId::UI_back_cancel_btn);
        // Leaving hero selection this way puts the saved formation back into the view, replacing
        // choices that were not confirmed.
        if (popup == PanelSelect.Ptr()) {
            const User* save = GameData::TrySave();
            if (save && save->profile) UpdatePrimaryFormationView(save->profile->primaryHeroes);
        }
        return true;
    }
    return false;
}

// The first press closes an open popup and stays on the screen. With none open, the 3D preview is
// hidden before the base class handles the key.
void ProfileScene::OnKeyBack() {
    if (CloseOnePopup()) return;
    if (auto* preview = Character3DViewUI::Instance()) preview->Hide();
    Controller::OnKeyBack();
}

}  // namespace Velkar
