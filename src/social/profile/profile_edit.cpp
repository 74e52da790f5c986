// Renaming the player and editing the profile description, each in a sub-popup of the own
// profile: the input is checked first, a rename after the first costs the configured item, and
// the save changes only once the server agreed.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/validation.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/letter_case.h"
#include "net/endpoints/account/account_requests.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "records/social/social_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/locale/localization_manager.h"
#include "social/avatar/profile_scene.h"
#include "social/profile/profile_rules.h"
#include "widgets/prices/price_colours.h"

namespace Velkar {
namespace {

// Only the blank is trimmed, as the description rule allows no other white space anyway.
std::string TrimBlanks(const std::string& text) {
    // For "  hi there " the first non-blank is at 2 and the last at 9, so 8 characters from
    // position 2 remain: "hi there". Blanks between words are kept.
    const auto first = text.find_first_not_of(' ');
    // Empty or all-blank text ends here; substr would throw on a start of npos.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Unlike a plain lookup this adds an empty main character record to the save if there is none, so
// that a rename can store its count there. Null only without a save or an inventory.
MainCharacterData* OwnMainCharacter() {
    User* save = GameData::TrySave();
    if (!save || !save->inventory) return nullptr;
    if (!save->inventory->mainCharacter)
        save->inventory->mainCharacter = Engine::MakeRef<MainCharacterData>();
    return save->inventory->mainCharacter.TryGet();
}

// Counts the renames made so far; below 1 the next one is free. Without a save it reads 0 too.
int RenameTime() {
    const MainCharacterData* main = OwnMainCharacter();
    return main ? main->renameTime : 0;
}

// Amounts are floats, hence the casts of costItemCount wherever the two are compared. Without a
// save the player holds 0.
float Held(const std::string& itemId) {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0;
}

// With no second argument the box gets an empty label for "no"; AskNotEnough passes one because it
// needs a real answer.
std::shared_ptr<PopupMessage::MessageData> Notice(std::string message, std::string no = {}) {
    auto data = PopupMessage::Notice(std::move(message), false, std::move(no));
    return data;
}

}  // namespace

// Reads the price that the popup and SaveNameAsync use later, so it must run before either of
// them.
void ProfileScene::InitChangeNamePanel() {
    const ConfigAll* config = GameData::TryConfig();
    const std::string cost =
        config && config->FeatureConstant ? config->FeatureConstant->profileRenameCost : "";
    // The cost is written as item id, dash, amount: "ITEM-200" has its dash at 4 and gives "ITEM"
    // and 200. The first dash splits, so the id itself may hold none. Without a dash the whole
    // text is the id and the amount is 0, as it is when atoi finds no number.
    const auto dash = cost.find('-');
    costItemId = cost.substr(0, dash);
    costItemCount = dash == std::string::npos ? 0 : std::atoi(cost.c_str() + dash + 1);
    if (auto* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* icon = icons->GetItemIcon(costItemId))
            renameCostIconImage->SetSprite(*icon);
    }
    // Only a starting text; each opening of the popup writes the button anew, as free or with the
    // price.
    changeButtonText->SetText(std::to_string(costItemCount));
    inputName->SetMaxLength(Utilities::PROFILE_NAME_MAX_LENGTH);
}

void ProfileScene::InitChangeIntroPanel() {
    inputIntro->SetMaxLength(Utilities::PROFILE_INTRO_MAX_LENTH);
}

// Fills the popup from the save on each opening, so a name typed earlier and not confirmed is
// dropped.
void ProfileScene::OnChangeNameButtonClicked() {
    const User* save = GameData::TrySave();
    inputName->SetTextWithoutNotify(save ? save->name : std::string());
    // The hint promises a free change only while the first one is still to come.
    txtNameHint->SetTextKey(RenameTime() < 1 ? "STRING_NAME_HINT" : "STRING_NAME_HINT_PAID");
    // With 0 renames the icon is hidden and the button says free; from 1 on it shows icon and
    // amount. Both branches set all three properties, since the popup is reused after the first
    // rename.
    if (RenameTime() < 1) {
        renameCostIconImage->GetNode()->SetActive(false);
        changeButtonText->SetText(ScreenTexts::Tr("STRING_FREE"));
        changeButtonText->SetTextColour(kPriceOnGold);
    } else {
        changeButtonText->SetText(std::to_string(costItemCount));
        // The colour only tells whether the player can pay. The button stays usable, and
        // SaveNameAsync checks the amount again.
        changeButtonText->SetTextColour(
            PriceColourOnGold(Held(costItemId) >= static_cast<float>(costItemCount)));
        renameCostIconImage->GetNode()->SetActive(true);
    }
    PlayUiSound(UiClipId::UI_pop);
    // The popup dims the whole screen itself; the cover belongs to the hero choice below.
    changingNamePopup->SetActive(true);
}

// Checks what can be judged locally, the name rule before the banned words, and leaves the popup
// open on a refusal so that the player can correct the text.
void ProfileScene::OnConfirmChangeNameButtonClicked() {
    const std::string name = inputName->Text();
    SceneManager& screens = SceneManager::Instance();
    if (!Utilities::IsProfileNameValid(name)) {
        (void)screens.Popup(std::string(PopupMessage::kScene), Notice("STRING_NAME_RULE"));
        return;
    }
    // The name is lowered for this comparison only; it is saved as typed.
    if (Utilities::ContainBanWords(Engine::ToLowerAscii(name))) {
        (void)screens.Popup(std::string(PopupMessage::kScene), Notice("PROFILE_NAME_IS_BAN_WORD"));
        return;
    }
    SaveNameAsync(name);
    PlayUiSound(UiClipId::UI_tap);
}

// Offers the way to the shop when the rename item runs short. Any answer but yes, including none,
// ends it; a locked shop gives a toast with its unlock condition instead.
Engine::Task<> ProfileScene::AskNotEnough() {
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), Notice("POPUP_NOT_ENOUGH_CURRENCY", "STRING_CANCEL"));
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    if (Utilities::CheckUnlockFeature("shop")) {
        // The shop is reached through a hook that may be unset, and calling an empty one would
        // fail.
        if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
        co_return;
    }
    const int require = ProfileRules::UnlockRequire("shop");
    ToastMessageController::Show(LocalizationUtilitites::GetUnlockText(require));
}

// The name is taken by value because the coroutine goes on after the caller's string is gone. The
// save is touched only after every refusal has been ruled out: too few items, an error, a name in
// use.
Engine::Task<> ProfileScene::SaveNameAsync(std::string name) {
    // The free first rename skips this check, so it works without holding the item.
    if (RenameTime() > 0 && Held(costItemId) < static_cast<float>(costItemCount)) {
        co_await AskNotEnough();
        co_return;
    }
    ServerManager& server = ServerManager::Instance();
    ChangeProfileNameResponse answer;
    {
        // The inner block ends the input guard as soon as the answer is in; the boxes shown below
        // need the player's input.
        const CanvasEventsOff inputOff(*this);
        answer = co_await AccountRequests::ChangeProfileName({.profileName = name});
    }
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // A taken name arrives as a flag and not as an error message, so it needs its own check. A
    // missing flag counts as not taken.
    if (answer.duplicateName.value_or(false)) {
        co_await ShowNameInUse();
        co_return;
    }
    User& save = GameData::Save();
    save.name = name;
    // Takes over the amounts the server reports as left instead of subtracting the price here, so
    // the inventory follows the server's count.
    for (const auto& [itemId, amount] : answer.itemsRemain)
        server.UpdateInventoryItem(itemId, amount);
    EventSpendCurrency spend;
    spend.virtual_currency_name = costItemId;
    spend.item_name = ScreenTexts::Tr("TOOLTIP_NAME_" + costItemId);
    spend.value = static_cast<float>(costItemCount);
    spend.feature_name = "f_profile";
    AnalyticManager::LogEvent(spend);
    // The count comes from the server as well. Once it is 1 or more, the next opening of the popup
    // shows the price.
    if (MainCharacterData* main = OwnMainCharacter()) main->renameTime = answer.renameTime;
    playerNameText->SetText(name);
    // Tested because the popup may have been closed during the wait; the cover is then left as it
    // is.
    if (changingNamePopup->ActiveSelf()) {
        changingNamePopup->SetActive(false);
        PanelCoverBg->SetActive(false);
    }
    // The guild's member list shows the new name once it is fetched again.
    if (guildNameChanged) guildNameChanged();
}

// A stored description goes into the input for editing. Without one the label gets the prompt
// text, which SaveIntroAsync replaces after a successful save.
void ProfileScene::OnChangeIntroButtonClicked() {
    const User* save = GameData::TrySave();
    const std::string description =
        save && save->profile ? save->profile->description : std::string();
    if (!description.empty()) {
        inputIntro->SetTextWithoutNotify(description);
    } else {
        introText->SetText(ScreenTexts::Tr("STRING_ENTER_NEW_INTRO"));
    }
    PlayUiSound(UiClipId::UI_pop);
    changeIntroButtonText->SetText(ScreenTexts::Tr("STRING_CHANGE"));
    // The popup dims the whole screen itself; the cover belongs to the hero choice below.
    changingIntroPopup->SetActive(true);
}

void ProfileScene::OnConfirmChangeIntroButtonClicked() {
    // Trimmed before the checks, so the text that is judged is exactly the text that is sent and
    // stored.
    const std::string text = TrimBlanks(inputIntro->Text());
    SceneManager& screens = SceneManager::Instance();
    if (!Utilities::IsProfileIntroValid(text)) {
        (void)screens.Popup(std::string(PopupMessage::kScene), Notice("STRING_INTRO_RULE"));
        return;
    }
    if (Utilities::ContainBanWords(Engine::ToLowerAscii(text))) {
        (void)screens.Popup(std::string(PopupMessage::kScene), Notice("PROFILE_NAME_IS_BAN_WORD"));
        return;
    }
    SaveIntroAsync(text);
}

// On an error the popup stays open with the typed text and the save is unchanged. As with the
// name, the text is a copy that outlives the caller.
Engine::Task<> ProfileScene::SaveIntroAsync(std::string text) {
    ServerManager& server = ServerManager::Instance();
    ChangeProfileIntroResponse answer;
    {
        // Ends with its block, before the error box or the closing of the popup.
        const CanvasEventsOff inputOff(*this);
        answer = co_await AccountRequests::ChangeIntroName({.description = text});
    }
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    CloseOnePopup();
    User& save = GameData::Save();
    // A player who never had a description may lack the profile record, so it is created before
    // the write.
    if (!save.profile) save.profile = Engine::MakeRef<ProfileData>();
    save.profile->description = text;
    PlayUiSound(UiClipId::UI_tap);
    introText->SetText(text);
}

}  // namespace Velkar
