/*
 * Shows the gold pack's rewards, one for each listed campaign stage, and handles buying the pack
 * and claiming them. The display is derived from the configuration and three saved values: the
 * stage reached, the highest stage already claimed and whether the pack is unlocked. Refresh turns
 * them into entries with DataInit and then draws them with UIFill, and both buying and claiming
 * end in a Refresh. The claim button claims what is ready, reports that nothing is left, or offers
 * the way to battle.
 */
#include "shop/features/gold_pack.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "net/endpoints/shop/store_requests.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "services/battle_model/lobby_data.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/shop_button.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// A stage number is area times 1000 plus the stage within the area: 3015 is stage 15 of area 3.
// Division gives the area, the remainder the stage.
constexpr int kAreaStages = 1000;

int ClearedStage() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

// Pointers into the configuration in table order, not copies. An entry can be null, so loops over
// the rows have to test for it.
std::vector<const GoldPackConfig*> Rows() {
    std::vector<const GoldPackConfig*> rows;
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->GoldPackConfig) rows.push_back(row.TryGet());
    return rows;
}

std::string Coloured(const std::string& colour, const std::string& text) {
    return "<color=" + colour + ">" + text + "</color>";
}

Engine::Task<bool> Ask(std::string message, std::string no) {
    auto data = PopupMessage::Notice(std::move(message), false, std::move(no));
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), data);
    // Only an explicit YES agrees; a missing answer counts as no.
    co_return answer && answer->Result == ReturnedData::YES;
}

}  // namespace

// ---- An entry ----

void ItemShinyFortune::SetData(const ItemShinyFortuneData& value) {
    data = value;
    textExplain->SetText(Engine::FormatText(Tr("STRING_SHINY_PACK_ITEM_DESC"), data.mapId));
    textProgress->SetText(
        Coloured(data.stageCurrent < data.stageTotal ? textRed : textGreen,
                 Engine::FormatText("{0}/{1}", data.stageCurrent, data.stageTotal)));
    itemIcon->Init(data.item);
    // Claimed is tested first, because a stage that was claimed has normally been cleared as well
    // and then has canClaim set too.
    state = data.isCLaimed  ? State::StateIsClaimed
            : data.canClaim ? State::StateCanClaim
                            : State::StateCannotClaim;
    textReceived->GetNode()->SetActive(state == State::StateIsClaimed);
    textProgress->GetNode()->SetActive(state != State::StateIsClaimed);
    itemLock->SetActive(state != State::StateCanClaim);
    itemCheck->SetActive(state == State::StateIsClaimed);
    itemFx->SetActive(state == State::StateCanClaim);
}

// ---- The panel ----

std::vector<ItemShinyFortuneData> PanelShinyFortune::Entries(
    const std::vector<const GoldPackConfig*>& rows, int currentAreaStage, int goldPackClaimed) {
    // For a player at 3012 with 2040 claimed, row 2040 reads 40/40 and claimed, 3010 reads 10/10
    // and claimable, 3020 reads 12/20 and 4005 reads 0/5.
    std::vector<ItemShinyFortuneData> entries;
    const int clearedArea = currentAreaStage / kAreaStages;
    for (const GoldPackConfig* row : rows) {
        if (row == nullptr) continue;
        ItemShinyFortuneData entry;
        entry.mapId = row->map / kAreaStages;
        entry.stageTotal = row->map % kAreaStages;
        // An area may list several stages: one already passed within the player's area reads
        // full, never more stages than it asks for.
        entry.stageCurrent = clearedArea == entry.mapId
                                 ? std::min(currentAreaStage % kAreaStages, entry.stageTotal)
                             : clearedArea < entry.mapId ? 0
                                                         : entry.stageTotal;
        // goldPackClaimed is a high mark, not a list: a row at or below it counts as claimed,
        // wherever it stands in the table.
        entry.isCLaimed = row->map <= goldPackClaimed;
        // Looks at progress alone, not at the purchase; the panel's own CanClaim adds that test.
        entry.canClaim = currentAreaStage >= row->map;
        entry.item = row->reward;
        entries.push_back(entry);
    }
    return entries;
}

int PanelShinyFortune::LastStageClaimed() {
    const User* save = GameData::TrySave();
    return save && save->iapData ? save->iapData->goldPackClaimed : 0;
}

bool PanelShinyFortune::IsPurchased() {
    const User* save = GameData::TrySave();
    return save && save->iapData && save->iapData->goldPackUnlock;
}

const IAPConfig* PanelShinyFortune::IAP_CONFIG() {
    if (!ServerManager::HasInstance()) return nullptr;
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->IAPConfigRef.Find(std::string(IAP_ID)) : nullptr;
    return row && *row ? row->TryGet() : nullptr;
}

bool PanelShinyFortune::CanClaim() {
    if (!IsPurchased()) return false;
    const int claimed = LastStageClaimed();
    const int cleared = ClearedStage();
    for (const GoldPackConfig* row : Rows()) {
        // Ready means above the last claim and not beyond the stage reached: with 2040 claimed and
        // 3012 cleared, 3010 is ready and 3020 is not.
        if (row && claimed < row->map && row->map <= cleared) return true;
    }
    return false;
}

int PanelShinyFortune::RemainStages() {
    const auto rows = Rows();
    // Before the purchase the whole table counts as remaining, whatever goldPackClaimed holds.
    if (!IsPurchased()) return static_cast<int>(rows.size());
    const int claimed = LastStageClaimed();
    int remain = 0;
    for (const GoldPackConfig* row : rows) remain += row && row->map > claimed ? 1 : 0;
    return remain;
}

// Counts the stages of each area: ids 2001, 2002 and 3001 give two for area 2 and one for area 3.
// An area without rows is absent from the map, not zero.
std::map<int, int> PanelShinyFortune::ParseWorldMap() {
    std::map<int, int> stages;
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->WorldMapConfig)
            if (row) ++stages[row->id / kAreaStages];
    return stages;
}

void PanelShinyFortune::OnAwake() {
    itemPrefab->GetNode()->SetTemplate(true);
    // The prefab is only copied from, so it stays hidden, and UIFill switches each copy on.
    itemPrefab->GetNode()->SetActive(false);
    clammAllBtn->onClick = [this] { (void)OnClaimAll(); };
    purchaseBtn->onClick = [this] { (void)OnPurchase(); };
}

void PanelShinyFortune::Show() {
    Refresh();
}

void PanelShinyFortune::Refresh() {
    DataInit();
    UIFill();
}

void PanelShinyFortune::DataInit() {
    allData = Entries(Rows(), ClearedStage(), LastStageClaimed());
}

void PanelShinyFortune::UIFill() {
    // The table may list several stages of one area, so each entry keeps a view of its own, by
    // its place in the table: keyed by area, a later entry would take over an earlier one's view
    // and the claim would pay rows the list does not show.
    const auto parent = itemPrefab->GetNode()->Parent()->Self<Engine::Node>();
    for (std::size_t i = 0; i < allData.size(); ++i) {
        const int key = static_cast<int>(i);
        mapData[key] = allData[i];
        // A new key gets an empty slot here, and the reference lets the view made below be stored
        // straight into the map. Later refreshes find it and only set new data.
        auto& view = mapItemView[key];
        if (!view) {
            view = Engine::Instantiate(itemPrefab->GetNode()->Self<Engine::Node>(), parent)
                       ->Get<ItemShinyFortune>();
        }
        view->GetNode()->SetActive(true);
        view->SetData(allData[i]);
    }
    // A table that shrank leaves no stale rows behind.
    for (auto& [key, view] : mapItemView) {
        // Views past the end are hidden and kept, so a table that grows again reuses them. The
        // erase works on mapData, not on the map being walked.
        if (key >= static_cast<int>(allData.size())) {
            view->GetNode()->SetActive(false);
            mapData.erase(key);
        }
    }
    filled = true;
    const bool bought = IsPurchased();
    clammAllBtn->GetNode()->SetActive(bought);
    // On for an owner even with nothing to claim, because OnClaimAll has an answer for that case
    // too.
    clammAllBtn->SetInteractable(bought);
    // Undoes the lock set by OnPurchase, which relies on its closing Refresh for this.
    purchaseBtn->SetInteractable(true);
    // Without its bundle in the configuration the pack has no price: it reads as any shop price
    // of an unknown bundle, and the store, which knows no such product, buys nothing.
    const IAPConfig* bundle = IAP_CONFIG();
    purchasePrice->SetText(bundle ? bundle->price : std::string(ShopButton::kInvalid));
    purchaseGroup->SetActive(!bought);
}

Engine::Task<> PanelShinyFortune::OnClaimAll() {
    auto keep = Self<PanelShinyFortune>();
    // The order of the tests matters. Rows that are ready are claimed first; if none is ready and
    // none remains, all is claimed; otherwise the remaining stages still have to be cleared, so
    // the player is offered the battle.
    if (CanClaim()) {
        // Stops a second claim while the first one waits. Refresh turns the button on again, also
        // after a failed claim, since ClaimAll returns normally then.
        clammAllBtn->SetInteractable(false);
        co_await ClaimAll();
        Refresh();
        co_return;
    }
    if (RemainStages() < 1) {
        auto data = PopupMessage::Notice("POPUP_SHINY_PACK_EVERYTHING_IS_CLAIMED");
        co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene), data);
        co_return;
    }
    co_await GoToBattle();
}

Engine::Task<> PanelShinyFortune::ClaimAll() {
    auto keep = Self<PanelShinyFortune>();
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await StoreRequests::ClaimGoldPack({});
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer.rewards;
    popup->Title = Tr("STRING_SHINY_PACK");
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), popup);
    // Has to be written before the Refresh in OnClaimAll, which reads it to mark the rows as
    // claimed.
    if (User* save = GameData::TrySave(); save && save->iapData)
        save->iapData->goldPackClaimed = answer.goldPackClaimed;
    for (const auto& [id, amount] : answer.inventory)
        server.UpdateInventoryItem(id, static_cast<float>(amount));
}

Engine::Task<> PanelShinyFortune::GoToBattle() {
    auto keep = Self<PanelShinyFortune>();
    if (!co_await Ask("POPUP_SHINY_PACK_GOTO_BATTLE", "STRING_CANCEL")) co_return;
    SceneManager::Instance().Close();
    co_await SceneManager::Instance().AsyncView(
        std::string(kLobbyBattleScene), true,
        std::make_shared<LobbyViewData>(BattleState::BossLoop), true);
}

Engine::Task<> PanelShinyFortune::OnPurchase() {
    auto keep = Self<PanelShinyFortune>();
    purchaseBtn->SetInteractable(false);
    (void)co_await IAPManager::Instance().BuyProductID(std::string(IAP_ID), {});
    // The result of the purchase is not needed: Refresh reads goldPackUnlock from the save, and
    // either hides the purchase group or offers the button again.
    Refresh();
}

// ---- The tab ----

void PanelGoldPackTab::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    // The tab is moved into the base class, so nothing may read it after this line. The pack's
    // list is filled from the save and the configuration instead.
    BasePanelShop::Show(std::move(tab));
    shinyFortune->Show();
}

}  // namespace Velkar
