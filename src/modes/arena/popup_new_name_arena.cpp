/*
 * Checks a new profile name locally, sends it to the server and, once accepted, stores it in the
 * save and moves on to the arena. OnActive fills the field with the current name, and the confirm
 * button leads through the rule and banned-word tests to SaveNameAsync. Each refusal shows its own
 * message and returns, leaving the popup open for another try.
 */
#include "modes/arena/popup_new_name_arena.h"
#include "net/endpoints/account/account_requests.h"

#include <algorithm>
#include <cctype>

#include "core/state/game_data.h"
#include "core/text/validation.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "guild/service/guild_manager.h"
#include "modes/arena/scene_arena.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

void PopupNewNameArena::OnAwake() {
    btnConfirm->onClick = Call(&PopupNewNameArena::OnConfirmChangeNameButtonClicked);
    inputName->SetMaxLength(kMaxLength);
}

void PopupNewNameArena::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    const User* save = GameData::TrySave();
    const std::string name = save ? save->name : std::string();
    // Set without notification, so that filling in the current name does not count as typing by
    // the player.
    inputName->SetTextWithoutNotify(name);
    playerNameText->SetText(name);
    changeButtonText->SetText(ScreenTexts::Tr("STRING_CONFIRMATION"));
    HideModeBarsFor(kScene);
}

void PopupNewNameArena::OnHidden() {
    ReturnController::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

Engine::Task<> PopupNewNameArena::OnConfirmChangeNameButtonClicked() {
    const std::string name = inputName->Text();
    if (!Utilities::IsProfileNameValid(name)) {
        co_await ShowModeNotice("STRING_NOTICE", "STRING_NAME_RULE");
        co_return;
    }
    // Only the banned-word test uses the lowered copy: "ArEnA" is tested as "arena" but sent as
    // typed. The cast to unsigned char is needed because std::tolower is undefined for negative
    // char values.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Utilities::ContainBanWords(lower)) {
        co_await ShowModeNotice("STRING_NOTICE", "PROFILE_NAME_IS_BAN_WORD");
        co_return;
    }
    PlayUiSound(UiClipId::UI_tap);
    co_await SaveNameAsync(name);
}

Engine::Task<> PopupNewNameArena::SaveNameAsync(std::string name) {
    ChangeProfileNameRequest request;
    request.profileName = name;
    ChangeProfileNameResponse answer;
    {
        // The guard lives for this block only, so it is gone before an error box or the
        // name-in-use box has to take input.
        CanvasEventsOff input(this);
        answer = co_await AccountRequests::ChangeProfileName(request);
    }
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    // A taken name arrives as a successful answer with this flag, so it needs a test of its own
    // after Failed(). A missing flag counts as not taken.
    if (answer.duplicateName.value_or(false)) {
        if (auto* box = OverlayMessageBox::TryInstance()) co_await box->ShowPopupNameInUse();
        co_return;
    }
    // The save changes only after both tests, so a refused name is not shown as the player's own.
    if (User* save = GameData::TrySave()) {
        save->name = name;
        if (save->inventory && save->inventory->mainCharacter)
            save->inventory->mainCharacter->renameTime = answer.renameTime;
    }
    // The guild's member list shows the new name once it is fetched again.
    if (auto* guild = GuildManager::TryInstance()) guild->Change(GuildManager::INFO);
    // YES is set on this path alone, before the popup closes, so that whoever opened it can read
    // the outcome.
    returnedData->Result = ReturnedData::YES;
    co_await SceneManager::Instance().AsyncView(std::string(SceneArena::kScene), true);
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
