/*
 * Shows which identities the account already has and links a further one on request. A provider
 * tap goes through LinkAfterTap to OnTapLinkAccount, which sets the busy flag and turns exceptions
 * into a notice, and on to Link, which fetches the credential, sends it and stores the record that
 * comes back. CheckLinkAccount draws the screen from the local save, so the save has to be updated
 * before the redraw. E-mail linking and account switching are handed to the EnterYourEmail screen.
 */
#include "boot/account/popup_link_account.h"
#include "net/endpoints/account/account_requests.h"

#include "boot/account/account_flows.h"
#include "boot/account/enter_your_email.h"
#include "boot/account/social_login.h"
#include "boot/startup/boot_server_ui.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "events/quests/quest_helper.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"

namespace Velkar {
namespace {

constexpr double kTapDelayMs = SoundManager::delay_time * 1000.0;

bool Filled(const std::optional<std::string>& id) {
    return id && !id->empty();
}

}  // namespace

void PopupLinkAccountScene::OnAwake() {
    closeButton->onClick = Call(&PopupLinkAccountScene::OnTapBackButton);
    changeAccountButton->onClick = Call(&PopupLinkAccountScene::OnChangeAccountClick);
    facebookButton->onClick = Call(&PopupLinkAccountScene::onClickLoginFacebook);
    googlePlayButton->onClick = Call(&PopupLinkAccountScene::onClickLoginGoogle);
    buttonSignUpClick->onClick = Call(&PopupLinkAccountScene::OnSignUpClick);
    // No Game Center provider exists on this platform.
    gameCenterButton->GetNode()->SetActive(false);
    googlePlayButton->GetNode()->SetActive(true);
    // A provider account chosen on an earlier visit is thus not linked without the player being
    // asked.
    CurrentSocial().LogOut();
}

void PopupLinkAccountScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    isNetworkBusy = false;
    CheckLinkAccount();
}

// Unlike OnActive, this leaves isNetworkBusy as it is, so a link in progress keeps the close
// button blocked.
void PopupLinkAccountScene::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    CheckLinkAccount();
}

void PopupLinkAccountScene::CheckLinkAccount() {
    notSignup->SetActive(true);
    alreadySignup->SetActive(false);
    const User* save = GameData::TrySave();
    // Without a save or a link record the sign-up panel set above stays, and the provider texts
    // are left as they were.
    if (!save || !save->accountLogin) return;
    const LinkAccountData& links = *save->accountLogin;
    if (links.drumvalePass && Filled(links.drumvalePass->email)) {
        notSignup->SetActive(false);
        alreadySignup->SetActive(true);
        txtAccountInfor->SetText(*links.drumvalePass->email);
    }
    // Plain provider names go in first, and the loop then overwrites the linked ones. With a
    // googleId of "g1" and an empty facebookId, Google gets the connected text and a disabled
    // button, while Facebook keeps its name.
    txtGoogle->SetText(Tr("STRING_GOOGLE"));
    txtGameCenter->SetText(Tr("STRING_GAMECENTER"));
    txtFacebook->SetText(Tr("STRING_FACEBOOK"));
    const std::pair<const std::optional<std::string>*, std::pair<Engine::Button*, Engine::Label*>>
        identities[] = {{&links.googleId, {&*googlePlayButton, &*txtGoogle}},
                        {&links.gameCenterId, {&*gameCenterButton, &*txtGameCenter}},
                        {&links.facebookId, {&*facebookButton, &*txtFacebook}}};
    for (const auto& [id, parts] : identities) {
        if (!Filled(*id)) continue;
        parts.first->SetInteractable(false);
        parts.second->SetText(Tr("STRING_CONNECTED"));
    }
}

void PopupLinkAccountScene::OnTapBackButton() {
    if (!isNetworkBusy) OnKeyBack();
}

void PopupLinkAccountScene::OnChangeAccountClick() {
    auto data = std::make_shared<EnterYourEmail::EnterEmailData>();
    // Both buttons open the same screen; this flag alone selects signing in to another account
    // over adding an e-mail.
    data->isSwitchAccount = true;
    // A full-screen view over the account screen, shown at once.
    (void)SceneManager::Instance().AsyncView(std::string(EnterYourEmail::kScene), true, data);
}

void PopupLinkAccountScene::OnSignUpClick() {
    auto data = std::make_shared<EnterYourEmail::EnterEmailData>();
    data->isSwitchAccount = false;
    // A full-screen view over the account screen, shown at once.
    (void)SceneManager::Instance().AsyncView(std::string(EnterYourEmail::kScene), true, data);
}

void PopupLinkAccountScene::onClickLoginGoogle() {
    LinkAfterTap(AccountType::GG);
}

void PopupLinkAccountScene::onClickLoginFacebook() {
    LinkAfterTap(AccountType::FB);
}

void PopupLinkAccountScene::onClickLoginiOS() {
    LinkAfterTap(AccountType::GC);
}

Engine::Task<> PopupLinkAccountScene::LinkAfterTap(AccountType kind) {
    PlayUiSound(UiClipId::UI_tap);
    co_await Engine::DelayRealtime(kTapDelayMs);
    co_await OnTapLinkAccount(kind);
}

Engine::Task<> PopupLinkAccountScene::Message(std::string key, bool notLocalized) {
    co_await AccountRules::ShowNotice(std::move(key), notLocalized);
}

Engine::Task<> PopupLinkAccountScene::OnTapLinkAccount(AccountType kind) {
    if (kind == AccountType::DRUMVALE) {
        // E-mails are linked through the e-mail screen.
        isNetworkBusy = false;
        co_await Message("STRING_COMING_SOON");
        co_return;
    }
    isNetworkBusy = true;
    std::string failure;
    try {
        co_await Link(kind);
    } catch (const Engine::TaskCanceled&) {
        // Cleared before rethrowing, or the close button would stay blocked after a cancelled
        // link. Cancellation shows no notice.
        isNetworkBusy = false;
        throw;
    } catch (const std::exception& error) {
        // Only stored here: C++ does not allow co_await in a catch handler, so the notice follows
        // after the try block.
        failure = error.what();
    }
    isNetworkBusy = false;
    if (!failure.empty()) co_await Message(failure, true);
}

Engine::Task<> PopupLinkAccountScene::Link(AccountType kind) {
    const CredentialStep step = co_await AccountRules::CollectCredential(kind, {}, {});
    if (!step.credential) {
        // The flag drops before the notice, so the close button does not depend on how long the
        // notice stays open. An empty message ends the attempt quietly.
        isNetworkBusy = false;
        if (!step.message.empty()) co_await Message(step.message);
        co_return;
    }
    auto& server = ServerManager::Instance();
    LinkAccountRequest request;
    AccountRules::PutCredential(request, kind, *step.credential);
    const auto answer = co_await AccountRequests::LinkToAccount(std::move(request));
    isNetworkBusy = false;
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    const std::string message = AccountRules::LinkMessage(answer.accountLinkStatus, kind);
    // Only SUCCESS replaces the local link record, and as a whole; other statuses just show their
    // message. The save is looked up after the awaits rather than held across them.
    if (answer.accountLinkStatus == EAccountLinkStatus::SUCCESS) {
        if (User* save = GameData::TrySave()) save->accountLogin = answer.accountLink;
    }
    QuestHelper::UpdateQuestLocal();
    co_await Message(message);
    // Redraws from the record just stored; this runs for the other link statuses as well.
    OnActive(nullptr);
}

}  // namespace Velkar
