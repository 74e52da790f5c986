/*
 * Shows one VIP level at a time with its quests, bundles and perks, beside the player's own level
 * and points. RefreshView loads the package progress from the server, brings the saved level in
 * line with the points, writes the header and then calls InitView, which rebuilds the three lists
 * from the config and the stored progress. The arrows change levelVipCurrent and call InitView
 * directly, without a new request. Two levels are kept apart: playerVipLevel is the one the player
 * has, levelVipCurrent the one being looked at. Claims and bundle purchases report the VIP
 * progress as changed and refresh the shop.
 */
#include "shop/vip/panel_vip_privilege.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/store_wire.h"
#include "records/shop/vip_config.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/analytics/analytic_manager.h"
#include "services/quests/all_quest_manager.h"
#include "services/quests/quest_book.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/screen/scene_iap.h"
#include "shop/vip/vip_rules.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr std::string_view kQuestGroup = "Vip";
constexpr std::string_view kClaimPath = "/quest/claim-vip-quest";
// Made from the same constant that SetChangeProgressData is given, so the fetch and the change
// reports name the same progress.
const std::string kVipType(IapPlayerProgressType::PLAYER_VIP_PROGRESS);

// Gives 0 when there is no save or no progress, the same value as a player without a VIP level.
int SaveLevel() {
    const User* save = GameData::TrySave();
    return save && save->progress ? save->progress->currentLevelVip : 0;
}

// Null both when the level is not in the table and when its entry holds nothing. Callers rely on
// this for levels beyond either end, such as the one after the last.
const VipConfig* Row(const ConfigAll& config, int level) {
    const auto* row = config.VipConfigRef.Find(level);
    return row ? row->TryGet() : nullptr;
}

// The second part of "vip-3".
std::string LevelOfCondition(const std::string& condition) {
    // In "vip-3" the dash is at 3 and no second one follows, so the rest, "3", is returned. In
    // "vip-3-7" the next dash is at 5 and the length is 5 - 3 - 1 = 1, again "3". Without a dash
    // the result is empty, which equals no level number.
    const auto dash = condition.find('-');
    if (dash == std::string::npos) return {};
    const auto next = condition.find('-', dash + 1);
    return condition.substr(dash + 1,
                            next == std::string::npos ? std::string::npos : next - dash - 1);
}

void MarkVipChanged() {
    if (auto* progress = IAPProgressPlayerManager::TryInstance())
        progress->SetChangeProgressData(IapPlayerProgressType::PLAYER_VIP_PROGRESS);
}

}  // namespace

// ---- A row ----

void VipQuestView::FillRewards(const std::vector<Item>& items) {
    // Shared by both Init overloads. The pool belongs to the row, so a row that is reused for
    // another quest or bundle reuses its reward cells too.
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardPool, rewardCell.Ptr(), *rewardCell->GetNode()->Parent(), items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

// Sets the row up as a free quest reward. The cell must be marked as the template before
// FillRewards works from it, and the buy handler is cleared because the same class also serves
// bundles.
void VipQuestView::Init(const VipQuestConfig& quest, std::function<void(int)> onClaim) {
    rewardCell->GetNode()->SetTemplate(true);
    OnClaimClick = std::move(onClaim);
    OnBuyClick = nullptr;
    const auto* quests = AllQuestManager::TryInstance();
    // Quest records are looked up by group and by id as text. Without the quest manager the record
    // is null and the button below cannot claim.
    const auto record = quests ? quests->GetQuestData(kQuestGroup, std::to_string(quest.id))
                               : Engine::Ref<QuestUnitData>();
    titleText->SetText(Engine::FormatText(Tr("STRING_VIP_QUEST_REACH"), quest.requireNumber));
    FillRewards(quest.rewards);
    limitText->GetNode()->SetActive(false);
    shopButton->SetReddot(false);
    // Claimed is tested first, so a quest already taken stays marked as taken whatever the saved
    // level is. A missing record counts as not claimable, and the red dot is lit only in the last
    // case.
    if (record && record->isClaimed) {
        shopButton->Init(ShopButton::ButtonStatus::Claimed);
    } else if (!record || SaveLevel() < record->requiredNumber) {
        shopButton->Init(ShopButton::ButtonStatus::CantClaim);
    } else {
        shopButton->Init(ShopButton::ButtonStatus::CanClaim);
        shopButton->SetReddot(true);
    }
    const int id = quest.id;
    // The button is part of this row, so an action holding a shared pointer would let the row keep
    // itself alive. The weak pointer avoids that, and a click after the row is gone does nothing.
    std::weak_ptr<VipQuestView> weak = Self<VipQuestView>();
    shopButton->OverrideBuyAction([weak, id](const std::string&) {
        if (auto self = weak.lock(); self && self->OnClaimClick) self->OnClaimClick(id);
    });
}

// Sets the row up as a paid bundle. The progress pointer may be null and is used only during this
// call; the click handler copies the bundle id instead.
void VipQuestView::Init(const IAPConfig& bundle, const IapUserPackageProgressResponse* progress,
                        std::function<void(std::string)> onBuy) {
    rewardCell->GetNode()->SetTemplate(true);
    OnBuyClick = std::move(onBuy);
    OnClaimClick = nullptr;
    // Stays null when there is no progress or the server's list does not name this bundle. The row
    // then shows a limit of 0 and a button that cannot be used.
    const UserProgressPackageValueResponse* package = nullptr;
    if (progress && progress->packageData) {
        for (const auto& each : progress->packageData->packages)
            if (each && each->packageId == bundle.id) package = each.TryGet();
    }
    titleText->SetText(Tr("IAP_BUNDLE_NAME_" + bundle.id));
    FillRewards(Utilities::ParseStringToListItem(bundle.item));
    limitText->GetNode()->SetActive(true);
    // Shows what is left to buy, not the full limit: with a limit of 5 and 2 purchases made, the
    // text says 3.
    limitText->SetText(Engine::FormatText(Tr("STRING_LIMIT"),
                                          package ? package->limit - package->timePurchase : 0));
    // Bought outranks unlocked, so a bundle that is both appears as claimed.
    const bool bought = package && package->isBought;
    const bool unlocked = package && package->isUnlock;
    shopButton->Init(bought     ? ShopButton::ButtonStatus::Claimed
                     : unlocked ? ShopButton::ButtonStatus::CanClaim
                                : ShopButton::ButtonStatus::CantClaim);
    shopButton->SetPackageId(bundle.id, false);
    shopButton->SetPrice(bundle.id);
    // Only a bundle that is unlocked and not yet bought takes a tap; the other two states still
    // show the row and its price.
    shopButton->SetButtonInteracable(unlocked && !bought);
    const std::string id = bundle.id;
    std::weak_ptr<VipQuestView> weak = Self<VipQuestView>();
    shopButton->OverrideBuyAction([weak, id](const std::string&) {
        if (auto self = weak.lock(); self && self->OnBuyClick) self->OnBuyClick(id);
    });
}

void DetailVipPrivilege::Init(const std::string& text, bool isNew) {
    txtTitle->SetText(text);
    // If the sprite cannot be loaded the background keeps the one it has. The colour is set in
    // either case, so new and older perks still look different.
    if (const auto* sprite =
            InternalResourceManager::LoadSprite(isNew ? "IAP_VipDetail" : "IAP_VipDetail2"))
        background->SetSprite(*sprite);
    background->colour =
        isNew ? glm::vec4(0.25f, 0.55f, 0.95f, 0.55f) : glm::vec4(0.12f, 0.18f, 0.38f, 0.55f);
}

// ---- The tab ----

void PanelVipPrivilege::OnAwake() {
    BasePanelShop::OnAwake();
    vipQuestView->GetNode()->SetTemplate(true);
    detailVipPrivilege->GetNode()->SetTemplate(true);
    btnRight->onClick = [this] { OnClickNextLevel(); };
    btnLeft->onClick = [this] { OnClickPreLevel(); };
    btnDiamondDeal->onClick = [this] { OnClickDiamondDeal(); };
}

// Levels count from 0, so a table of 16 rows ends at level 15. This holds only while the table has
// one row per level without gaps. Without a config the result is 0.
int PanelVipPrivilege::LastLevel() const {
    const ConfigAll* config = GameData::TryConfig();
    return config ? static_cast<int>(config->VipConfig.size()) - 1 : 0;
}

void PanelVipPrivilege::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    // The level to look at is chosen on the first showing only, so later refreshes leave the
    // player on the level they had browsed to. A player at level 0 starts at level 1, the lowest
    // level the arrows reach.
    if (!created) {
        created = true;
        playerVipLevel = SaveLevel();
        levelVipCurrent = playerVipLevel == 0 ? 1 : playerVipLevel;
    }
    BasePanelShop::Show(std::move(tab));
    (void)RefreshView();
}

// The order matters: fetch the progress, correct the level, write the header, then build the
// lists. Each early return leaves the header and lists as they were.
Engine::Task<> PanelVipPrivilege::RefreshView() {
    auto keep = Self<PanelVipPrivilege>();
    auto* progress = IAPProgressPlayerManager::TryInstance();
    if (!progress) co_return;
    // The saved level can have moved since the last refresh, for instance through a purchase. The
    // change is reported before GetProgressData is asked, so the manager knows of it when it
    // answers.
    if (playerVipLevel != SaveLevel()) {
        progress->SetChangeProgressData(IapPlayerProgressType::PLAYER_VIP_PROGRESS);
        playerVipLevel = SaveLevel();
    }
    const void* key = this;
    OverlayMessageBox::Instance().ShowLoadingPopupWithTextLoading(key);
    Engine::Ref<IapUserPackageProgressResponse> answer;
    try {
        // The wait may throw; the loading popup is hidden on that path as well, under the same
        // key, before the exception goes on.
        answer = co_await progress->GetProgressData(kVipType);
    } catch (...) {
        OverlayMessageBox::Instance().HideLoadingPopup(key);
        throw;
    }
    OverlayMessageBox::Instance().HideLoadingPopup(key);
    // Stored before it is checked, as InitView reads this member whenever an arrow is tapped.
    // InitView copes with a null value: the bundles then show as locked.
    vipPackageProgress = answer;
    if (!answer || answer->Failed()) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh(nullptr);
        co_return;
    }
    // Fetched after the wait, since config and save could have been replaced while it lasted.
    const ConfigAll* config = GameData::TryConfig();
    User* save = GameData::TrySave();
    if (!config || !save) co_return;
    VipRules::ApplyLevelFromPoints(*save, VipRules::RowsOf(*config));
    // The header reads the level the points reach: the level it took before the rule may be
    // below the points shown beside it ("VIP 0", "-99 more VIP points to VIP 1").
    if (playerVipLevel != SaveLevel()) {
        // The rule above may have raised the level, and the bundles' progress depends on it, so
        // the change is reported a second time.
        progress->SetChangeProgressData(IapPlayerProgressType::PLAYER_VIP_PROGRESS);
        playerVipLevel = SaveLevel();
    }
    txtCurrentLevelVip->SetText(std::to_string(playerVipLevel));
    txtlevelVipTitle->SetText(Engine::FormatText(Tr("STRING_LEVEL_VIP"), levelVipCurrent));
    const float points = UserSaveUtilities::GetItemAmount(*save, VipRules::kVipPoints);
    // At the last level there is no next row to aim for, so the bar is measured against the points
    // of the level's own row and the text says the level is full.
    if (playerVipLevel >= LastLevel()) {
        const VipConfig* row = Row(*config, playerVipLevel);
        vipProgressBarUi->SetProgressforVipPoint(points, row ? static_cast<float>(row->point) : 0);
        txtAmountText->SetText(Tr("STRING_VIP_FULL_LV"));
    } else {
        // With 420 points and a next level at 500, the bar runs towards 500 and the text names 80
        // missing points. A missing row gives a target of 0.
        const VipConfig* next = Row(*config, playerVipLevel + 1);
        const float target = next ? static_cast<float>(next->point) : 0;
        vipProgressBarUi->SetProgressforVipPoint(points, target);
        txtAmountText->SetText(Engine::FormatText(
            Tr("STRING_PROGRESS_VIP_POINT"),
            "<color=#00FAFF>" + Engine::FormatText("{0}", target - points) + "</color>",
            playerVipLevel + 1));
    }
    InitView();
    CheckButtonVipCurrent();
}

// Rebuilds the lists for levelVipCurrent from what is already in memory, so it is cheap enough to
// run on every arrow tap. It does not touch the title or the arrows; callers do that.
void PanelVipPrivilege::InitView() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    const int level = levelVipCurrent;
    std::weak_ptr<PanelVipPrivilege> weak = Self<PanelVipPrivilege>();
    std::vector<Engine::Ref<VipQuestConfig>> quests;
    // Takes the quests whose required level is exactly the one shown, so quests of lower levels
    // are found by going back with the arrow.
    for (const auto& quest : config->VipQuestConfig)
        if (quest && quest->requireNumber == level) quests.push_back(quest);
    ContainerUtilities::UpdateContainer<VipQuestView, Engine::Ref<VipQuestConfig>>(
        vipQuestViews, vipQuestView.Ptr(), *vipQuestView->GetNode()->Parent(), quests,
        [weak](VipQuestView& row, const Engine::Ref<VipQuestConfig>& quest) {
            row.Init(*quest, [weak](int id) {
                // The row's handler can outlive the panel, or the panel can be destroyed while
                // something still holds it, so both conditions are checked before the claim
                // starts.
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    (void)self->OnClaimQuest(id);
            });
        });
    std::vector<Engine::Ref<IAPConfig>> bundles;
    // The condition holds its level as text, so the number is turned into text once and compared
    // as such: level 3 matches "vip-3" and not "vip-13".
    const std::string wanted = std::to_string(level);
    for (const auto& bundle : config->IAPConfig) {
        if (bundle && bundle->shop == ShopType::PlayerVipProgress &&
            LevelOfCondition(bundle->conditionUnlock) == wanted)
            bundles.push_back(bundle);
    }
    // A plain pointer is enough here because vipPackageProgress owns the data and the rows read it
    // only while they are being filled.
    const IapUserPackageProgressResponse* progress = vipPackageProgress.TryGet();
    // Bundle rows have a pool of their own, though they come from the same prefab and share a
    // parent with the quest rows. With a single pool the second update would take over the quest
    // rows.
    ContainerUtilities::UpdateContainer<VipQuestView, Engine::Ref<IAPConfig>>(
        vipIAPViews, vipQuestView.Ptr(), *vipQuestView->GetNode()->Parent(), bundles,
        [weak, progress](VipQuestView& row, const Engine::Ref<IAPConfig>& bundle) {
            row.Init(*bundle, progress, [weak](std::string id) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    (void)self->OnPurchaseBundle(std::move(id));
            });
        });
    struct Line {
        std::string text;
        bool isNew = false;
    };
    std::vector<Line> lines;
    // The perks need the level shown, the one before it and level 0 to compare with. At level 1
    // the last two are the same row. If one is missing, the perk list is emptied.
    const VipConfig* shown = Row(*config, level);
    const VipConfig* previous = Row(*config, level - 1);
    const VipConfig* base = Row(*config, 0);
    if (shown && previous && base) {
        // Perks that are new at this level go straight to the front list and the others wait here,
        // to be appended after them. Within each group the order from PerkLines is kept.
        std::vector<Line> plain;
        for (const auto& line : VipRules::PerkLines(*shown, *previous, *base, VipRules::kTabColour,
                                                    Tr("TIME_HOUR"), Tr("STRING_DAYS"))) {
            Line entry{Engine::FormatText(Tr(line.key), line.value), line.isNew};
            (line.isNew ? lines : plain).push_back(std::move(entry));
        }
        lines.insert(lines.end(), plain.begin(), plain.end());
    }
    ContainerUtilities::UpdateContainer<DetailVipPrivilege, Line>(
        detailVipPrivileges, detailVipPrivilege.Ptr(), *detailVipPrivilege->GetNode()->Parent(),
        lines,
        [](DetailVipPrivilege& view, const Line& line) { view.Init(line.text, line.isNew); });
}

// Hides the arrow that would lead out of the range from 1 to LastLevel, so it has to run after
// each change of levelVipCurrent.
void PanelVipPrivilege::CheckButtonVipCurrent() {
    btnLeft->GetNode()->SetActive(levelVipCurrent != 1);
    btnRight->GetNode()->SetActive(levelVipCurrent != LastLevel());
}

void PanelVipPrivilege::OnClickNextLevel() {
    // Stops at the last level even if the arrow is tapped once more before it is hidden: at level
    // 15 of 15, min(16, 15) stays 15.
    levelVipCurrent = std::min(levelVipCurrent + 1, LastLevel());
    txtlevelVipTitle->SetText(Engine::FormatText(Tr("STRING_LEVEL_VIP"), levelVipCurrent));
    CheckButtonVipCurrent();
    InitView();
}

void PanelVipPrivilege::OnClickPreLevel() {
    // Level 0 exists in the table but is only a base for comparison, so browsing stops at 1.
    levelVipCurrent = std::max(levelVipCurrent - 1, 1);
    txtlevelVipTitle->SetText(Engine::FormatText(Tr("STRING_LEVEL_VIP"), levelVipCurrent));
    CheckButtonVipCurrent();
    InitView();
}

void PanelVipPrivilege::OnClickDiamondDeal() {
    SceneIAP::ShowDiamondShopPoup();
}

// Claims a quest on the server first and changes local state only after a successful reply. A
// failure shows the error box and leaves the quest, the rewards and the shop untouched.
Engine::Task<> PanelVipPrivilege::OnClaimQuest(int questId) {
    auto keep = Self<PanelVipPrivilege>();
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiPost<ClaimVipQuestResponse>(
        ClaimVipQuestRequest{.questId = questId}, GameApi(kClaimPath));
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    auto* quests = AllQuestManager::TryInstance();
    const std::string id = std::to_string(questId);
    // May be null without a quest manager or a record for this id; the rewards are still handled
    // and shown, and just the SetClaimed step is left out.
    const auto record = quests ? quests->GetQuestData(kQuestGroup, id) : nullptr;
    server.HandleRewardResponse(answer);
    AnalyticManager::AnalyticEarnCurrency(answer.rewards, "vip");
    if (quests && record) quests->SetClaimed(record->group, record->id, true);
    // The save's own quest list takes the claimed entries too, as the server now keeps them.
    QuestBook::UpdateListQuest(answer.quests);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    // The popup shows what the server granted, not the rewards listed in the quest's config.
    popup->DictRewardItems = answer.rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    // The change is reported before the refresh, so that a RefreshView started by it asks for
    // progress already known to have changed.
    MarkVipChanged();
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

Engine::Task<> PanelVipPrivilege::OnPurchaseBundle(std::string bundleId) {
    auto keep = Self<PanelVipPrivilege>();
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = bundleId;
    // Runs only when the bundle popup reports a purchase. It captures nothing and finds the
    // manager and the shop through their instances, so it does not depend on the panel still being
    // there.
    data->OnIAPPurchaseSuccess = [] {
        MarkVipChanged();
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    };
    (void)co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupBundleInfo::kScene), data);
}

}  // namespace Velkar
