/*
 * Draws one page of pass quests at a time and handles the taps on it. Init stores the config and
 * calls InitQuests, which fills the quest rows from the save; InitReward then fills the reward
 * cells from the config and asks BattlePassRules::PageState which button to show. Paging, buying,
 * claiming and redraws share curentPage. A claim writes the server's answer into the save first
 * and then refreshes the whole scene through btScene, which comes back here through Init.
 */
#include "events/battlepass/battle_pass_quest_page.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/battlepass/panel_battle_pass.h"
#include "events/battlepass/popup_premium_battle_pass.h"
#include "events/pass/battle_pass_utils.h"
#include "events/quests/quest_helper.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/links/outside_links.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/screen/scene_iap.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kLinkAccountScene = "s_popupLinkAccount";
// A purchase from the bundle details lands a moment after the popup closes.
constexpr double kAfterBundleInfoMs = 1000;

// May be null; the page then draws its no-quest and no-pages texts with no state button.
const User* Save() {
    return GameData::TrySave();
}

// Null when there is no save or it carries no quest list. The rules accept that and find no quest,
// so a page cannot reach its Claim state. The pointer is borrowed from the save.
const AllQuestList* Quests() {
    const User* save = Save();
    return save && save->allQuest ? save->allQuest.TryGet() : nullptr;
}

}  // namespace

// ---- Quest row ----

void BattlePassQuestPageItem::OnAwake() {
    btnInprogress->onClick = Call(&BattlePassQuestPageItem::OnProgressClick);
}

// The quest must not be null, as it is read at once; InitQuests drops null entries before they get
// here. Quest and callback are replaced together, so a tap reports the quest the row now shows.
void BattlePassQuestPageItem::InitItem(Engine::Ref<BattlePassQuest> quest, bool,
                                       OnProgress onProgress) {
    data = std::move(quest);
    onclickProgress = std::move(onProgress);
    SetQuestText(*data);
}

// Joins by id: the progress and the goal come from the matching entry in the save's quest list,
// not from the page's own quest. Each branch sets both texts, the bar and both state widgets, so a
// refilled row keeps nothing of its former quest.
void BattlePassQuestPageItem::SetQuestText(const BattlePassQuest& quest) {
    const UnitQuest* found = BattlePassRules::FindPageQuest(Quests(), quest.id);
    if (!found) {
        txtContent->SetText(ScreenTexts::Tr("STRING_NO_QUEST_FROM_SERVER"));
        txtProgress->SetText("");
        EventHelper::SetProgressBar(0, *imgProgress, true);
        btnComplete->SetActive(false);
        btnInprogress->GetNode()->SetActive(false);
        return;
    }
    QuestHelper::SetLocalizeQuest(*txtContent, *found, false);
    const bool done = found->progress >= found->requiredNumber;
    // Progress beyond the goal is cut to it: 12 of 10 reads "10/10".
    txtProgress->SetText(std::to_string(std::min(found->progress, found->requiredNumber)) + "/" +
                         std::to_string(found->requiredNumber));
    // A finished quest gets a full bar without dividing, which covers 0 of 0. Otherwise 3 of 4
    // fills 0.75, negative progress counts as 0, and the divisor is at least 1, so -1 of 0 gives
    // an empty bar rather than a division by zero.
    EventHelper::SetProgressBar(done ? 1
                                     : static_cast<float>(std::max(found->progress, 0)) /
                                           static_cast<float>(std::max(found->requiredNumber, 1)),
                                *imgProgress, true);
    btnComplete->SetActive(done);
    btnInprogress->GetNode()->SetActive(!done);
}

void BattlePassQuestPageItem::OnProgressClick() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (onclickProgress) onclickProgress(this);
}

// ---- Page ----

void BattlePassQuestPage::OnAwake() {
    btnNext->onClick = Call(&BattlePassQuestPage::OnNextClick);
    btnPrevious->onClick = Call(&BattlePassQuestPage::OnPreviousClick);
    btnBuy->onClick = Call(&BattlePassQuestPage::OnBuyClick);
    btnClaim->onClick = Call(&BattlePassQuestPage::OnClaimClick);
    btnUnlock->onClick = Call(&BattlePassQuestPage::OnBtnUnlockClick);
    btnLockLevel->onClick = Call(&BattlePassQuestPage::OnUnlockLevel);
    // The in-progress button only shows a state, so a tap does nothing.
    btnInProgress->onClick = [] {};
    btnPageInfo->onClick = Call(&BattlePassQuestPage::ShowBuyBattlePassPage);
    // Both templates stay hidden; they only serve UpdateContainer as the source for rows and cells
    // under the same parents.
    prefabItem->GetNode()->SetActive(false);
    itemPrefab->GetNode()->SetActive(false);
}

// Counts the config's pages, not the save's, and gives 0 before Init. The save may hold fewer
// pages, so its own size is checked wherever its pages are read.
int BattlePassQuestPage::PageCount() const {
    return rootBattlePass ? static_cast<int>(rootBattlePass->BattlePassGroupQuestConfig.size()) : 0;
}

// Runs again on every scene refresh. curentPage is left alone, so the player stays on the page
// just bought or claimed.
void BattlePassQuestPage::Init(Engine::Ref<RootBattlePass> root) {
    rootBattlePass = std::move(root);
    InitQuests(curentPage);
}

void BattlePassQuestPage::InitQuests(int pageID) {
    const int count = PageCount();
    // With 5 pages, Previous is off at index 0 and Next is off at index 4. With no config the
    // count is 0 and both are off.
    btnPrevious->SetInteractable(curentPage > 0);
    btnNext->SetInteractable(curentPage < count - 1);
    const User* save = Save();
    std::vector<Engine::Ref<BattlePassQuest>> quests;
    if (save && save->battlePass && pageID >= 0 &&
        static_cast<std::size_t>(pageID) < save->battlePass->pages.size()) {
        // Null quests are skipped here because InitItem dereferences what it is given.
        for (const auto& quest : save->battlePass->pages[static_cast<std::size_t>(pageID)]->quests)
            if (quest) quests.push_back(quest);
    }
    txtNoQuest->SetActive(count == 0 || quests.empty());
    // The page owns the rows through its pool and the rows own this callback. A strong pointer in
    // it would close a cycle and keep the page alive for good.
    std::weak_ptr<BattlePassQuestPage> weak = Self<BattlePassQuestPage>();
    ContainerUtilities::UpdateContainer<BattlePassQuestPageItem, Engine::Ref<BattlePassQuest>>(
        itemBattlePassPool, prefabItem.Ptr(), *prefabItem->GetNode()->Parent(), quests,
        [weak](BattlePassQuestPageItem& row, const Engine::Ref<BattlePassQuest>& quest) {
            row.InitItem(quest, true, [weak](BattlePassQuestPageItem* item) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnButtonInprogressClick(item);
            });
        });
    InitReward(pageID);
}

// The title and reward come from the config and the button from the save, so a page the save does
// not have yet still shows what it would give.
void BattlePassQuestPage::InitReward(int pageID) {
    const int count = PageCount();
    const User* save = Save();
    if (count == 0 || !save || !save->battlePass) {
        txtPageTitle->SetTextKey("STRING_BATTLEPASS_NO_PAGES");
        // An empty list is drawn instead of skipping the call, so cells of an earlier draw are not
        // left standing.
        ContainerUtilities::UpdateContainer<AllItemView, Item>(
            itemPool, itemPrefab.Ptr(), *itemPrefab->GetNode()->Parent(), std::vector<Item>{},
            ContainerUtilities::Update<AllItemView, Item>{});
        ShowButtonClaimQuestPage(BattlePassRules::PageButton::None, 0);
        return;
    }
    // The early return above guarantees a count of at least 1; with 0 the upper bound would be -1,
    // below the lower one, which std::clamp does not allow.
    const int index = std::clamp(pageID, 0, count - 1);
    // Indexes start at 0 and titles at 1, so index 0 reads as page 1.
    txtPageTitle->SetText(MenuTexts::TrFormat("STRING_TITLE_PREMIUM_QUEST_PAGE", index + 1));
    const BattlePassGroupQuestConfig& row =
        *rootBattlePass->BattlePassGroupQuestConfig[static_cast<std::size_t>(index)];
    const std::vector<Item> rewards = Utilities::ParseStringToListItem(row.reward);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        itemPool, itemPrefab.Ptr(), *itemPrefab->GetNode()->Parent(), rewards,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    const auto& pages = save->battlePass->pages;
    // The config can be longer than the save: with 5 configured and 3 saved pages, index 3 shows
    // its reward but no button.
    if (static_cast<std::size_t>(index) >= pages.size() ||
        !pages[static_cast<std::size_t>(index)]) {
        ShowButtonClaimQuestPage(BattlePassRules::PageButton::None, row.passLevel);
        return;
    }
    ShowButtonClaimQuestPage(
        BattlePassRules::PageState(*save->battlePass, *pages[static_cast<std::size_t>(index)], row,
                                   Quests()),
        row.passLevel);
}

// At most one of the five buttons is left active, since each is compared with the same value; None
// hides them all.
void BattlePassQuestPage::ShowButtonClaimQuestPage(BattlePassRules::PageButton button,
                                                   int passLevel) {
    using B = BattlePassRules::PageButton;
    shownButton = button;
    btnBuy->GetNode()->SetActive(button == B::Buy);
    btnUnlock->GetNode()->SetActive(button == B::Unlock);
    btnLockLevel->GetNode()->SetActive(button == B::LockLevel);
    btnClaim->GetNode()->SetActive(button == B::Claim);
    btnInProgress->GetNode()->SetActive(button == B::InProgress);
    // Hidden first, so the text does not stay on when the player pages away from a claimed page.
    txtClaimed->SetActive(false);
    if (button == B::LockLevel)
        txtLevelLock->SetText(MenuTexts::Tr("STRING_LV") + std::to_string(passLevel));
    // A claimed page shows no button; the page says so instead.
    const User* save = Save();
    // None also stands for a missing pass or page, so the page's own claimed flag decides whether
    // the text shows.
    if (button == B::None && save && save->battlePass &&
        static_cast<std::size_t>(curentPage) < save->battlePass->pages.size()) {
        const auto& page = save->battlePass->pages[static_cast<std::size_t>(curentPage)];
        txtClaimed->SetActive(page && page->isClaimed);
    }
}

void BattlePassQuestPage::OnNextClick() {
    // Repeats the limit set on the button, so a direct call cannot leave the range either. With no
    // pages the limit is -1 and the call returns.
    if (curentPage >= PageCount() - 1) return;
    ++curentPage;
    InitQuests(curentPage);
}

void BattlePassQuestPage::OnPreviousClick() {
    if (curentPage <= 0) return;
    --curentPage;
    InitQuests(curentPage);
}

void BattlePassQuestPage::OnBtnUnlockClick() {
    if (btScene) btScene->Panel().ShowPopupBattlePass(1);
}

void BattlePassQuestPage::OnBuyClick() {
    if (!BattlePassUtils::CheckActive() || !btScene) return;
    Engine::LogInfo(Engine::LogChannel::General, "battle pass: buy page {}", curentPage + 1);
    BattlePassScene* scene = btScene;
    // The popup takes the 0-based index, while the log line above counts from 1.
    btScene->Panel().PremiumPopup().ShowPopupBattlePass(1, curentPage, [scene] {
        if (!scene->IsDestroyed()) scene->OnRefreshBuyBattlePass();
    });
}

void BattlePassQuestPage::OnUnlockLevel() {
    // The index is checked against the config before it is used, here and in the claim and bundle
    // handlers.
    if (!rootBattlePass || curentPage >= PageCount()) return;
    const int level =
        rootBattlePass->BattlePassGroupQuestConfig[static_cast<std::size_t>(curentPage)]->passLevel;
    ToastMessageController::Show(MenuTexts::TrFormat("STRING_POPUP_UNLOCK_PP", level));
}

Engine::Task<> BattlePassQuestPage::OnClaimClick() {
    // Holds the page in memory across the awaits, so its members stay valid even if the scene
    // closes meanwhile. It does not stop the page from being destroyed in the scene, hence the
    // IsDestroyed check further down.
    auto keep = Self<BattlePassQuestPage>();
    // A second tap while the first claim is still waiting returns here instead of sending the same
    // claim again.
    if (claiming || !rootBattlePass || curentPage >= PageCount()) co_return;
    claiming = true;
    // Covers every way out, including the error and destroyed returns. Being declared after keep,
    // it is destroyed before it, so the page still exists when its flag is reset.
    const Engine::FlagOnExit done(claiming);
    // Copied because the player can turn the page during the awaits; the request and the analytics
    // must name the same page.
    const int page = curentPage;
    ServerManager& server = ServerManager::Instance();
    ClaimPageBattlePassRequest request;
    // The request counts pages from 1, so index 0 is sent as 1.
    request.page = page + 1;
    const ClaimBattlePassResponse answer = co_await StoreRequests::ClaimPageReward(request);
    // On an error the save and inventory stay untouched and the page keeps its button.
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // The page's rewards add to what the player holds.
    DicItem granted;
    User& save = *server.SaveData;
    // The answer holds amounts gained, while the inventory update takes the new total: holding 30
    // and gaining 20 writes 50. An item not held yet counts from 0. The popup gets the gain alone.
    for (const auto& [id, amount] : answer.rewards) {
        const float held = save.inventory ? save.inventory->items.Get(id, 0.0f) : 0.0f;
        granted.Set(id, amount);
        server.UpdateInventoryItem(id, held + amount);
    }
    AnalyticManager::AnalyticEarnCurrency(answer.rewards, "f_battle_pass");
    // Must come before the refresh below, which picks the page's button from the saved pass. An
    // answer without a pass leaves the old one in place.
    if (answer.battlePass) save.battlePass = answer.battlePass;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = granted;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    // The rewards are already stored by now; a page destroyed during the popup skips only the
    // redraw and the event.
    if (IsDestroyed()) co_return;
    if (btScene) btScene->OnRefreshBuyBattlePass();
    EventCustomEvents event;
    event.custom_event_name = "BattlePass";
    event.quest_name = "battlepass_page_" + std::to_string(page + 1);
    event.quest_reward =
        rootBattlePass->BattlePassGroupQuestConfig[static_cast<std::size_t>(page)]->reward;
    AnalyticManager::LogEvent(event);
}

Engine::Task<> BattlePassQuestPage::ShowBuyBattlePassPage() {
    auto keep = Self<BattlePassQuestPage>();
    if (!rootBattlePass || curentPage >= PageCount()) co_return;
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId =
        rootBattlePass->BattlePassGroupQuestConfig[static_cast<std::size_t>(curentPage)]->iapId;
    // Checked before opening, so a bundle that cannot be shown leaves the page as it is.
    if (!PopupBundleInfo::CanShow(data->IapConfigId)) co_return;
    SceneManager& screens = SceneManager::Instance();
    co_await screens.Popup(std::string(PopupBundleInfo::kScene), data);
    // Looks the popup up afresh at each check rather than holding a pointer to it, and ends once
    // it is gone or marked as closing.
    co_await Engine::WaitUntil([] {
        const Controller* popup = SceneManager::Instance().Find(PopupBundleInfo::kScene);
        return !popup || popup->IsClosePopup;
    });
    co_await Engine::Delay(kAfterBundleInfoMs);
    // Draws whichever page is current now, which may differ from the one whose bundle was opened.
    if (!IsDestroyed()) InitQuests(curentPage);
}

// Goes from the row's quest id to its config row, from there to the quest type, and from the type
// to a target. A missing link ends the tap without leaving the scene.
void BattlePassQuestPage::OnButtonInprogressClick(BattlePassQuestPageItem* obj) {
    Engine::LogInfo(Engine::LogChannel::General, "On progress click");
    if (!obj || !obj->Data() || !rootBattlePass) return;
    const PremiumquestConfig* config = nullptr;
    // The loop does not stop at a match, so with duplicate ids the last row wins.
    for (const auto& row : rootBattlePass->PremiumquestConfig)
        if (row && row->id == obj->Data()->id) config = row.TryGet();
    if (!config) return;
    if (config->type.empty()) {
        Engine::LogInfo(Engine::LogChannel::General, "battle pass quest {} has no type",
                        config->id);
        return;
    }
    // An empty type was only noted above, but a type missing from the route table is logged as an
    // error: a new quest type needs a route there.
    const auto target = BattlePassRules::GoTargetOf(config->type);
    if (!target) {
        Engine::LogError(Engine::LogChannel::General, "battle pass quest type {} leads nowhere",
                         config->type);
        return;
    }
    using Kind = BattlePassRules::GoTarget::Kind;
    switch (target->kind) {
        case Kind::Feature:
            // The pass scene is closed by the callback handed to the navigator, not here.
            FeatureNavigator::Instance().GoToFeature(
                target->feature, [] { SceneManager::Instance().Close(BattlePassScene::kScene); },
                target->checkUnlock);
            break;
        case Kind::Shop: {
            auto data = std::make_shared<SceneIAPData>();
            data->openPopupDiamondShopAtStart = true;
            (void)SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, data);
            break;
        }
        case Kind::LinkAccount:
            (void)SceneManager::Instance().AsyncView(std::string(kLinkAccountScene), true);
            break;
        case Kind::Fanpage:
            // For this kind the feature field holds a link key, not a feature key.
            OutsideLinks::OpenHyperLink(target->feature);
            break;
    }
}

}  // namespace Velkar
