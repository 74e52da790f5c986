/*
 * Runs the creation of a guild, from picking an emblem and a name to paying the fee and entering
 * the guild's own screen. PopupGuildCreate keeps the chosen emblem and name and opens the two
 * other popups to change them; each hands its choice back in a return object whose Result tells
 * whether to take it. The emblem chooser fills itself with one GuildChooseAvatarItem per
 * configured emblem, and the rename popup asks the server whether a name is taken before it
 * returns one. Nothing is sent to create the guild until OnTapConfrim has passed its name, ban
 * word and cost checks. Name limits and the fee come from Constants().
 */
#include "guild/create/popup_guild_create.h"
#include "net/endpoints/account/account_requests.h"

#include <algorithm>
#include <cctype>

#include "core/config/config_queries.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/validation.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/letter_case.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/net/account_records.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

constexpr std::string_view kGroundScene = "s_guildGround";
constexpr std::string_view kSearchScene = "s_guildSearch";

// Falls back to default-built constants while there is no config, so callers never need a null
// check. The reference may point into the config, so use it at once and don't keep it.
const GuildConstant& Constants() {
    static const GuildConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    return config && config->GuildConstant ? *config->GuildConstant : defaults;
}

}  // namespace

std::string GuildNameRuleText() {
    return GuildScreens::TrFormat(
        "STRING_NAME_RULE_MIN_MAX",
        {std::to_string(Constants().minNameLength), std::to_string(Constants().maxNameLength)});
}

// ---- Creation -----------------------------------------------------------------------------

void PopupGuildCreate::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
    avatarButton->onClick = Call(&PopupGuildCreate::OnTapEditAvatar);
    editButton->onClick = Call(&PopupGuildCreate::OnTapEditAvatar);
    nameButton->onClick = Call(&PopupGuildCreate::OnTapEditName);
    nameButton2->onClick = Call(&PopupGuildCreate::OnTapEditName);
    confirmButton->onClick = Call(&PopupGuildCreate::OnTapConfrim);
    // The template only serves as a source of copies and must not show as a price itself.
    priceTemplate->GetNode()->SetActive(false);
}

void PopupGuildCreate::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const ConfigAll* config = GameData::TryConfig();
    // The first configured emblem is preselected; id 1 is used when there is no config, the table
    // is empty or its first row is null.
    avatarId = config && !config->GuildAvatar.empty() && config->GuildAvatar.front()
                   ? config->GuildAvatar.front()->id
                   : 1;
    // The prompt goes into the label only. currentName stays empty, so the prompt can't be sent as
    // the guild's name.
    currentName.clear();
    nameText->SetText(GuildScreens::Tr("STRING_ENTER_GUILD_NAME"));
    Refresh();
    IsAsyncComplete = true;
}

// Rebuilds the prices, so the owned amounts follow changes to the save made while another screen
// was on top.
void PopupGuildCreate::OnTopView() {
    Controller::OnTopView();
    Refresh();
}

void PopupGuildCreate::Refresh() {
    // Without an icon manager or a matching icon, the previous picture stays.
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetGuildAvatarIcon(avatarId))
            avatarImage->SetSprite(*sprite);
    // The old price nodes go first; otherwise each refresh would add another full set beside them.
    for (const auto& node : pool) node->Destroy();
    pool.clear();
    const User* save = GameData::TrySave();
    const auto parent = priceTemplate->GetNode()->ParentPtr();
    for (const Item& item : Constants().createGuildFee) {
        auto node = Engine::Instantiate(priceTemplate->NodePtr(), parent);
        // The copy is made from a hidden template, so it has to be switched on.
        node->SetActive(true);
        // Without a save the player counts as owning 0 of the item.
        const float owned = save ? UserSaveUtilities::GetItemAmount(*save, item.itemId) : 0;
        node->Get<PriceItem>()->InitCost(item.itemId, item.number, owned);
        pool.push_back(std::move(node));
    }
}

// Without a save the fee counts as not affordable, even if it is empty.
bool PopupGuildCreate::EnoughCost() {
    const User* save = GameData::TrySave();
    return save != nullptr && UserSaveUtilities::EnoughItems(*save, Constants().createGuildFee);
}

Engine::Task<> PopupGuildCreate::OnTapEditAvatar() {
    PlayUiSound(UiClipId::UI_tap);
    auto data = std::make_shared<PopupGuildChooseAvatar::PopupGuildChooseAvatarData>();
    // The guild doesn't exist yet, so emblems are offered as for a guild of level 1.
    data->guildLevel = 1;
    data->currentAvatarId = avatarId;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildChooseAvatar::kScene), data);
    const auto chosen =
        std::dynamic_pointer_cast<PopupGuildChooseAvatar::PopupGuildChooseAvatarReturnData>(answer);
    // A missing answer, one of another type or any Result but CHANGE keeps the current emblem.
    if (!chosen || chosen->Result != PopupGuildChooseAvatar::CHANGE) co_return;
    avatarId = chosen->avatarId;
    Refresh();
}

Engine::Task<> PopupGuildCreate::OnTapEditName() {
    PlayUiSound(UiClipId::UI_tap);
    auto data = std::make_shared<PopupGuildRename::ViewData>();
    // The name chosen so far is handed over, so reopening the popup continues from it.
    data->name = currentName;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildRename::kScene), data);
    const auto named = std::dynamic_pointer_cast<PopupGuildRename::ReturnData>(answer);
    if (!named || named->Result != ReturnedData::YES) co_return;
    currentName = named->name;
    nameText->SetText(currentName);
}

// The checks that need no server come first, and a failed one ends the flow with the popup still
// open and the choices kept.
Engine::Task<> PopupGuildCreate::OnTapConfrim() {
    if (!Utilities::IsGuildNameValid(currentName)) {
        co_await GuildScreens::Notice(GuildNameRuleText());
        co_return;
    }
    // Lowered first so that capitals don't hide a listed word: "BaD" is looked up as "bad".
    if (Utilities::ContainBanWords(Engine::ToLowerAscii(currentName))) {
        co_await GuildScreens::Notice(GuildScreens::Tr("STRING_GUILD_NAME_IS_BAN_WORD"));
        co_return;
    }
    if (!EnoughCost()) {
        co_await SceneUtilitites::ShowAskGotoIAP(nullptr);
        co_return;
    }
    CreateGuildRequest request;
    request.name = currentName;
    request.avatarId = avatarId;
    request.region = std::string(kDefaultRegion);
    const auto answer = co_await GuildManager::Instance().Create(std::move(request));
    // No answer ends the flow here, leaving this popup open for another try.
    if (!answer) co_return;
    if (!GuildUtilitites::IsSuccessStatus(answer->status)) {
        (void)GuildUtilitites::HandleGuildResponseStatus(answer->status);
        co_return;
    }
    SceneManager& screens = SceneManager::Instance();
    // The guild's screen is awaited before the two older ones close, so the player isn't left
    // without a view in between.
    co_await screens.AsyncView(std::string(kGroundScene), false);
    screens.Close(kScene);
    screens.Close(kSearchScene);
}

// ---- Emblem chooser -----------------------------------------------------------------------

void GuildChooseAvatarItem::OnAwake() {
    clickButton->onClick = [this] {
        // Calling an empty std::function would throw, so a tap before Init is ignored.
        if (OnChoose) OnChoose(currentId);
    };
}

// May be called again on a cell already in use: OnChooseAvatar does so to move the selection mark,
// so each state is set both ways here.
void GuildChooseAvatarItem::Init(int avatarId, int guildLevel, bool isChoosing,
                                 std::function<void(int)> callback) {
    currentId = avatarId;
    OnChoose = std::move(callback);
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetGuildAvatarIcon(std::to_string(avatarId)))
            avatarIcon->SetSprite(*sprite);
    const ConfigAll* config = GameData::TryConfig();
    int levelNeed = 0;
    // levelNeed is filled in by the call and used only for the locked text. Without a config the
    // emblem counts as locked.
    const bool unlocked = config != nullptr && ConfigAllUtilitites::IsUnlockedAvatar(
                                                   *config, avatarId, guildLevel, levelNeed);
    choosingPanel->SetActive(isChoosing);
    unlockPanel->SetActive(!unlocked);
    if (!unlocked)
        unlockText->SetText(
            GuildScreens::TrFormat("STRING_UNLOCK_AT_GUILD_LEVEL", {std::to_string(levelNeed)}));
    // Neither a locked emblem nor the one already chosen can be tapped.
    clickButton->SetInteractable(unlocked && !isChoosing);
}

void PopupGuildChooseAvatar::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    confirmButton->onClick = [this] { OnTapConfirm(); };
    avatarTemplate->GetNode()->SetActive(false);
}

void PopupGuildChooseAvatar::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    // Data of another type leaves the level and the choice as they were.
    if (auto open = std::dynamic_pointer_cast<PopupGuildChooseAvatarData>(data)) {
        currentChoosing = open->currentAvatarId;
        guildLevel = open->guildLevel;
    }
    Refresh();
    IsAsyncComplete = true;
}

void PopupGuildChooseAvatar::OnHidden() {
    // Settled before the base class runs: a popup closed without confirming reports NOCHANGE,
    // while a CHANGE set by OnTapConfirm is left alone.
    if (returnData->Result == WAIT) returnData->Result = NOCHANGE;
    ReturnController::OnHidden();
}

void PopupGuildChooseAvatar::Refresh() {
    levelText->SetText(GuildScreens::Tr("STRING_LEVEL") + " " + std::to_string(guildLevel));
    for (const auto& cell : cells) cell->GetNode()->Destroy();
    cells.clear();
    const ConfigAll* config = GameData::TryConfig();
    // The old cells are already gone by now, so without a config the list is empty.
    if (config == nullptr) return;
    const auto parent = avatarTemplate->GetNode()->ParentPtr();
    const auto choose = Call(&PopupGuildChooseAvatar::OnChooseAvatar);
    for (const auto& row : config->GuildAvatar) {
        if (!row) continue;
        auto node = Engine::Instantiate(avatarTemplate->NodePtr(), parent);
        node->SetName(GetName(row->id));
        node->SetActive(true);
        auto cell = node->Get<GuildChooseAvatarItem>();
        cell->Init(row->id, guildLevel, row->id == currentChoosing, choose);
        cells.push_back(std::move(cell));
    }
}

// Going from emblem 3 to 7 sets up only those two cells again; the others keep their state and
// nothing is rebuilt.
void PopupGuildChooseAvatar::OnChooseAvatar(int id) {
    if (id == currentChoosing) return;
    const int previous = currentChoosing;
    // Must change before the loop, because the comparison there decides which of the two cells
    // gets the mark.
    currentChoosing = id;
    const auto choose = Call(&PopupGuildChooseAvatar::OnChooseAvatar);
    for (const auto& cell : cells) {
        if (cell->Id() == id || cell->Id() == previous)
            cell->Init(cell->Id(), guildLevel, cell->Id() == currentChoosing, choose);
    }
}

void PopupGuildChooseAvatar::OnTapConfirm() {
    returnData->avatarId = currentChoosing;
    // Set before closing, or OnHidden would still find WAIT and turn the choice into NOCHANGE.
    returnData->Result = CHANGE;
    SceneManager::Instance().Close(kScene);
}

// ---- Name ---------------------------------------------------------------------------------

void PopupGuildRename::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    confirmNameButton->onClick = Call(&PopupGuildRename::OnTapConfirm);
    nameInput->onSelect = [this] { PlayUiSound(UiClipId::UI_tap); };
    nameInput->onEndEdit = [this](const std::string&) { PlayUiSound(UiClipId::UI_tap); };
}

void PopupGuildRename::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    // Cleared so that a name from an earlier opening can't be returned.
    returnData->name.clear();
    nameInput->SetTextWithoutNotify(viewData->name);
    nameInput->SetMaxLength(Constants().maxNameLength);
    contentText->SetText(GuildNameRuleText());
    IsAsyncComplete = true;
}

Engine::Task<> PopupGuildRename::OnTapConfirm() {
    // A copy, so the name that was checked is also the one returned, even if the field is edited
    // during the waits below.
    const std::string text = nameInput->Text();
    // Nothing was named before and nothing was typed, so this closes as a plain NO. Emptying an
    // existing name goes on to the validity check instead.
    if (viewData->name.empty() && text.empty()) {
        returnData->Result = ReturnedData::NO;
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    if (!Utilities::IsGuildNameValid(text)) {
        // The ban list is consulted here only to pick which of the two notices explains the
        // rejected name.
        co_await GuildScreens::Notice(Utilities::ContainBanWords(Engine::ToLowerAscii(text))
                                          ? GuildScreens::Tr("STRING_GUILD_NAME_IS_BAN_WORD")
                                          : GuildNameRuleText());
        co_return;
    }
    ServerManager& server = ServerManager::Instance();
    const CheckNameResponse answer = co_await AccountRequests::CheckGuildName({text});
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // A taken name leaves the popup open, so the player can try another one.
    if (answer.duplicate) {
        if (auto* box = OverlayMessageBox::TryInstance()) co_await box->ShowPopupNameInUse();
        co_return;
    }
    returnData->name = text;
    // PopupGuildCreate takes the name only with YES, so both are set before the popup closes.
    returnData->Result = ReturnedData::YES;
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
