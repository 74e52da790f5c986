#include "campaign/menu/overlay_menu.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "shop/offers/trigger_offers.h"
#include "social/avatar/profile_scene.h"
#include "social/ban/popup_ban_user.h"
#include "social/mail/inbox_manager.h"
#include "social/mail/popup_mailbox.h"
#include "social/reddot/reddot_manager.h"
#include "social/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

OverlayMenu* instance = nullptr;

}  // namespace

OverlayMenu& OverlayMenu::Instance() {
    if (!instance) throw std::logic_error("the overlay menu is not loaded");
    return *instance;
}

OverlayMenu* OverlayMenu::TryInstance() {
    return instance;
}

void OverlayMenu::OnAwake() {
    instance = this;
    tabsMain->onTabChanged = Call(&OverlayMenu::OnMenuToggleChanged);
    btnAvatar->onClick = Call(&OverlayMenu::OnAvatarClicked);
    btnAddGems->onClick = Call(&OverlayMenu::OnAddGemsClicked);
    btnQuest->onClick = Call(&OverlayMenu::OnTapQuest);
    btnMail->onClick = Call(&OverlayMenu::OnMailClicked);
    mailChanged =
        InboxManager::OnChanged().Connect([this](const InboxChanged&) { RefreshMailBadge(); });
    tabsMain->SelectWithoutNotify(int(selected));
    ShowPlayer(player);
    if (GameData::TrySave()) StartSocial();
}

// After log-in: fresh badge nodes, the mail service and the repair of the tutorial triggers.
void OverlayMenu::StartSocial() {
    ReddotManager::Instance().Init();
    ReddotManager::Instance().CheckReddot(ReddotName::All);
    InboxManager::SetActive(true);
    BannedUserManager::Instance().StartWatching();
    RefreshMailBadge();
    ShowAvatar();
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->CheckCurrentStageFeatureStartGame();
        tutorial->CheckForceCompleteFeaturePart();
        std::string feature;
        const User& save = GameData::Save();
        const int next = Utilities::GetNextAreaStage(save.lb ? save.lb->currentAreaStage : 0);
        if (tutorial->GetActiveFeatureByUnlockedStage(next, feature)) {
            tutorial->ActivateFeatureTutorial(feature);
        }
    }
}

void OverlayMenu::OnStart() {
    // The overlay opens on the home screen.
    if (SceneManager::TryInstance()) StartRoutine(SwitchTab(int(selected)));
}

void OverlayMenu::OnObjectDestroyed() {
    mailChanged = {};
    if (instance == this) {
        instance = nullptr;
        InboxManager::SetActive(false);
        BannedUserManager::Instance().StopWatching();
    }
    Controller::OnObjectDestroyed();
}

void OverlayMenu::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (const User* save = GameData::TrySave()) {
        PlayerSummary shown = player;
        shown.name = save->name;
        if (save->progress) {
            shown.level = save->progress->currentLevel;
            shown.experience = float(save->progress->currentExp);
        }
        ShowPlayer(shown);
        TriggerOffers::CheckAddTriggerOffer();
    }
    IsAsyncComplete = true;
}

// The saved picture; a hero the library no longer holds falls back to the default.
void OverlayMenu::ShowAvatar() {
    const User* save = GameData::TrySave();
    if (!save || !save->inventory || !save->inventory->mainCharacter) {
        avatarUi->SetData(std::string(ProfileScene::DefaultAvatarId), 0, "");
        return;
    }
    const auto& main = *save->inventory->mainCharacter;
    const std::string hero = ProfileScene::CharacterIdFromAvatarId(main.avatarId);
    if (!save->library || !save->library->unlockedCharacters.Contains(hero)) {
        ProfileScene::RequestChangeAvatarToDefault();
    }
    avatarUi->SetData(main.avatarId, 0, main.frameId);
}

void OverlayMenu::RefreshMailBadge() {
    ReddotManager& dots = ReddotManager::Instance();
    dots.CheckReddot(ReddotName::RightDropdown);
    badgeMail->SetVisible(dots.HaveReddot(ReddotName::Mail));
}

void OverlayMenu::OnMailClicked() {
    SceneManager::Instance().Popup(std::string(PopupMailbox::kScene), nullptr);
}

void OverlayMenu::ShowPlayer(const PlayerSummary& shown) {
    player = shown;
    txtName->SetText(player.name);
    txtLevel->SetText(fmt::format("{}", player.level));
    const float needed = player.experienceToNext > 0 ? player.experienceToNext : 1;
    barExp->SetValue(std::clamp(player.experience / needed, 0.0f, 1.0f));
    barExp->SetText(fmt::format("{}/{}", NumberFormatUtil::FormatMoney(player.experience),
                                NumberFormatUtil::FormatMoney(needed)));
    txtCombatPower->SetText(NumberFormatUtil::FormatCombatPowerAll(player.combatPower));
    txtGold->SetText(NumberFormatUtil::FormatMoney(player.gold));
    txtGems->SetText(NumberFormatUtil::FormatMoney(player.gems));
}

void OverlayMenu::ChangeToggle(MainTab tab) {
    if (auto* manager = SceneManager::TryInstance()) manager->CloseAllCurrentScene();
    tabsMain->Select(int(tab));
}

void OverlayMenu::OnMenuToggleChanged(int index) {
    if (index < 0 || index >= kTabCount) return;
    selected = MainTab(index);
    if (index == lastToggleOn || isSwitchToggle) return;
    StartRoutine(SwitchTab(index));
}

Engine::Task<> OverlayMenu::SwitchTab(int index) {
    isSwitchToggle = true;
    struct Done {
        OverlayMenu* menu;
        ~Done() { menu->isSwitchToggle = false; }
    } done{this};
    const auto input = LockUserInterface();
    struct Unlock {
        OverlayMenu* menu;
        std::string key;
        ~Unlock() { menu->UnLockUserInterface(key); }
    } unlock{this, input};
    if (MainTab(index) == MainTab::ComingSoon) {
        auto message = std::make_shared<PopupMessage::MessageData>();
        message->Title = "STRING_NOTICE";
        message->Message = "STRING_COMING_SOON";
        message->Yes = "STRING_OK";
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                                message);
        co_return;
    }
    const std::string scene(kTabScenes[std::size_t(index)]);
    // A game without the roster (a test of this menu alone) only shows the choice.
    const auto* scenes = Engine::SceneLoader::TryCurrent();
    if (MainTab(index) == MainTab::Formation && (!scenes || !scenes->IsRegistered(scene))) {
        lastToggleOn = index;
        co_return;
    }
    try {
        co_await SceneManager::Instance().AsyncTabView(scene);
        lastToggleOn = index;
    } catch (const std::exception& failure) {
        // The old tab view stays; the screen manager has told the player.
        LogWarning(Engine::LogChannel::Scenes, "tab {} did not open: {}", scene, failure.what());
    }
}

void OverlayMenu::OnAvatarClicked() {
    // The player profile leads to the settings; until it exists the avatar opens them itself.
    Pending("social", "open the player profile");
    (void)SceneManager::Instance().Popup("s_setting");
}

void OverlayMenu::OnTapQuest() {
    (void)SceneManager::Instance().Popup("s_quest");
}

void OverlayMenu::OnAddGemsClicked() {
    Pending("shop", "open the gem shop");
}

void OverlayMenu::PopupToastMessage(std::string message) {
    if (auto* toast = ToastMessageController::TryInstance()) {
        toast->PopupToastMessage(std::move(message));
    } else {
        LogInfo(Engine::LogChannel::Scenes, "toast without a toast layer: {}", message);
    }
}

}  // namespace Velkar
