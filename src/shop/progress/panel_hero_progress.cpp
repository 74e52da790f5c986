/*
 * Shows one hero's star milestones as rows, side bar cards and a banner, and runs the ship that
 * chooses among the heroes. The ship's UpdateUI fetches the groups, builds a toggle per hero it
 * can show and records group and toggle under the hero's id; ShowHeroPanel then looks the id up
 * and hands the group to the hero panel. The chosen id is kept in currentHeroId across reloads, so
 * a refresh returns to the same hero. Purchases bubble from button to row to panel to ship, which
 * refreshes the current shop.
 */
#include "shop/progress/panel_hero_progress.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "records/shop/store_wire.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/reddot/reddot_name.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// Used when the panel becomes active; Init passes 0 instead.
constexpr double kActiveScrollSeconds = 1.0;

// A missing sprite leaves the image as it is.
void SetSpriteIfAny(Engine::UiImage& image, const Engine::Sprite* sprite) {
    if (sprite) image.SetSprite(*sprite);
}

// Decides the red dot on a hero's toggle. Paid packages do not count: a group with a free package
// already taken and an unlocked paid one gives false, as does an empty group. Null entries are
// skipped.
bool FreeWaiting(const UserProgressPackageResponse& group) {
    return std::any_of(group.packages.begin(), group.packages.end(), [](const auto& package) {
        return package && package->isFree && package->isUnlock && !package->isBought;
    });
}

}  // namespace

// ---- Rows and side bar ----

void HeroProgressMilestoneView::OnInitCantClaimButton(ShopButton& button,
                                                      ProgressMilestoneViewData& data, bool) {
    // The hook receives the base data type, so the cast finds the hero fields; data of another
    // kind leaves the button unchanged.
    auto* hero = dynamic_cast<HeroProgressMilestoneViewData*>(&data);
    if (!hero) return;
    // The button is made pressable although nothing can be claimed, so that a press can explain
    // why. The buy action is replaced by a tooltip naming the hero and the star needed; star 5
    // looks up STRING_RARITY_STAR_5.
    button.SetButtonInteracable(true);
    const std::string heroId = hero->heroShopId;
    const int star = hero->star;
    button.OverrideBuyAction([heroId, star](const std::string&) {
        if (auto* tips = ToolTipController::TryInstance()) {
            tips->ShowToolTipMessage(Engine::FormatText(
                Tr("STRING_TOOLTIP_HERO_PROGRESS_CANTCLAIM"), Tr("TOOLTIP_NAME_" + heroId),
                Tr("STRING_RARITY_STAR_" + std::to_string(star))));
        }
    });
}

void HeroProgressMilestoneView::OnBeforeInitButton(ShopButton& button,
                                                   ProgressMilestoneViewData& data) {
    if (auto* hero = dynamic_cast<HeroProgressMilestoneViewData*>(&data))
        button.ChangeClaimedBackground(
            InternalResourceManager::LoadClaimedHeroProgress(hero->heroShopId));
}

void HeroProgressMilestoneView::OnInitButton(ShopButton& button, ProgressMilestoneViewData& data) {
    auto* hero = dynamic_cast<HeroProgressMilestoneViewData*>(&data);
    if (!hero) return;
    SetSpriteIfAny(*rowFrameImage,
                   InternalResourceManager::LoadFrameHeroProgress(hero->heroShopId));
    const std::string heroId = hero->heroShopId;
    // Hands the manager the package together with its hero before the purchase, since the success
    // callback below carries just the package id.
    button.OnBeforeBuy = [heroId](const std::string& packageId) {
        if (auto* progress = IAPProgressPlayerManager::TryInstance())
            progress->AddRefBuying(packageId, heroId);
    };
    std::weak_ptr<HeroProgressMilestoneView> weak = Self<HeroProgressMilestoneView>();
    button.OnIAPPurchaseSuccess = [weak](const std::string& packageId) {
        if (auto self = weak.lock(); self && self->OnBuySuccess) self->OnBuySuccess(packageId);
    };
}

void HeroProgressSideBar::OnAwake() {
    characterCardPrefab->SetTemplate(true);
    characterCardPrefab->SetActive(false);
}

void HeroProgressSideBar::OnInit(ProgressSideBarData& data) {
    auto* hero = dynamic_cast<HeroProgressSideBarData*>(&data);
    if (!hero) return;
    const std::string heroId = hero->heroId;
    using Element = HeroProgressSideBarData::ElementData;
    ContainerUtilities::UpdateContainer<Engine::Node, Element>(
        cardPool, characterCardPrefab.Ptr(), *characterCardPrefab->Parent(), hero->stars,
        [heroId](Engine::Node& slot, const Element& element) {
            // Each slot must hold a node named "card" with a CharacterCardViewItem on it; renaming
            // that node in the layout breaks this lookup.
            auto card = slot.FindDeep("card")->Get<CharacterCardViewItem>();
            card->SetItemView(heroId, element.star);
            card->SetBigLock(element.isLock);
        });
}

// ---- The panel ----

glm::vec3 PanelHeroProgress::CharacterPosition(glm::vec3 min, glm::vec3 max, float fx, float fy,
                                               float depth) {
    // Fractions outside 0 to 1 are clamped, so the picture stays between the anchors. With min.x
    // -2 and max.x 6, fx 0.25 gives -2 + 0.25 * 8 = 0, and fx 1.5 counts as 1 and gives 6. The
    // anchors' own z values are ignored in favour of depth.
    fx = std::clamp(fx, 0.0f, 1.0f);
    fy = std::clamp(fy, 0.0f, 1.0f);
    return {min.x + fx * (max.x - min.x), min.y + fy * (max.y - min.y), depth};
}

void PanelHeroProgress::OnAwake() {
    milestoneViewPrefab->GetNode()->SetTemplate(true);
    milestoneViewPrefab->GetNode()->SetActive(false);
}

void PanelHeroProgress::OnEnable() {
    StartRoutine(DelayUpdateScroll(kActiveScrollSeconds));
}

void PanelHeroProgress::Init(Engine::Ref<UserProgressPackageResponse> data, bool scroll) {
    currentData = std::move(data);
    Refresh();
    // The scroll starts after Refresh, which sets the target it reads. A caller that passes false
    // keeps the current scroll position.
    if (scroll) StartRoutine(DelayUpdateScroll(0));
}

void PanelHeroProgress::Refresh() {
    if (!currentData) return;
    const std::string hero = currentData->heroShop;
    // Sorted here, unlike the campaign and tower rows, so stars 5, 3, 4 are shown as 3, 4, 5.
    const auto rows = MilestoneRules::Rows(*currentData, "star", true);
    // Cleared first so that an earlier hero's target does not survive when the new rows have
    // nothing to take.
    currentTargetScroll.reset();
    using Data = HeroProgressMilestoneView::HeroProgressMilestoneViewData;
    std::weak_ptr<PanelHeroProgress> weak = Self<PanelHeroProgress>();
    ContainerUtilities::UpdateContainer<HeroProgressMilestoneView, MilestoneRules::Row>(
        milestonePool, milestoneViewPrefab.Ptr(), *milestoneViewPrefab->GetNode()->Parent(), rows,
        [hero, weak](HeroProgressMilestoneView& view, const MilestoneRules::Row& row) {
            auto data = std::make_shared<Data>();
            data->free = row.free;
            data->premium = row.premium;
            data->heroShopId = hero;
            data->star = row.milestone;
            view.OnBuySuccess = [weak](const std::string& packageId) {
                // Marked before the callback below, which ends in a shop refresh.
                if (auto* progress = IAPProgressPlayerManager::TryInstance())
                    progress->SetChangeProgressData(IapPlayerProgressType::PLAYER_HERO_PROGRESS);
                if (auto self = weak.lock(); self && self->OnBuySuccess)
                    self->OnBuySuccess(packageId);
            };
            view.Init(data);
        });
    targetRow = MilestoneRules::ScrollTarget(rows);
    if (targetRow >= 0)
        currentTargetScroll = milestonePool[targetRow]->GetNode()->Self<Engine::Node>();

    SetSpriteIfAny(*bannerImage, InternalResourceManager::LoadBannerThemeHeroProgressSprite(hero));
    SetSpriteIfAny(*characterImage,
                   InternalResourceManager::LoadBannerCharacterHeroProgressSprite(hero));
    heroNameText->SetText(Tr("CHARACTER_" + hero));
    UpdateBannerCharacterPosition(hero);

    HeroProgressSideBar::HeroProgressSideBarData side;
    side.current = MilestoneRules::Reached(rows);
    side.total = static_cast<int>(rows.size());
    side.heroId = hero;
    // A card's lock follows the free package alone, while Reached needs both packages unlocked. A
    // star with its free package unlocked and its paid one locked therefore shows an open card but
    // adds nothing to current.
    for (const auto& row : rows) side.stars.push_back({row.milestone, !row.free->isUnlock});
    progressSideBar->Init(side);
    // Done after the rows are updated, so the bar ends up last among its siblings even if nodes
    // were added beside it.
    progressSideBar->GetNode()->SetAsLastSibling();
}

void PanelHeroProgress::UpdateBannerCharacterPosition(const std::string& heroId) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->HeroProgressConfigRef.Find(heroId) : nullptr;
    // Without a config, or without an entry for this hero, the picture stays where it is.
    if (!row || !*row) return;
    const auto& position = (*row)->characterPosition;
    UpdateBannerCharacterPosition(position.x, position.y, position.z);
}

// The third value is accepted but unused: x and y are fractions of the span between the two
// anchors, and the picture keeps its own world z.
void PanelHeroProgress::UpdateBannerCharacterPosition(float x, float y, float) {
    if (!minCharacterPosition || !maxCharacterPosition) return;
    Engine::Node& picture = *characterImage->GetNode();
    picture.SetWorldPosition(CharacterPosition(minCharacterPosition->WorldPosition(),
                                               maxCharacterPosition->WorldPosition(), x, y,
                                               picture.WorldPosition().z));
}

Engine::Task<> PanelHeroProgress::DelayUpdateScroll(double time) {
    co_await Engine::NextFrame();
    // The target is read after the wait, so a Refresh during that frame decides where the scroll
    // goes, or cancels it by leaving no target.
    if (!currentTargetScroll) co_return;
    auto rect = currentTargetScroll->Get<Engine::RectTransform>();
    if (!rect) co_return;
    // Stops any movement still under way so that it does not compete with the scroll started next.
    scrollRect->StopMovement();
    ScrollRectUtil::ScrollToYPos(*scrollRect, *rect, static_cast<float>(time));
}

// ---- Hero tabs ----

void HeroProgressToggle::Init(const ViewData& viewData,
                              std::function<void(std::string)> toggleOnCallback) {
    heroId = viewData.heroId;
    uiExtend->Name().SetText(Tr("CHARACTER_" + heroId));
    SetSpriteIfAny(uiExtend->Picture(), InternalResourceManager::LoadTapHeroProgressSprite(heroId));
    uiExtend->Reddot().SetActive(viewData.reddot);
    // Toggles are pooled and initialised again on each load, so earlier handlers are dropped
    // before the one for this hero is set.
    toggleShop->ResetEvent();
    const std::string id = heroId;
    // The toggle reports a ShopType, which would be the same for every hero, so it is ignored and
    // the captured hero id is passed on instead.
    toggleShop->EventToggleOn = [id, callback = std::move(toggleOnCallback)](ShopType) {
        if (callback) callback(id);
    };
}

// ---- The advanced ship ----

void PanelAdvancedShip::OnAwake() {
    BasePanelShip::OnAwake();
    heroProgressTogglePrefab->GetNode()->SetTemplate(true);
    heroProgressTogglePrefab->GetNode()->SetActive(false);
    std::weak_ptr<PanelAdvancedShip> weak = Self<PanelAdvancedShip>();
    // The weak reference covers a ship already freed, and IsDestroyed one that is still referenced
    // but already destroyed in the scene.
    panelHeroProgress->OnBuySuccess = [weak](const std::string& packageId) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            self->OnHavePackageBought(packageId);
    };
}

void PanelAdvancedShip::Show(Engine::Ref<MerchantShipResponse> ship, ShopType tabType) {
    SoundManager::PlayUi(UiClipId::UI_shop_heroJourney, this);
    // The ship opens on its heroes unless the campaign or tower offer was asked for.
    const bool other =
        tabType == ShopType::PlayerAreaProgress || tabType == ShopType::PlayerTowerProgress;
    BasePanelShip::Show(std::move(ship), other ? tabType : ShopType::PlayerHeroProgress);
}

void PanelAdvancedShip::ShowShopPanel(ShopType shopType) {
    // The base call comes first because currentShop is read after it. The heroes are loaded just
    // when the hero tab was asked for and is also the current one.
    BasePanelShip::ShowShopPanel(shopType);
    if (currentShop == ShopType::PlayerHeroProgress && shopType == ShopType::PlayerHeroProgress)
        StartRoutine(UpdateUI());
}

Engine::Task<> PanelAdvancedShip::UpdateUI() {
    // Both nodes are hidden before the fetch, so the previous hero does not show while loading.
    // The early exits before the toggles are built leave both hidden.
    panelHeroProgress->GetNode()->SetActive(false);
    heroEmpty->SetActive(false);
    auto* progress = IAPProgressPlayerManager::TryInstance();
    if (!progress) co_return;
    const void* key = this;
    OverlayMessageBox::Instance().ShowLoadingPopupWithTextLoading(key);
    Engine::Ref<IapUserHeroProgressResponse> heroes;
    try {
        heroes = co_await progress->Heroes();
    } catch (...) {
        OverlayMessageBox::Instance().HideLoadingPopup(key);
        throw;
    }
    OverlayMessageBox::Instance().HideLoadingPopup(key);
    if (!heroes) co_return;
    // Cleared only once a response has arrived, so a failed fetch keeps the earlier lookups. The
    // container update below fills both maps again.
    dictTabToggle.clear();
    dictHeroProgressData.clear();
    const ConfigAll* config = GameData::TryConfig();
    // The toggles keep their callbacks after this routine has ended, so those hold the ship
    // weakly. The builder lambda uses this directly and has to finish within the update, since the
    // maps are read right after it.
    std::weak_ptr<PanelAdvancedShip> weak = Self<PanelAdvancedShip>();
    using Group = Engine::Ref<UserProgressPackageResponse>;
    ContainerUtilities::UpdateContainer<HeroProgressToggle, Group>(
        toggleHeroProgressPool, heroProgressTogglePrefab.Ptr(),
        *heroProgressTogglePrefab->GetNode()->Parent(), heroes->packageData,
        [this, weak](HeroProgressToggle& toggle, const Group& group) {
            toggle.Init({group->heroShop, FreeWaiting(*group)}, [weak](std::string heroId) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->ShowHeroPanel(heroId);
            });
            dictHeroProgressData[group->heroShop] = group;
            dictTabToggle[group->heroShop] = toggle.Self<HeroProgressToggle>();
        },
        [config](const Group& group) {
            // Groups that are null or whose hero has no config entry get no toggle and no map
            // entry. This also keeps null groups away from the builder above, which dereferences
            // them.
            return group && config && config->HeroProgressConfigRef.Contains(group->heroShop);
        });
    // Goes by the heroes that can be shown, not by the response: three groups without config
    // entries still bring up the empty notice.
    heroEmpty->SetActive(dictHeroProgressData.empty());
    if (heroes->packageData.empty()) co_return;
    const std::string hero =
        currentHeroId.empty() ? heroes->packageData.front()->heroShop : currentHeroId;
    // A first hero without its look would ask the shop again and again; stay put instead.
    if (!dictHeroProgressData.contains(hero) && currentHeroId.empty()) {
        // Falls back to the first id in map order, not response order. If the response lists C, B,
        // A and C has no config entry, A is opened.
        if (dictHeroProgressData.empty()) co_return;
        ShowHeroPanel(dictHeroProgressData.begin()->first);
        co_return;
    }
    // A remembered hero that is no longer listed also arrives here, and ShowHeroPanel deals with
    // it.
    ShowHeroPanel(hero);
}

void PanelAdvancedShip::ShowHeroPanel(const std::string& heroId) {
    const auto found = dictHeroProgressData.find(heroId);
    if (found == dictHeroProgressData.end()) {
        // Forgetting the id before the refresh is what ends the cycle: the next UpdateUI finds it
        // empty and picks a first hero instead of asking for the missing one again.
        currentHeroId.clear();
        if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh(nullptr);
        return;
    }
    panelHeroProgress->GetNode()->SetActive(true);
    // Init's own scroll runs only when the hero changes. The comparison needs the previous id, so
    // currentHeroId must not be updated until after this call.
    panelHeroProgress->Init(found->second, heroId != currentHeroId);
    // Walks all toggles so that the chosen hero's is the one left on, also when the panel was
    // opened from code and not by a press.
    for (const auto& [id, toggle] : dictTabToggle) {
        if (id == heroId) {
            toggle->Toggle().MannualToggleOn();
        } else {
            toggle->Toggle().TurnOff();
        }
    }
    currentHeroId = heroId;
    const std::string_view name = BundleRules::TabAnalyticName(ShopType::PlayerHeroProgress);
    // A shop type without an analytics name is not reported.
    if (!name.empty())
        AnalyticManager::AnalyticsSelectContent(std::string(name), std::string(name));
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshReddot();
}

void PanelAdvancedShip::OnHavePackageBought(const std::string&) {
    // Reloads the whole current shop whichever package was bought; currentHeroId is untouched, so
    // the reload can come back to the same hero.
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

void PanelAdvancedShip::RefreshReddot() {
    ShowBadge("heroProgressReddot", static_cast<int>(ReddotName::ShopHeroProgress));
}

}  // namespace Velkar
