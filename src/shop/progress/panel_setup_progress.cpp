/*
 * Draws the step-up offer from a progress record fetched from the server, and lets the player pick
 * another hero for it. Refresh is the centre: Show starts it, and OnTapChange runs it again once
 * the progress manager accepts a new hero. Each bundle keeps its own copy of the bought and
 * disabled flags and derives its buttons and covers from them. A purchase comes back through
 * OnHaveBought, which reports the change and has the shop refresh.
 */
#include "shop/progress/panel_setup_progress.h"

#include <algorithm>

#include "core/local/local_data.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/shop_button.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/select/select_slots_scene.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

std::vector<Item> StepUpRules::Candidates(const User& save, const ConfigAll& config) {
    // The top star comes from the last LevelLimit row, so the order of that table matters. With no
    // rows, or a null last row, it is 1, and then every owned hero at star 1 or more is left out.
    const int topStar =
        !config.LevelLimit.empty() && config.LevelLimit.back() ? config.LevelLimit.back()->star : 1;
    std::vector<std::string> order;
    Engine::OrderedMap<std::string, int> best;
    std::vector<std::string> excluded;
    if (save.inventory) {
        for (const auto& [genId, card] : save.inventory->characterCards) {
            if (!card) continue;
            const auto* row = config.FollowerCharacterRef.Find(card->characterId);
            if (!row || !*row || (*row)->flag != "Active" ||
                (*row)->rarity != RarityCharacter::Legendary)
                continue;
            const std::string& id = card->characterId;
            // One copy at the top star rules out the hero whatever its other copies are. With a
            // top star of 6, copies at 6 and 3 leave the hero out, while copies at 5 and 3 offer
            // it at star 5.
            if (card->star >= topStar &&
                std::find(excluded.begin(), excluded.end(), id) == excluded.end())
                excluded.push_back(id);
            if (const int* star = best.Find(id)) {
                best.Set(id, std::max(*star, card->star));
            } else {
                best.Set(id, card->star);
            }
        }
    }
    std::vector<Item> candidates;
    for (const auto& [id, star] : best) {
        if (std::find(excluded.begin(), excluded.end(), id) == excluded.end())
            candidates.emplace_back(id, static_cast<float>(star));
    }
    const std::string fallback(PanelSetupProgress::kDefaultHero);
    // An excluded default hero is still in best, so this test does not bring it back. The hero
    // must also exist in the character table.
    if (config.FollowerCharacterRef.Contains(fallback) && !best.Find(fallback))
        candidates.emplace_back(fallback, static_cast<float>(PanelSetupProgress::kDefaultHeroStar));
    return candidates;
}

// ---- A step ----

SetupProgressBundleItem::SetupProgressBundleItemData
SetupProgressBundleItem::SetupProgressBundleItemData::From(
    const UserProgressPackageValueResponse& package) {
    SetupProgressBundleItemData data;
    data.packageId = package.packageId;
    // What is left to buy: a limit of 3 with 1 purchase made gives 2.
    data.remainPurchanse = package.limit - package.timePurchase;
    data.items = package.items;
    data.isSpecial = package.isSpecial;
    data.isDisable = package.isDisable;
    data.isBought = package.isBought;
    return data;
}

void SetupProgressBundleItem::OnAwake() {
    BaseBundleItem::OnAwake();
}

void SetupProgressBundleItem::Init(SetupProgressBundleItemData data) {
    // The copy is made before the base Init because the drawing hooks read stepData; OnInit
    // receives the base type, which does not carry the three flags.
    stepData = data;
    BaseBundleItem::Init(std::move(data));
}

void SetupProgressBundleItem::OnBeforeInit() {
    BaseBundleItem::OnBeforeInit();
    if (!priceText) return;
    priceText->Init(stepData.isBought    ? ShopButton::ButtonStatus::Claimed
                    : stepData.isDisable ? ShopButton::ButtonStatus::CantClaim
                                         : ShopButton::ButtonStatus::CanClaim);
}

bool SetupProgressBundleItem::Pressable() const {
    return !stepData.isBought && !stepData.isDisable;
}

void SetupProgressBundleItem::UpdateInterate() {
    if (priceText) priceText->SetButtonInteracable(Pressable());
    if (mainButton) mainButton->SetInteractable(Pressable());
}

void SetupProgressBundleItem::OnInit(const BaseBundleItemData& data) {
    BaseBundleItem::OnInit(data);
    // At most one cover shows: a step both bought and disabled gets the sold panel alone, just as
    // its price button shows Claimed.
    disableCover->SetActive(stepData.isDisable && !stepData.isBought);
    soldPanel->SetActive(stepData.isBought);
}

// ---- The panel ----

void PanelSetupProgress::OnAwake() {
    BasePanelShop::OnAwake();
    bundlePrefab->GetNode()->SetTemplate(true);
    bundlePrefab->GetNode()->SetActive(false);
    changeHeroButton->onClick = [this] { (void)OnTapChange(); };
}

void PanelSetupProgress::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(std::move(tab));
    (void)Refresh();
}

void PanelSetupProgress::Update() {
    if (currentData && timeText) TextLabelUtilities::SetResetIn(*timeText, currentData->resetTime);
}

Engine::Task<> PanelSetupProgress::Refresh() {
    // A strong reference in the coroutine frame keeps the panel alive through the server wait,
    // even if its owner drops it meanwhile.
    auto keep = Self<PanelSetupProgress>();
    changeHeroReddot->SetActive(false);
    auto* progress = IAPProgressPlayerManager::TryInstance();
    if (!progress) co_return;
    OverlayMessageBox& overlay = OverlayMessageBox::Instance();
    const std::string key = overlay.ShowLoadingReturnSession();
    Engine::Ref<IapUserPackageProgressResponse> record;
    try {
        record = co_await progress->GetProgressData(
            std::string(IapPlayerProgressType::PLAYER_STEP_UP_PROGRESS));
    } catch (...) {
        // The popup must come down on this path too, since an exception skips the normal hide
        // below.
        overlay.HideLoadingPopup(key);
        throw;
    }
    overlay.HideLoadingPopup(key);
    if (!record || !record->packageData) {
        // Without package data the panel leaves currentData and its cells as they were and asks
        // the shop to refresh.
        if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh(nullptr);
        co_return;
    }
    currentData = record->packageData;
    choosingText->SetText(Engine::FormatText(Tr("STRING_SETUP_PROGRESS_HERO_CHOOSING"),
                                             Tr("TOOLTIP_NAME_" + currentData->heroShop)));
    std::weak_ptr<PanelSetupProgress> weak = Self<PanelSetupProgress>();
    // The cells store this callback and the panel owns the cells, so a strong reference here would
    // form a cycle. The destroyed check covers a panel whose memory is still held.
    auto bought = [weak](const std::string& id) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) self->OnHaveBought(id);
    };
    std::vector<Engine::Ref<UserProgressPackageValueResponse>> steps;
    Engine::Ref<UserProgressPackageValueResponse> special;
    for (const auto& package : currentData->packages) {
        if (!package) continue;
        // The first special package alone goes to the separate slot: from A normal, B special and
        // C special, B is shown apart while A and C become steps.
        if (!special && package->isSpecial) {
            special = package;
        } else {
            steps.push_back(package);
        }
    }
    allPackageBundle->GetNode()->SetActive(static_cast<bool>(special));
    if (special) {
        allPackageBundle->Init(
            SetupProgressBundleItem::SetupProgressBundleItemData::From(*special));
        allPackageBundle->OnBuySuccess = bought;
    }
    using Step = Engine::Ref<UserProgressPackageValueResponse>;
    ContainerUtilities::UpdateContainer<SetupProgressBundleItem, Step>(
        bundlePool, bundlePrefab.Ptr(), *bundlePrefab->GetNode()->Parent(), steps,
        [bought](SetupProgressBundleItem& cell, const Step& step) {
            cell.Init(SetupProgressBundleItem::SetupProgressBundleItemData::From(*step));
            cell.OnBuySuccess = bought;
        });
    const auto* marks = FeatureCheckUnlockLocalData::TryInstance();
    // The dot stays on until OnTapChange has saved the mark; it also shows when there is no local
    // data to ask.
    changeHeroReddot->SetActive(!marks || !marks->CheckFeatureIsCheckUnlock(kFeature, kMark));
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshReddot();
}

void PanelSetupProgress::OnHaveBought(const std::string&) {
    if (auto* progress = IAPProgressPlayerManager::TryInstance())
        progress->SetChangeProgressData(IapPlayerProgressType::PLAYER_STEP_UP_PROGRESS);
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

Engine::Task<> PanelSetupProgress::OnTapChange() {
    auto keep = Self<PanelSetupProgress>();
    // The mark is saved on the tap itself, so closing the popup without a choice still clears the
    // dot.
    if (const auto* marks = FeatureCheckUnlockLocalData::TryInstance())
        marks->SaveFeatureCheckedUnlock(kFeature, kMark);
    changeHeroReddot->SetActive(false);
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!save || !config) co_return;
    // This vector lives in the coroutine frame across the popup, and the popup's list is built in
    // the same order, so the returned index can be used on it.
    const std::vector<Item> candidates = StepUpRules::Candidates(*save, *config);
    auto data = std::make_shared<SelectItemScene::SelectItemData>();
    std::vector<Engine::Ref<Item>> list;
    for (const Item& item : candidates) list.push_back(Engine::MakeRef<Item>(item));
    data->dicItems[0] = std::move(list);
    data->showInfo = true;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(SelectItemScene::kScene), data);
    const auto chosen = std::dynamic_pointer_cast<SelectSlotsReturnData>(answer);
    // The cast gives null when the popup returns nothing or another kind of data. That, an empty
    // choice or an index out of range ends here with the hero unchanged.
    if (!chosen || chosen->listIndexSelected.empty() || chosen->listIndexSelected[0] < 0 ||
        chosen->listIndexSelected[0] >= static_cast<int>(candidates.size()))
        co_return;
    auto* progress = IAPProgressPlayerManager::TryInstance();
    if (!progress) co_return;
    const auto changed = co_await progress->UpdateSetupSelectedItem(
        candidates[static_cast<std::size_t>(chosen->listIndexSelected[0])].itemId);
    if (changed) co_await Refresh();
}

}  // namespace Velkar
