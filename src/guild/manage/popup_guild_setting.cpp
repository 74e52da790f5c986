/*
 * Runs the guild settings form, the region picker it opens, and the tooltip that tells what the
 * next guild level adds. The form collects edits in internalData, except the recruit text, which
 * stays in its input field until confirmation. The avatar and region pickers answer through
 * returned data, and the form takes a choice over only when Result carries the agreed value.
 * Nothing goes to the server before OnTapConfirm, which compares the edits with GuildManager, puts
 * a new name through its fee and checks, and sends a single request.
 */
#include "guild/manage/popup_guild_setting.h"

#include <algorithm>
#include <cctype>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/validation.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "equipment/inventory/item_popups.h"
#include "guild/create/popup_guild_create.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/shortcuts/scene_utilities.h"

namespace Velkar {

namespace {

// Serves as the key both in the name change fee and in the player's inventory, so the two amounts
// can be compared.
constexpr std::string_view kPremium = "HG";

// Falls back to default-constructed constants while no config is loaded, so callers need no null
// check. The reference may point into the loaded config; read it at once instead of keeping it
// across a wait.
const GuildConstant& Constants() {
    static const GuildConstant defaults;
    const ConfigAll* config = GameData::TryConfig();
    return config && config->GuildConstant ? *config->GuildConstant : defaults;
}

// Builds the text key from the region code: "en" becomes "SYSTEM_LANGUAGE_EN". The keys are upper
// case, so a code stored in lower case still finds its text.
std::string RegionName(std::string_view region) {
    return GuildScreens::Tr("SYSTEM_LANGUAGE_" + Engine::ToUpperAscii(region));
}

}  // namespace

// ---- Settings -----------------------------------------------------------------------------

void PopupGuildSetting::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
    changeAvatarButton->onClick = Call(&PopupGuildSetting::OnTapButtonChangeAvatar);
    regionButton->onClick = Call(&PopupGuildSetting::OnTapRegion);
    nameInput->onEndEdit = [this](const std::string& text) { OnEndEditName(text); };
    leftVerifyButton->onClick = [this] { OnTapLeftVerify(); };
    rightVerifyButton->onClick = [this] { OnTapRightVerify(); };
    leftLimitLevelButton->onClick = [this] { OnTapLeftLimitLevel(); };
    rightLimitLevelButton->onClick = [this] { OnTapRightLimitLevel(); };
    confirmButton->onClick = Call(&PopupGuildSetting::OnTapConfirm);
}

void PopupGuildSetting::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const GuildManager& guild = GuildManager::Instance();
    // Copies the stored values afresh on each opening, so edits left over from an earlier visit
    // that was not confirmed are dropped.
    internalData.verify = guild.IsVerify();
    internalData.limitLevel = guild.GetLimitLevel();
    internalData.name = guild.GetName();
    internalData.avatarId = guild.GetAvatarId();
    internalData.guildLevel = guild.GetLevel();
    internalData.regionName = guild.GetRegion();
    // The stored recruit text is put in once; redraws leave what the player types alone.
    recruitmentText->SetTextWithoutNotify(guild.GetRequireMessage());
    Refresh();
    IsAsyncComplete = true;
}

void PopupGuildSetting::Refresh() {
    if (auto* icons = IconManager::TryInstance())
        if (const auto* sprite = icons->GetGuildAvatarIcon(internalData.avatarId))
            avatarImage->SetSprite(*sprite);
    // Set without notifying, because this also runs from the field's own end-of-edit handler.
    nameInput->SetTextWithoutNotify(internalData.name);
    regionNameText->SetText(RegionName(internalData.regionName));
    typeVerificationText->SetText(GuildUtilitites::GetVerificationRequired(internalData.verify));
    minLevelText->SetText(Engine::FormatText("{0:N0}", internalData.limitLevel));
    // Each arrow locks at its limit because the comparison is strict: with a minimum of 10 and a
    // current value of 10, 10 < 10 is false and the left arrow is disabled.
    leftLimitLevelButton->SetInteractable(Constants().minRequireLevel < internalData.limitLevel);
    rightLimitLevelButton->SetInteractable(internalData.limitLevel < Constants().maxRequireLevel);
}

void PopupGuildSetting::OnEndEditName(const std::string& text) {
    internalData.name = text;
    Refresh();
}

// There are just two verification states, so a step to the left and a step to the right are the
// same flip.
void PopupGuildSetting::OnTapLeftVerify() {
    internalData.verify = !internalData.verify;
    Refresh();
}

void PopupGuildSetting::OnTapRightVerify() {
    internalData.verify = !internalData.verify;
    Refresh();
}

void PopupGuildSetting::OnTapLeftLimitLevel() {
    // The clamp shortens a step that would overshoot. With a step of 10 and a floor of 1, for
    // example, 5 - 10 = -5 becomes 1. std::clamp requires the floor not to exceed the ceiling.
    internalData.limitLevel =
        std::clamp(internalData.limitLevel - kLevelStep, kLevelFloor, kLevelCeiling);
    Refresh();
}

void PopupGuildSetting::OnTapRightLimitLevel() {
    internalData.limitLevel =
        std::clamp(internalData.limitLevel + kLevelStep, kLevelFloor, kLevelCeiling);
    Refresh();
}

Engine::Task<> PopupGuildSetting::OnTapButtonChangeAvatar() {
    auto data = std::make_shared<PopupGuildChooseAvatar::PopupGuildChooseAvatarData>();
    data->guildLevel = internalData.guildLevel;
    data->currentAvatarId = internalData.avatarId;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildChooseAvatar::kScene), data);
    const auto chosen =
        std::dynamic_pointer_cast<PopupGuildChooseAvatar::PopupGuildChooseAvatarReturnData>(answer);
    // The cast gives null both for a missing answer and for one of another type, so this line also
    // covers a picker that closed without a choice. A chosen avatar is held locally until the form
    // is confirmed.
    if (!chosen || chosen->Result != PopupGuildChooseAvatar::CHANGE) co_return;
    internalData.avatarId = chosen->avatarId;
    Refresh();
}

Engine::Task<> PopupGuildSetting::OnTapRegion() {
    auto data = std::make_shared<PopupGuildSelectRegion::ViewData>();
    data->currentRegion = internalData.regionName;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildSelectRegion::kScene), data);
    const auto chosen = std::dynamic_pointer_cast<PopupGuildSelectRegion::ReturnData>(answer);
    if (!chosen || chosen->Result != ReturnedData::YES) co_return;
    internalData.regionName = chosen->newRegion;
    // Redraws the region label alone, as no other control depends on the region.
    regionNameText->SetText(RegionName(internalData.regionName));
}

Engine::Task<> PopupGuildSetting::OnTapConfirm() {
    GuildManager& guild = GuildManager::Instance();
    const std::string recruit = recruitmentText->Text();
    // Compares each editable value with the guild's current one; if nothing differs, the form
    // closes without a request or a fee.
    const bool unchanged =
        internalData.verify == guild.IsVerify() &&
        internalData.limitLevel == guild.GetLimitLevel() && recruit == guild.GetRequireMessage() &&
        internalData.avatarId == guild.GetAvatarId() && internalData.name == guild.GetName() &&
        internalData.regionName == guild.GetRegion();
    if (unchanged) {
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    // Checked only when the text was changed, so a stored message does not block an edit of other
    // settings. The form stays open for a correction.
    if (recruit != guild.GetRequireMessage() && Utilities::ContainBanWords(recruit)) {
        co_await GuildScreens::Notice(GuildScreens::Tr("STRING_RECRUITMESSAGE_CONTAINS_BANWORD"));
        co_return;
    }
    if (internalData.name != guild.GetName()) {
        Engine::OrderedMap<std::string, float> fee;
        // Sums entries that share an item id, since Set alone would keep just the last one: two
        // entries of 100 and 200 for one item give 300. The old amount is read before Set is
        // called, so the pointer is not used after the map changes.
        for (const Item& item : Constants().changeNameFee) {
            const float* known = fee.Find(item.itemId);
            fee.Set(item.itemId, (known ? *known : 0.f) + item.number);
        }
        auto ask = std::make_shared<PopupAskToUseItem::ViewData>();
        ask->cost = fee;
        ask->messageText = "STRING_NAME_CHANGE_FEE";
        const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(PopupAskToUseItem::kScene), ask);
        // Declining the fee puts the stored name back but keeps the other edits, so the player can
        // confirm again without paying.
        if (!answer || answer->Result != ReturnedData::YES) {
            internalData.name = guild.GetName();
            Refresh();
            co_return;
        }
        if (!Utilities::IsGuildNameValid(internalData.name)) {
            co_await GuildScreens::Notice(GuildNameRuleText());
            co_return;
        }
        // Lower-cased for this comparison only; the request sends the name as typed.
        if (Utilities::ContainBanWords(Engine::ToLowerAscii(internalData.name))) {
            co_await GuildScreens::Notice(GuildScreens::Tr("STRING_GUILD_NAME_IS_BAN_WORD"));
            co_return;
        }
        // Only the premium currency is checked here; the server takes the whole fee.
        const User* save = GameData::TrySave();
        // Skipped when the fee has no premium part or no save is loaded. With 300 owned and a fee
        // of 500, 300 < 500 offers the shop. Whatever the player answers, the function returns
        // without sending, and the name must be confirmed again.
        if (const float* gems = fee.Find(std::string(kPremium)); gems && save) {
            if (UserSaveUtilities::GetItemAmount(*save, kPremium) < *gems) {
                const bool shop = co_await GuildScreens::Ask(
                    "STRING_NOTICE",
                    GuildScreens::TrFormat("POPUP_NOT_ENOUGH_CURRENCY_ITEM",
                                           {GuildScreens::Tr("STRING_NAME_HG")}),
                    "STRING_CONFIRMATION", "STRING_CANCEL");
                if (shop) {
                    // The shop opener is a hook that may be unset, so it is tested before the
                    // call.
                    if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
                }
                co_return;
            }
        }
    }
    // Carries the unchanged fields as well as the edited ones, and turns the verify flag into the
    // text form the request uses.
    UpdateGuildRequest request;
    request.avatarId = internalData.avatarId;
    request.minApplicantLevel = internalData.limitLevel;
    request.name = internalData.name;
    request.recruitMessage = recruit;
    request.region = internalData.regionName;
    request.recruitType = std::string(internalData.verify ? RecruitType::VERIFICATION_REQUIRED
                                                          : RecruitType::NO_VERIFICATION);
    LoadingSession loading;
    const auto answer = co_await guild.UpdateGuild(std::move(request));
    // Ended before the answer is handled, so the loading overlay does not cover a wait on the
    // status handling below.
    loading.End();
    if (answer) {
        if (GuildUtilitites::IsSuccessStatus(answer->status)) {
            // The fee is not subtracted locally; the inventory takes the amounts that come back
            // with the answer.
            for (const auto& [itemId, amount] : answer->updatedItems)
                ServerManager::Instance().UpdateInventoryItem(itemId, amount);
        } else {
            co_await GuildUtilitites::HandleGuildResponseStatus(answer->status);
        }
    }
    // Reached after success, after a handled failure status and when no answer came, so the form
    // closes in all three cases.
    SceneManager::Instance().Close(kScene);
}

// ---- Region -------------------------------------------------------------------------------

void GuildChooseRegionItem::OnAwake() {
    clickButton->onClick = [this] {
        // OnChoose is empty until Init has run, hence the test. The region is passed as a copy,
        // which matters because the picker's handler destroys its rows.
        if (OnChoose) OnChoose(currentRegion);
    };
}

// If no flag icon is found, the sprite already on the row stays in place; the name and the chosen
// mark are set regardless.
void GuildChooseRegionItem::Init(std::string region, bool chosen,
                                 std::function<void(std::string)> onChoose) {
    currentRegion = std::move(region);
    OnChoose = std::move(onChoose);
    if (auto* icons = IconManager::TryInstance())
        if (const auto* flag = icons->GetGuildRegionIcon(currentRegion))
            regionFlag->SetSprite(*flag);
    regionText->SetText(RegionName(currentRegion));
    choosingPanel->SetActive(chosen);
}

void PopupGuildSelectRegion::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    confirmButton->onClick = [this] { OnTapConfirm(); };
    // The template serves only as a source for copies, so it is hidden here and Refresh activates
    // each copy.
    regionTemplate->GetNode()->SetActive(false);
}

void PopupGuildSelectRegion::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    // Data of another type leaves the previous selection as it was.
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) currentRegion = view->currentRegion;
    Refresh();
    IsAsyncComplete = true;
}

void PopupGuildSelectRegion::Refresh() {
    // The old rows go before the config is looked up, so without a config the list ends up empty
    // instead of showing outdated rows.
    for (const auto& row : rows) row->GetNode()->Destroy();
    rows.clear();
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return;
    const auto parent = regionTemplate->GetNode()->ParentPtr();
    const auto tap = Call(&PopupGuildSelectRegion::OnTap);
    for (const auto& region : config->GuildRegion) {
        if (!region) continue;
        auto node = Engine::Instantiate(regionTemplate->NodePtr(), parent);
        node->SetActive(true);
        auto row = node->Get<GuildChooseRegionItem>();
        row->Init(region->name, region->name == currentRegion, tap);
        rows.push_back(std::move(row));
    }
}

// Moves the selection mark by rebuilding the list. The choice stays inside the picker until it is
// confirmed.
void PopupGuildSelectRegion::OnTap(std::string name) {
    currentRegion = std::move(name);
    Refresh();
}

void PopupGuildSelectRegion::OnTapConfirm() {
    returnData->newRegion = currentRegion;
    // Set only on confirmation; the settings form ignores any answer whose Result is not YES, so
    // closing the picker another way changes nothing there.
    returnData->Result = ReturnedData::YES;
    SceneManager::Instance().Close(kScene);
}

// ---- Level tooltip ------------------------------------------------------------------------

ToolTipGuildLevelInfo::InternalData ToolTipGuildLevelInfo::ForLevel(int level) {
    InternalData data;
    const ConfigAll* config = GameData::TryConfig();
    const auto* next = config ? config->GuildLevelRef.Find(level + 1) : nullptr;
    const auto* same = config ? config->GuildLevelRef.Find(level) : nullptr;
    // Find returns a pointer to a stored pointer, so both a missing row and an empty one count as
    // the end of the levels. A config that is not loaded gives the same result.
    data.maxLevel = next == nullptr || !*next;
    if (!data.maxLevel)
        data.plusMemberLimit = (*next)->maxMember - (same && *same ? (*same)->maxMember : 0);
    return data;
}

std::string ToolTipGuildLevelInfo::LevelText(int level) {
    const InternalData data = ForLevel(level);
    if (data.maxLevel) return GuildScreens::Tr("STRING_POPUP_GUILD_LEVEL_MAX");
    return GuildScreens::TrFormat("STRING_POPUP_NEXT_GUILD_LEVEL",
                                  {std::to_string(data.plusMemberLimit)});
}

void ToolTipGuildLevelInfo::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
}

void ToolTipGuildLevelInfo::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto* guild = GuildManager::TryInstance();
    // Without a guild manager the level is 0, so the text describes the step to level 1.
    mainText->SetText(LevelText(guild ? guild->GetLevel() : 0));
    (void)Appear();
    IsAsyncComplete = true;
}

// Shown only once its layout has settled to the new text.
Engine::Task<> ToolTipGuildLevelInfo::Appear() {
    const auto group = GetNode()->Get<Engine::CanvasGroup>();
    if (!group) co_return;
    // Hidden by alpha instead of being deactivated, so the node remains active and can be laid out
    // during the frame awaited next.
    group->alpha = 0;
    co_await Engine::NextFrame();
    group->alpha = 1;
}

}  // namespace Velkar
