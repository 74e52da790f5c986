/*
 * Shows the guild's boosts as rows and lets the player claim them, with a countdown to the end of
 * the period. InitMorale reads the morale data from the save and fills a row per boost. A tap goes
 * from the row through its callback to OnClick and on to Buy, which checks limit and price, sends
 * the claim, applies the answer and calls InitMorale again. Row and screen both look up limits and
 * costs by the unit's id through ConfigOf. The countdown runs beside this as a routine that is
 * restarted whenever the screen is activated or shown.
 */
#include "guild/missions/morale_scene.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kCountdownStepMs = 1000;

// Null when the config is not loaded, when no row has this id, or when the row holds nothing, so
// callers test one pointer for all three. The pointer is borrowed.
const GuildMoraleConfig* ConfigOf(std::string_view id) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return nullptr;
    const auto* row = config->GuildMoraleConfigRef.Find(std::string(id));
    return row ? row->TryGet() : nullptr;
}

}  // namespace

// ---- Row ----------------------------------------------------------------------------------

void MoraleItem::OnAwake() {
    rowButton->onClick = [this] { OnItemClick(); };
    // The template stays in the scene as a hidden source of clones; InitItem switches each clone
    // on.
    rewardTemplate->GetNode()->SetActive(false);
}

void MoraleItem::Init(Ref<MoraleUnit> data, std::function<void(MoraleItem&)> tap) {
    unit = std::move(data);
    onClick = std::move(tap);
    if (unit) InitItem(*unit);
}

int MoraleItem::MaxNumber() const {
    const GuildMoraleConfig* config = unit ? ConfigOf(unit->id) : nullptr;
    return config ? config->maxNumber : 0;
}

// Runs again on the same row after a purchase, so it first undoes what the last run left: the
// bought mark and the reward cells.
void MoraleItem::InitItem(const MoraleUnit& data) {
    boughtMark->SetActive(false);
    const GuildMoraleConfig* config = ConfigOf(data.id);
    for (const auto& cell : rewardCells) cell->GetNode()->Destroy();
    rewardCells.clear();
    // Clones go under the template's own parent, so they are laid out where the template stands.
    const auto parent = rewardTemplate->GetNode()->ParentPtr();
    if (config != nullptr) {
        for (const Item& reward : config->reward) {
            auto node = Engine::Instantiate(rewardTemplate->NodePtr(), parent);
            node->SetActive(true);
            auto cell = node->Get<PriceItem>();
            cell->InitNormal(reward.itemId, reward.number);
            rewardCells.push_back(std::move(cell));
        }
    }
    LoadImageAndText(data);
    nameText->SetText(GuildScreens::Tr("STRING_GUILD_MORALE_" + data.id));
    // A boost without config also counts as free here, which keeps the price branch below from
    // reading a null config.
    const bool free = config == nullptr || config->cost.itemId.empty();
    freeMark->SetActive(free);
    priceItem->GetNode()->SetActive(!free);
    if (!free) priceItem->Init(config->cost.itemId, config->cost.number);
    // The limit overrides the two marks set above. With maxNumber 1, number 0 shows the free mark
    // or the price, and number 1 shows only the bought mark.
    if (config != nullptr && data.number >= config->maxNumber) {
        boughtMark->SetActive(true);
        freeMark->SetActive(false);
        priceItem->GetNode()->SetActive(false);
    }
}

void MoraleItem::LoadImageAndText(const MoraleUnit& data) {
    const struct {
        std::string_view id;
        const char* sprite;
        Engine::Node* frame;
    } looks[] = {{kCommon, "guild_morale_01", commonFrame.Ptr().get()},
                 {kElite, "guild_morale_02", eliteFrame.Ptr().get()},
                 {kLegendary, "guild_morale_03", legendaryFrame.Ptr().get()}};
    bool known = false;
    // The id is checked before any frame is touched, because the next loop hides all three.
    // "EliteBoost" ends with guild_morale_02 and only eliteFrame active.
    for (const auto& look : looks) known = known || look.id == data.id;
    // An unknown boost keeps the picture and frame it had.
    if (!known) return;
    for (const auto& look : looks) look.frame->SetActive(false);
    for (const auto& look : looks) {
        if (look.id != data.id) continue;
        boostImage->SetSprite(std::string(look.sprite));
        look.frame->SetActive(true);
    }
}

void MoraleItem::OnItemClick() {
    // MaxNumber is 0 without config, so such a row fails this test even at number 0 and its tap
    // goes nowhere.
    if (!unit || unit->number >= MaxNumber()) return;
    if (onClick) onClick(*this);
}

// ---- Screen -------------------------------------------------------------------------------

void MoraleScene::OnAwake() {
    btnClose->onClick = [this] { OnTabBack(); };
    rowTemplate->GetNode()->SetActive(false);
}

void MoraleScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    InitMorale();
    // Stopping first keeps a single countdown alive, since OnShown starts one as well.
    StopRoutines();
    (void)StartRoutine(IeRunCountdown());
}

void MoraleScene::OnShown() {
    Controller::OnShown();
    IsAsyncComplete = true;
    StopRoutines();
    (void)StartRoutine(IeRunCountdown());
}

void MoraleScene::OnKeyBack() {
    Controller::OnKeyBack();
}

void MoraleScene::OnTabBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    OnKeyBack();
}

// Safe to repeat: it takes the data from the save afresh and reuses the rows it has already made.
void MoraleScene::InitMorale() {
    const User* save = GameData::TrySave();
    moraleData = save ? save->moraleData : nullptr;
    if (!moraleData) {
        Engine::LogError(Engine::LogChannel::General, "the guild morale has no data to show");
        for (const auto& row : rows) row->GetNode()->SetActive(false);
        SceneManager::Instance().Close(kScene);
        return;
    }
    const auto parent = rowTemplate->GetNode()->ParentPtr();
    // Rows are only ever added. If the list shrinks from 3 boosts to 2, the third row stays in the
    // vector and is hidden below.
    while (rows.size() < moraleData->morales.size()) {
        auto node = Engine::Instantiate(rowTemplate->NodePtr(), parent);
        rows.push_back(node->Get<MoraleItem>());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A null entry in the list hides its row too, so Init is not given an empty unit here.
        const bool used = i < moraleData->morales.size() && moraleData->morales[i];
        rows[i]->GetNode()->SetActive(used);
        if (used) rows[i]->Init(moraleData->morales[i], [this](MoraleItem& row) { OnClick(row); });
    }
    SetTimeView();
}

void MoraleScene::OnClick(MoraleItem& row) {
    (void)Buy(row.Unit());
}

// The unit is taken by value, so the coroutine frame keeps its own handle across the awaits,
// whatever the row is given meanwhile.
Engine::Task<> MoraleScene::Buy(Ref<MoraleUnit> unit) {
    const GuildMoraleConfig* config = unit ? ConfigOf(unit->id) : nullptr;
    // As many purchases a period as the boost allows.
    if (!unit || config == nullptr || unit->number >= config->maxNumber) co_return;
    // An empty item id marks a free boost, which skips the resource check.
    if (!config->cost.itemId.empty() &&
        !ServerManager::Instance().CheckEnoughResource(config->cost.itemId, config->cost.number)) {
        co_await CallPopupNotEnoughResource();
        co_return;
    }
    UserInterfaceLock input(*this);
    const auto answer = co_await GuildManager::Instance().ClaimMorale({.id = unit->id});
    // The lock covers only the request; it is let go before the reward popup opens, which needs
    // the player's input.
    input.Release();
    if (!answer) co_return;
    for (auto it = answer->remainItems.begin(); it != answer->remainItems.end(); ++it)
        ServerManager::Instance().UpdateInventoryItem(it->first, it->second);
    // Raised only after an answer has come, and before both redraws, so that InitItem compares the
    // new number with the limit.
    ++unit->number;
    if (answer->rewards.Empty()) {
        InitMorale();
        co_return;
    }
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer->rewards;
    // The rows are redrawn only after this await is over; an answer without rewards skips popup
    // and analytics and redraws at once.
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    AnalyticManager::AnalyticEarnCurrency(answer->rewards, std::string(kAnalyticFeature));
    InitMorale();
}

Engine::Task<> MoraleScene::CallPopupNotEnoughResource() {
    co_await SceneUtilitites::ShowAskGotoIAP([] { SceneManager::Instance().Close(kScene); });
}

void MoraleScene::SetTimeView() {
    // The countdown may tick while there is no morale data, after InitMorale has found none.
    if (!moraleData) return;
    timeOver = TextLabelUtilities::SetResetIn(*resetText, moraleData->endTime, kCountdownColour,
                                              "STRING_RESET_COUNT");
    // The width is fitted after the text is set, because it depends on the words.
    TextLabelUtilities::SetWidthTextEqualWords(*resetText);
}

Engine::Task<> MoraleScene::IeRunCountdown() {
    // Draws before it waits, so the time is right at once. The loop has no exit of its own; it
    // relies on StopRoutines.
    while (true) {
        SetTimeView();
        co_await Engine::DelayRealtime(kCountdownStepMs);
    }
}

}  // namespace Velkar
