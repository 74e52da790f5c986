#include "summons/screen/gacha_scene.h"

#include <algorithm>

#include "core/events/events.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/clip.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/cancellation.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/input/pointer_target.h"
#include "engine/values/number.h"
#include "net/endpoints/account/account_requests.h"
#include "net/endpoints/heroes/summon_requests.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/roster/owned_heroes.h"
#include "shop/purchase/shop_notices.h"
#include "summons/data/hero_tavern_util.h"
#include "summons/faction/change_faction_view.h"
#include "summons/reveal/gacha_cinematic.h"
#include "summons/screen/summon_emblems.h"
#include "summons/screen/swipe_detection.h"
#include "summons/screen/tavern_scroll_item_view.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/common/day_refresh.h"
#include "widgets/common/view_helpers.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/select/select_slots_scene.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

using Engine::LogChannel;

namespace {

GachaScene* current = nullptr;

constexpr std::string_view kTimeColour = "#b2d175";
constexpr float kResetPlateMargin = 30;
// The status a summon answer without its heroes is told with: a server fault, so that the
// player is told and the record fetched again.
constexpr int kSummonLostStatus = 500;
// The feature the summons report their spends and their heroes under.
constexpr std::string_view kSummonFeature = "f_gacha";
constexpr std::array<std::string_view, GachaScene::kHeaderSlots> kHeaderItems{
    "CUR12", "HG", "CUR13", "CUR4", "CUR12", "HG", "CUR13", "CUR4"};

ServerManager& Server() {
    return ServerManager::Instance();
}

User& Save() {
    return *Server().SaveData;
}

const ConfigAll& Config() {
    return *Server().DataConfigs;
}

std::string RaceKey(RaceCharacterType race) {
    std::string name(Engine::EnumName(race));
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    return "STRING_RACE_" + name;
}

// The group on offer as the banner shows it: its title, hint, emblem and colours.
struct GroupLook {
    std::string_view title;
    std::string_view hint;
    std::string_view emblem;
};

GroupLook LookOf(ESummonGroupType group) {
    switch (group) {
        case ESummonGroupType::FactionSummon:
            return {"STRING_GROUP_FACTION", "STRING_HINT_FACTION",
                    SummonEmblemOf("gacha_small_faction")};
        case ESummonGroupType::FriendSummon:
            return {"STRING_GROUP_FRIEND", "STRING_HINT_FRIEND",
                    SummonEmblemOf("gacha_small_friend")};
        case ESummonGroupType::EmpoweredSummon:
            return {"STRING_GROUP_EMPOWERED", "STRING_HINT_EMPOWERED",
                    SummonEmblemOf("gacha_small_empowered")};
        default:
            return {"STRING_GROUP_REGULAR", "STRING_HINT_REGULAR",
                    SummonEmblemOf("gacha_small_all")};
    }
}

Engine::Label* LabelAt(Engine::Node& root, std::string_view path) {
    auto node = root.Find(path);
    if (!node && path.find('/') == std::string_view::npos) node = root.FindDeep(path);
    return node ? node->Get<Engine::Label>().get() : nullptr;
}

Engine::UiImage* ImageAt(Engine::Node& root, std::string_view path) {
    auto node = root.Find(path);
    if (!node && path.find('/') == std::string_view::npos) node = root.FindDeep(path);
    return node ? node->Get<Engine::UiImage>().get() : nullptr;
}

// A currency shows the item's own picture, as the bag and every price show it.
void ShowItemIcon(Engine::UiImage& image, const std::string& itemId) {
    IconManager* icons = IconManager::TryInstance();
    const Engine::Sprite* sprite = icons && !itemId.empty() ? icons->GetItemIcon(itemId) : nullptr;
    if (sprite) {
        image.SetSprite(*sprite);
    } else {
        image.SetSprite(std::string());
    }
}

std::string HeroName(const std::string& heroId) {
    return heroId.empty() ? std::string("+") : Tr("CHARACTER_" + heroId);
}

constexpr std::string_view kDecorationState = "animation";
constexpr float kDecorationRestSeconds = 0.8f;

// A sparkle swells and turns a little, then rests until its next twinkle.
Engine::AnimatorControllerPtr DecorationController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        auto plan = std::make_shared<Engine::AnimatorController>("gacha_sparkle");
        auto twinkle = std::make_shared<Engine::Clip>(std::string(kDecorationState), 1.2f, true);
        twinkle->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(0.6f, glm::vec4(1.25f, 1.25f, 1, 0))
            .Key(1.2f, glm::vec4(1, 1, 1, 0));
        twinkle->Curve("", Engine::ClipProperty::Euler, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(0))
            .Key(0.6f, glm::vec4(0, 0, 18, 0))
            .Key(1.2f, glm::vec4(0));
        plan->State(std::string(kDecorationState), twinkle);
        return plan;
    }();
    return controller;
}

constexpr std::string_view kChestIdle = "treasure_chest";
constexpr std::string_view kChestOpen = "treasure_chest_small_open";

// The chest breathes while it fills and hops once it can be opened.
Engine::AnimatorControllerPtr ChestController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        auto plan = std::make_shared<Engine::AnimatorController>("gacha_chest");
        auto idle = std::make_shared<Engine::Clip>(std::string(kChestIdle), 2.0f, true);
        idle->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(1.0f, glm::vec4(1.04f, 1.04f, 1, 0))
            .Key(2.0f, glm::vec4(1, 1, 1, 0));
        auto open = std::make_shared<Engine::Clip>(std::string(kChestOpen), 0.9f, true);
        open->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(0.15f, glm::vec4(1.16f, 0.9f, 1, 0))
            .Key(0.35f, glm::vec4(0.94f, 1.12f, 1, 0))
            .Key(0.55f, glm::vec4(1.04f, 0.98f, 1, 0))
            .Key(0.9f, glm::vec4(1, 1, 1, 0));
        plan->State(std::string(kChestIdle), idle);
        plan->State(std::string(kChestOpen), open);
        return plan;
    }();
    return controller;
}

}  // namespace

GachaScene* GachaScene::Instance() {
    return current;
}

GachaScene::~GachaScene() {
    if (current == this) current = nullptr;
}

void GachaScene::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    itemChanges.Reset();
    gotoListener = {};
    Controller::OnObjectDestroyed();
}

void GachaScene::OnAwake() {
    current = this;
    btnBack->onClick = [this] { OnKeyBack(); };
    btnSummon1->onClick = [this] {
        if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
        OnTapSummon(1, false);
    };
    btnSummon10->onClick = [this] {
        if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
        OnTapSummon(10, false);
    };
    btnNext->onClick = Call(&GachaScene::NextSummonClick);
    btnPrevious->onClick = Call(&GachaScene::PreviousSummonClick);
    btnChest->onClick = [this] { OnRewardButtonClicked(); };
    btnRates->onClick = Call(&GachaScene::OnTapGachaRate);
    btnCloseRates->onClick = Call(&GachaScene::CloseRates);
    buttonWishList->onClick = Call(&GachaScene::OnTapButtonWishList);
    btnCloseWishList->onClick = [this] { OnKeyBack(); };
    btnChangeFaction->onClick = Call(&GachaScene::ShowChangeFaction);
    btnEmpoweredHero->onClick = [this] { OnSelectItemClick(); };
    // Each header currency explains itself in the item tooltip when tapped.
    for (int i = 0; i < kHeaderSlots; ++i) {
        Engine::Node* slot = HeaderSlot(i);
        if (slot == nullptr) continue;
        auto tap = slot->Get<Engine::Button>();
        if (!tap) tap = slot->Add<Engine::Button>();
        tap->onClick = [this, i] { OnTapHeaderItem(i); };
    }
    for (int i = 0; i < SummonRules::kGroupsWithEmpowered; ++i) {
        TavernScrollItemView& cell = GroupCell(i);
        cell.Delegate = this;
        cell.OnClick = [this](int group) {
            ChangeSummonClick(static_cast<ESummonGroupType>(group));
        };
        cell.OnNextClick = [this] { NextSummonClick(); };
        cell.OnPriviousClick = [this] { PreviousSummonClick(); };
        if (auto* title = LabelAt(*cell.GetNode(), "cellTitle")) {
            title->SetTextKey(std::string(LookOf(static_cast<ESummonGroupType>(i)).title));
        }
    }
    swipePanelDetector = groupPanel->Add<Engine::PointerHandlers>();
    swipePanelDetector->onSwipe = [this](Engine::SwipeDirection direction,
                                         const Engine::PointerEvent&) { OnSwipePanel(direction); };
    // The banner follows the finger: the group beyond the side it moves to comes in.
    swipeDetection = GetNode()->Add<SwipeDetection>();
    swipeDetection->targetImage = bannerPanel->GetNode()->Self<Engine::Node>();
    swipeDetection->gacha = this;
    for (const auto& sparkle : spineAnimation->Children()) {
        sparkle->Add<Engine::Animator>()->SetController(DecorationController());
        sparkle->Add<SkeletonAnimationDelay>()->delayBetweenLoops = kDecorationRestSeconds;
    }
    // Amounts change under the screen: a summon's refund, a purchase in a shop opened over it.
    itemChanges = EventSubscription::To<EventItemChange>(this);
}

void GachaScene::OnEvent(const EventBase& event) {
    if (event.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(event);
    UpdateQuantity(change.IdItems, change.TotalValue);
}

void GachaScene::OnShown() {
    Controller::OnShown();
    FitBanner();
    // On the first showing the screen has its width only once laid out: the banner fits then.
    StartRoutine([](GachaScene* self) -> Engine::Task<> {
        co_await Engine::NextFrame();
        self->FitBanner();
    }(this));
    StartRoutine([](GachaScene* self) -> Engine::Task<> {
        while (true) {
            self->UpdateCountdowns();
            co_await Engine::NextFrame();
        }
    }(this));
}

void GachaScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // The hall covers the whole screen: the overlay's bars go while it is open.
    if (auto* overlay = IOverlayMenu::TryInstance()) {
        overlay->ChangeShowSetting(OverlayShowSetting::None);
    }
    const HeroTavernUtil* tavern = HeroTavernUtil::TryInstance();
    const bool empowered =
        tavern ? tavern->IsUnlockPoweredSummon() : SummonRules::IsUnlockPoweredSummon(Save());
    numberOfSummonType = SummonRules::GroupCount(empowered);
    tryingTime = kEmpowerReloadTries;
    isLoadAgain = false;
    if (static_cast<int>(currentSummon) >= numberOfSummonType) {
        currentSummon = ESummonGroupType::RegularSummon;
    }
    if (!wishListBuilt) InitWishList();
    for (std::size_t i = 0; i < kHeaderItems.size(); ++i) headerItemList[i] = kHeaderItems[i];
    pricedGroup = ESummonGroupType::Unknown;
    SetCurrentQuantity();
    SetCurrentReward();
    LoadUI();
    SetSummonButtonText();
    CheckTutorial();
    IsAsyncComplete = true;
    TakeUpSummonAgain();
}

void GachaScene::OnTopView() {
    Controller::OnTopView();
    VerifyGachaData();
    CheckTutorial();
    // Uncovered by the reveal, which may have asked for another summon.
    TakeUpSummonAgain();
}

void GachaScene::TakeUpSummonAgain() {
    auto* preferences = GameData::TryPreferences();
    isOnSumonAgain =
        preferences != nullptr && preferences->GetInt(std::string(kSummonAgainKey), 0) == 1;
    if (isOnSumonAgain) SummonAgainRoutine();
}

void GachaScene::OnKeyBack() {
    if (WishListOpen()) {
        if (CheckNeedSyncWishList()) SaveAndCloseWishList();
        CloseWishList();
        return;
    }
    if (ratePanel->ActiveSelf()) {
        CloseRates();
        return;
    }
    if (changeFaction->ActiveSelf()) {
        FactionView().OnBackClick();
        return;
    }
    if (summoning) return;
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    gotoListener =
        FeatureNavigator::Instance().onGotoFeature.Connect([this](const std::string& key) {
            gotoListener.Disconnect();
            OnGotoSuccess(key);
        });
    Controller::OnKeyBack();
}

void GachaScene::OnGotoSuccess(const std::string& featureName) {
    auto* sound = SoundManager::TryInstance();
    if (!sound) return;
    if (featureName == "s_base_menu") sound->SetBgm(BgmId::ENV_Camp);
    if (featureName == "s_collectHeroesMain") sound->SetBgm(BgmId::Combat);
}

// ---- Header and group switching ------------------------------------------------------------

Engine::Node* GachaScene::HeaderSlot(int slot) const {
    const Engine::Node& row = slot < kPermanentHeaderSlots ? *headerSlots : *headerExtraSlots;
    return row.Find("slot" + std::to_string(slot)).get();
}

void GachaScene::SetCurrentQuantity() {
    for (int i = 0; i < kHeaderSlots; ++i) {
        Engine::Node* slot = HeaderSlot(i);
        if (slot == nullptr) continue;
        const std::string& id = headerItemList[static_cast<std::size_t>(i)];
        slot->SetActive(!id.empty());
        if (id.empty()) continue;
        if (auto* icon = ImageAt(*slot, "icon")) ShowItemIcon(*icon, id);
        if (auto* amount = LabelAt(*slot, "amount")) {
            amount->SetText(
                NumberFormatUtil::FormatMoney(UserSaveUtilities::GetItemAmount(Save(), id)));
        }
    }
    for (int i = kPermanentHeaderSlots; i < kHeaderSlots; ++i) {
        if (Engine::Node* slot = HeaderSlot(i)) slot->SetActive(false);
    }
    if (const int extra = SummonRules::ExtraHeaderSlot(currentSummon); extra >= 0) {
        if (Engine::Node* slot = HeaderSlot(extra)) slot->SetActive(true);
    }
}

void GachaScene::OnTapHeaderItem(int slot) {
    const std::string& id = headerItemList[static_cast<std::size_t>(slot)];
    if (!id.empty()) ItemTooltipScene::Show(id, false);
}

void GachaScene::UpdateQuantity(const std::string& itemId, float value) {
    for (int i = 0; i < kHeaderSlots; ++i) {
        if (headerItemList[static_cast<std::size_t>(i)] != itemId) continue;
        Engine::Node* slot = HeaderSlot(i);
        if (auto* amount = slot ? LabelAt(*slot, "amount") : nullptr) {
            amount->SetText(NumberFormatUtil::FormatMoney(value));
        }
        return;
    }
}

void GachaScene::ChangeSummonClick(ESummonGroupType group) {
    if (group == currentSummon || static_cast<int>(group) >= numberOfSummonType) return;
    PlayUiSound(UiClipId::gacha_switchtab);
    currentSummon = group;
    LoadUI();
}

void GachaScene::NextSummonClick() {
    ChangeSummonClick(SummonRules::Next(currentSummon, numberOfSummonType));
}

void GachaScene::PreviousSummonClick() {
    ChangeSummonClick(SummonRules::Previous(currentSummon, numberOfSummonType));
}

void GachaScene::OnSwipePanel(Engine::SwipeDirection direction) {
    if (direction == Engine::SwipeDirection::Left) NextSummonClick();
    if (direction == Engine::SwipeDirection::Right) PreviousSummonClick();
}

void GachaScene::SwipeGacha(int direction) {
    ChangeSummonClick(SummonRules::Swipe(currentSummon, direction, numberOfSummonType));
}

void GachaScene::LoadUI() {
    if (loadUi) loadUi->Cancel();
    loadUi.emplace();
    InitBanner(loadUi->Token());
    RefreshGroupCells();
    RefreshItemPlusView();
    if (pricedGroup != currentSummon) {
        pricedGroup = currentSummon;
        if (GetNode()->IsRunning()) {
            StartRoutine(RefreshPricesLater(currentSummon, loadUi->Token()));
        } else {
            SetSummonButtonText();
        }
    }
}

void GachaScene::FitBanner() {
    auto* follow = GetNode()->Get<Engine::RectTransform>().get();
    // Before its first layout the screen has no width yet; it fits once shown.
    if (follow == nullptr || follow->Size().x <= 0) return;
    auto* banner = bannerPanel->GetNode()->Get<Engine::RectTransform>().get();
    const glm::vec2 size = banner->SizeDelta();
    banner->SetSizeDelta({SummonRules::MidPanelWidth(follow->Size().x), size.y});
}

void GachaScene::InitBanner(Engine::CancellationToken token) {
    FitBanner();
    // The faction banner follows the faction on offer even when the group stays.
    const int race = Save().gacha && Save().gacha->factionSummon
                         ? static_cast<int>(Save().gacha->factionSummon->currentFaction)
                         : -1;
    const bool same = currentSummon == ESummonGroupType::FactionSummon
                          ? bannerType == static_cast<int>(currentSummon) && bannerRace == race
                          : bannerType == static_cast<int>(currentSummon);
    if (same) {
        UpdateCountdowns();
        return;
    }
    const bool shownBefore = bannerType != -1;
    bannerType = static_cast<int>(currentSummon);
    bannerRace = currentSummon == ESummonGroupType::FactionSummon ? race : -1;
    if (!shownBefore || !GetNode()->IsRunning()) {
        RefreshBanner();
        RestartDecorations();
        return;
    }
    StartRoutine(CrossFadeBanner(std::move(token)));
}

Engine::Task<> GachaScene::CrossFadeBanner(Engine::CancellationToken token) {
    constexpr double kFadeSeconds = 0.1;
    constexpr float kDim = 0.5f;
    Engine::FadeTo(*blackMidPanel, kDim, kFadeSeconds).SetEase(Engine::Ease::OutCubic);
    co_await Engine::Delay(kSwitchDelayMs, token);
    if (token.IsCanceled()) co_return;
    RefreshBanner();
    blackMidPanel->colour.a = kDim;
    Engine::FadeTo(*blackMidPanel, 0, kFadeSeconds).SetEase(Engine::Ease::InCubic);
    RestartDecorations();
}

void GachaScene::RestartDecorations() {
    for (const auto& sparkle : spineAnimation->Children()) {
        if (auto delay = sparkle->Get<SkeletonAnimationDelay>()) delay->RefreshAnimation();
        if (auto animator = sparkle->Get<Engine::Animator>()) {
            animator->Play(std::string(kDecorationState));
        }
    }
}

Engine::Task<> GachaScene::RefreshPricesLater(ESummonGroupType group,
                                              Engine::CancellationToken token) {
    co_await Engine::Delay(kSwitchDelayMs, token);
    if (token.IsCanceled() || group != currentSummon) co_return;
    SetSummonButtonText();
    SetCurrentQuantity();
}

void GachaScene::RefreshBanner() {
    const GroupLook look = LookOf(currentSummon);
    const GachaData& gacha = *Save().gacha;
    txtBannerTitle->SetTextKey(std::string(look.title));
    txtBannerHint->SetTextKey(std::string(look.hint));
    if (auto* emblem = LabelAt(*bannerPanel->GetNode(), "txtBannerIcon")) {
        emblem->SetText(std::string(look.emblem));
    }
    const bool faction = currentSummon == ESummonGroupType::FactionSummon;
    const bool empowered = currentSummon == ESummonGroupType::EmpoweredSummon;
    btnChangeFaction->GetNode()->SetActive(faction);
    txtFactionTime->GetNode()->SetActive(faction);
    empoweredInfo->SetActive(empowered);
    objSelectCharactor->SetActive(empowered);
    if (faction && gacha.factionSummon) {
        const RaceCharacterType race = gacha.factionSummon->currentFaction;
        txtBannerTitle->SetText(
            Engine::FormatText(Tr("STRING_GROUP_FACTION_OF"), Tr(RaceKey(race))));
        if (auto* emblem = LabelAt(*bannerPanel->GetNode(), "txtBannerIcon")) {
            emblem->SetText(std::string(RaceEmblem(race)));
        }
    }
    if (empowered && gacha.empoweredSummon) {
        const EmpoweredSummonHero& summon = *gacha.empoweredSummon;
        txtSummonsLeft->SetText(Engine::FormatText(
            Tr("STRING_EMPOWER_INFOR_SUB"), std::to_string(summon.timesGachaHeroSelected) + "/" +
                                                std::to_string(summon.maxTimeGachaHeroSelected)));
        const bool chosen = !summon.heroesSelected.empty() && !summon.heroesSelected[0].empty();
        btnEmpoweredHero->SetText(chosen ? HeroName(summon.heroesSelected[0])
                                         : Tr("STRING_CHOOSE_EMPOWERED_HERO"));
    }
    UpdateCountdowns();
}

TavernScrollItemView& GachaScene::GroupCell(int index) {
    const auto node = groupCells->Find("cell" + std::to_string(index));
    const auto cell = node ? node->Get<TavernScrollItemView>() : nullptr;
    if (!cell) throw std::logic_error("s_gacha has no group cell " + std::to_string(index));
    return *cell;
}

TavernScrollItemView::ViewData GachaScene::GetCellView(int index) const {
    const GachaData& gacha = *Save().gacha;
    TavernScrollItemView::ViewData data{.index = index};
    switch (static_cast<ESummonGroupType>(index)) {
        case ESummonGroupType::FactionSummon: {
            std::string race(Engine::EnumName(gacha.factionSummon
                                                  ? gacha.factionSummon->currentFaction
                                                  : RaceCharacterType::Unknown));
            std::transform(race.begin(), race.end(), race.begin(), ::tolower);
            data.sprite = "gacha_small_" + race;
            data.endTime = gacha.factionSummon ? gacha.factionSummon->timeResetFaction : 0;
            break;
        }
        case ESummonGroupType::FriendSummon:
            data.sprite = "gacha_small_friend";
            break;
        case ESummonGroupType::EmpoweredSummon:
            data.sprite = "gacha_small_empowered";
            break;
        default:
            data.sprite = "gacha_small_all";
            break;
    }
    return data;
}

void GachaScene::RefreshGroupCells() {
    for (int i = 0; i < SummonRules::kGroupsWithEmpowered; ++i) {
        TavernScrollItemView& cell = GroupCell(i);
        cell.GetNode()->SetActive(i < numberOfSummonType);
        if (i < numberOfSummonType) cell.SetData(GetCellView(i));
    }
}

void GachaScene::UpdateCountdowns() {
    if (!Server().SaveData || !Save().gacha) return;
    const GachaData& gacha = *Save().gacha;
    if (gacha.factionSummon && txtFactionTime->GetNode()->ActiveSelf()) {
        TextLabelUtilities::SetTimeColor(*txtFactionTime, gacha.factionSummon->timeResetFaction,
                                         kTimeColour, "STRING_TIME_LEFT", false);
    }
    if (gacha.empoweredSummon) {
        const bool timeUp =
            TextLabelUtilities::SetTimeColor(*txtEmpowerTime, gacha.empoweredSummon->resetTime,
                                             kTimeColour, "STRING_TIME_LEFT", true);
        // The countdown's plate hugs its text, a margin of kResetPlateMargin around it.
        const glm::vec2 text = TextLabelUtilities::SetWidthTextEqualWords(*txtEmpowerTime);
        auto plate = img_reset_banner->Get<Engine::RectTransform>();
        plate->SetSizeDelta({text.x + kResetPlateMargin, plate->SizeDelta().y});
        if (timeUp) OutOfTimeEmpower();
    }
}

void GachaScene::OutOfTimeEmpower() {
    // The allowance's week is over: the server renews it. A few tries per opening, one at a
    // time, so a server that has not renewed it yet is not asked every second.
    if (isLoadAgain || tryingTime < 0) return;
    isLoadAgain = true;
    --tryingTime;
    StartRoutine([](GachaScene* self) -> Engine::Task<> {
        ServerManager& server = Server();
        co_await AccountRequests::RefreshTime({});
        co_await server.LoadTavenData();
        self->isLoadAgain = false;
        if (Server().SaveData && Save().gacha) self->LoadUI();
    }(this));
}

// ---- Prices and the summon ----------------------------------------------------------------

std::optional<SummonRules::Price> GachaScene::SetPrice(int multiple) {
    const GachaCost* cost = SummonRules::CostRow(Config());
    if (cost == nullptr) return std::nullopt;
    auto price = SummonRules::PriceOf(*cost, currentSummon, multiple, Save());
    std::string& itemId = multiple == 1 ? summon1ItemId : summon10ItemId;
    bool& enough = multiple == 1 ? summon1Enough : summon10Enough;
    enough = price && price->enough;
    itemId = price ? price->itemId : std::string();
    return price;
}

void GachaScene::SetSummonButtonText() {
    for (int multiple : {1, 10}) {
        const auto price = SetPrice(multiple);
        Engine::Label& text = multiple == 1 ? *txtPrice1 : *txtPrice10;
        Engine::UiImage& icon = multiple == 1 ? *imgPrice1 : *imgPrice10;
        text.SetText(price ? SummonRules::PriceText(*price) : std::string("-"));
        ShowItemIcon(icon, price ? price->itemId : std::string());
    }
}

Engine::Task<> GachaScene::OnTapSummon(int count, bool isSummonAgain) {
    // A tap waits for the summon under way; the reveal's "again" comes while that summon still
    // holds the hall for its last moments, and goes ahead.
    if (summoning && !isSummonAgain) co_return;
    SetSummonButtonText();
    const GachaData& gacha = *Save().gacha;
    if (currentSummon == ESummonGroupType::EmpoweredSummon) {
        const EmpoweredSummonHero* summon = gacha.empoweredSummon.TryGet();
        if (summon == nullptr || summon->timesGachaHeroSelected <= 0) {
            const std::int64_t reset = summon ? summon->resetTime : 0;
            std::string text = Tr("STRING_NO_TIME_EMPOWER") + " " +
                               TextLabelUtilities::GetTimeEnd(reset, kTimeColour);
            if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
                menu->PopupMidToastMessage(std::move(text));
            else
                ToastMessageController::ShowMiddle(std::move(text));
            SetSubLoading(false);
            co_return;
        }
        if (summon->heroesSelected.empty() || summon->heroesSelected[0].empty()) {
            ToastMessageController::Show(ScreenTexts::Tr("TOOLTIP_GACHA_EMPOWER_REQUIRE"));
            SetSubLoading(false);
            co_return;
        }
    }
    lastSummon = count;
    const std::string currency = count == 1 ? summon1ItemId : summon10ItemId;
    const bool enough = count == 1 ? summon1Enough : summon10Enough;
    if (!Utilities::CanAddMoreCharacter(count)) {
        SetSubLoading(false);
        const User& save = Save();
        const int maxLimit = Config().GameplayConfig ? Config().GameplayConfig->maxLimitChar : 0;
        if (save.inventory && save.inventory->maxSlotChar < maxLimit) {
            co_await SceneManager::Instance().PopupAndClose("s_popupExpandSlotCharacter");
            co_return;
        }
        auto message = PopupMessage::Notice("POPUP_OUT_OF_SLOT_CHARACTER", false, "STRING_CANCEL");
        co_await SceneManager::Instance().PopupWithReturnedData("s_popupMessage", message);
        co_return;
    }
    if (enough) {
        SummonClick(currency, count, isSummonAgain);
        co_return;
    }
    SetSubLoading(false);
    if (currency != SummonRules::kPremium) {
        // The toast names what is lacking: scrolls, emblems or friend points.
        ToastMessageController::Show(Engine::FormatText(ScreenTexts::Tr("NOT_ENOUGH_RESOURCE"),
                                                        Tr("TOOLTIP_NAME_" + currency)));
        co_return;
    }
    co_await OnNotEnoughPremium();
}

Engine::Task<> GachaScene::OnNotEnoughPremium() {
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message =
        Engine::FormatText(Tr("POPUP_NOT_ENOUGH_CURRENCY_ITEM"), Tr("STRING_NAME_HG"));
    message->MessageIsNotLocalization = true;
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    const auto answer =
        co_await SceneManager::Instance().PopupWithReturnedData("s_popupMessage", message);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    // The shop's prices follow the day: the day's refresh comes first, and its error is told.
    if (!co_await DayRefresh::Pass()) co_return;
    if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
}

Engine::Task<> GachaScene::SummonClick(std::string itemId, int amount, bool isSummonAgain) {
    summoning = true;
    struct Unblock {
        GachaScene* self;
        ~Unblock() { self->summoning = false; }
    } unblock{this};
    const CanvasEventsOff inputOff(this);
    ServerManager& server = Server();
    const ESummonGroupType group = currentSummon;
    const GachaCost* cost = SummonRules::CostRow(Config());
    GachaRequest request{.qty = amount, .gachaTypeId = cost ? cost->id : "", .currency = itemId};
    const std::optional<GachaResponse> reply = co_await SummonRequests::SummonHero(request, group);
    if (!reply || reply->Failed() || reply->heroes.empty()) SetSubLoading(false);
    if (!reply) co_return;
    const GachaResponse& answer = *reply;
    if (answer.Failed()) {
        // The hall tells nothing of its own: the player stays, with his input back.
        LogInfo(LogChannel::Requests, "summon refused: {}", answer.errorMessage);
        co_return;
    }
    if (answer.heroes.empty()) {
        // The server summoned, but its answer lost the heroes: the record is fetched again
        // rather than a reveal of nothing shown and the summon count taken from nothing.
        LogWarning(LogChannel::Requests, "the summon answer holds no hero");
        co_await server.ShowErrorBox(kSummonLostStatus, ServerManager::kSystemErrorCode,
                                     "the summon answer holds no hero");
        co_return;
    }
    {
        // The summon's spend is reported as a code: 11100 + count for premium currency, 11000 +
        // count for scrolls.
        const bool premium = itemId == "HG";
        EventSpendCurrency spend;
        spend.value = static_cast<float>((premium ? 11100 : 11000) + amount);
        spend.virtual_currency_name = premium ? "Summon_HG" : "Summon_Scroll";
        spend.item_name = premium ? "Summon HG" : "Summon Scroll";
        spend.feature_name = std::string(kSummonFeature);
        AnalyticManager::LogEvent(spend);
    }
    server.HandleRewardResponse(answer);
    server.UpDateItems(answer.items);
    User& save = Save();
    const SummonRules::SummonOutcome outcome =
        SummonRules::Outcome(answer, save, Config().GachaConstant.TryGet());
    std::vector<Engine::Ref<InventoryCharacterCard>> joined;
    for (std::size_t i = 0; i < answer.heroes.size(); ++i) {
        if (std::find(outcome.retired.begin(), outcome.retired.end(), i) == outcome.retired.end()) {
            joined.push_back(answer.heroes[i]);
        }
    }
    server.HandleAddHeroes(joined);
    save.gacha->gachaTimeCount = answer.gachaTimeCount;
    save.gacha->gachaTimes += 1;
    server.OnQuestActivity.Emit("SummonHero", static_cast<int>(answer.heroes.size()));
    server.CheckEnablePremiumRetire();
    if (group == ESummonGroupType::EmpoweredSummon && save.gacha->empoweredSummon) {
        save.gacha->empoweredSummon->timesGachaHeroSelected = answer.timesGachaHeroSelected;
    }
    auto reveal = std::make_shared<GachaCinamatic::GachaSummonData>();
    reveal->IsSummonAgain = isSummonAgain;
    reveal->GachaType = group;
    reveal->ItemGets = outcome.retireReward;
    for (const SummonRules::RevealedHero& hero : outcome.heroes) {
        reveal->ListCharacter.push_back({hero.characterId, hero.star, hero.isNew});
    }
    if (outcome.lightsWishBadge && GameData::TryPreferences()) {
        LocalSaveSupport::SetIntData(save.id, kWishBadgeKey, 1);
    }
    for (const auto& hero : answer.heroes) {
        if (!hero) continue;
        AnalyticManager::AnalyticsHeroesEvent(&*hero, std::string(kSummonFeature));
        server.CheckUpdateLibrary(*hero);
    }
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    server.RefreshTotem();
    VerifyGachaData();
    co_await SceneManager::Instance().AsyncViewAndClose(std::string(GachaCinamatic::kScene), true,
                                                        reveal);
    // New heroes may have filled the library's shelves.
    if (ReddotManager::Instance().IsRegistered(ReddotName::Library)) {
        ReddotManager::Instance().CheckReddot(ReddotName::Library);
    }
    VerifyGachaData();
    co_await Engine::Delay(kAfterRevealMs);
}

void GachaScene::SetSubLoading(bool shown) {
    if (auto* overlay = IOverlayMenu::TryInstance()) overlay->SetSubLoadingState(shown);
}

Engine::Task<> GachaScene::SummonAgainRoutine() {
    // The hall shows it is busy from the reveal's "again" until the next reveal opens or a
    // check refuses.
    if (isOnSumonAgain) SetSubLoading(true);
    co_await Engine::NextFrame();
    if (!isOnSumonAgain) co_return;
    isOnSumonAgain = false;
    if (auto* preferences = GameData::TryPreferences()) {
        preferences->SetInt(std::string(kSummonAgainKey), 0);
    }
    co_await OnTapSummon(lastSummon, true);
}

void GachaScene::VerifyGachaData() {
    ReddotManager::Instance().CheckReddot(ReddotName::Gacha);
    SetCurrentQuantity();
    LoadUI();
    SetCurrentReward();
    SetSummonButtonText();
    // Worked out with the summon badge above: lit until the player first opens the list.
    wishListReddot->SetVisible(ReddotManager::Instance().HaveReddot(ReddotName::GachaWishList));
}

// ---- The chest and the rates ----------------------------------------------------------------

void GachaScene::SetCurrentReward() {
    const GachaData& gacha = *Save().gacha;
    currentRewardProgress = gacha.gachaTimeCount;
    maxRewardProgress = gacha.maxProgress;
    currentRewardItem = gacha.gachaRewards;
    const SummonRules::ChestView chest =
        SummonRules::ChestOf(currentRewardProgress, maxRewardProgress);
    barChest->SetValues(static_cast<float>(chest.shown), static_cast<float>(chest.goal));
    SetRewardButtonAnim();
}

void GachaScene::SetRewardButtonAnim() {
    const bool open = currentRewardProgress >= maxRewardProgress;
    btnChest->SetText(open ? "🎉" : "🎁");
    badgeChest->SetVisible(open);
    if (!rewardAnim) {
        rewardAnim = btnChest->GetNode()->Get<Engine::Animator>();
        if (!rewardAnim) rewardAnim = btnChest->GetNode()->Add<Engine::Animator>();
        rewardAnim->SetController(ChestController());
    }
    rewardAnim->Play(std::string(open ? kChestOpen : kChestIdle));
}

Engine::Task<> GachaScene::OnRewardButtonClicked() {
    if (currentRewardProgress < maxRewardProgress) {
        if (auto* tooltip = ToolTipController::TryInstance())
            tooltip->ShowTooltipItem(currentRewardItem, true);
        co_return;
    }
    std::string failure;
    try {
        DicItem shown;
        for (const Item& item : currentRewardItem) shown[item.itemId] += item.number;
        ServerManager& server = Server();
        const ClaimGachaRewardResponse answer = co_await SummonRequests::ClaimGachaReward({});
        if (answer.Failed()) co_return;
        server.HandleRewardResponse(answer);
        GachaData& gacha = *Save().gacha;
        gacha.gachaTimeCount = answer.gachaTimeCount;
        gacha.gachaRewards = answer.gachaRewards;
        gacha.maxProgress = answer.maxProgress;
        VerifyGachaData();
        co_await ShopNotices::ShowRewards(std::move(shown), "STRING_SUMMON_CHEST");
        co_return;
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A claim that broke down says so in plain words, with one button.
    LogWarning(LogChannel::Requests, "summon chest claim failed: {}", failure);
    co_await SceneManager::Instance().Popup(std::string(PopupMessage::kScene),
                                            PopupMessage::Notice(failure, true));
}

void GachaScene::OnTapGachaRate() {
    const GachaData& gacha = *Save().gacha;
    const ConfigAll& config = Config();
    const std::vector<Engine::Ref<GachaPercentage>>* rows = &config.GachaPercentage;
    std::string title = Tr("STRING_TITLE_RATE_REGULAR_SUMMON");
    rootFaction->SetActive(false);
    switch (currentSummon) {
        case ESummonGroupType::FactionSummon:
            rows = &config.GachaFactionPercentage;
            rootFaction->SetActive(true);
            if (gacha.factionSummon) {
                const RaceCharacterType race = gacha.factionSummon->currentFaction;
                std::string upper(Engine::EnumName(race));
                std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
                title = Tr("STRING_TITLE_RATE_FACTION_SUMMON_" + upper);
                txtCurrentFaction->SetText(
                    "-" + Engine::FormatText(Tr("STRING_CURRENT_FACTION"), Tr(RaceKey(race))));
                txtNextFaction->SetText(
                    "-" + Engine::FormatText(Tr("STRING_NEXT_FACTION"),
                                             Tr(RaceKey(gacha.factionSummon->nextFaction))));
                // The offered faction's emblem in colour, the other two grey.
                const std::pair<Engine::Node*, RaceCharacterType> icons[] = {
                    {iconFactionMachine.Ptr().get(), RaceCharacterType::Machine},
                    {iconFactionBeast.Ptr().get(), RaceCharacterType::Beast},
                    {iconFactionHuman.Ptr().get(), RaceCharacterType::Human}};
                for (const auto& [icon, iconRace] : icons) {
                    if (auto group = icon->Get<Engine::CanvasGroup>()) {
                        group->greyed = iconRace != race;
                    }
                }
            }
            break;
        case ESummonGroupType::FriendSummon:
            rows = &config.GachaFriendPercentage;
            title = Tr("STRING_TITLE_RATE_FRIEND_SUMMON");
            break;
        case ESummonGroupType::EmpoweredSummon:
            rows = &config.GachaEmpoweredPercentage;
            title = Tr("STRING_TITLE_RATE_EMPOWER_SUMMON");
            break;
        default:
            break;
    }
    txtTitleRate->SetText(title);
    // Text i shows row i's chance; the layout names the rarity and star of each line, and a
    // text beyond the table's rows keeps what it showed.
    for (int i = 0; i < kRateRows && i < static_cast<int>(rows->size()); ++i) {
        auto* text = LabelAt(*rateRows, "rate" + std::to_string(i));
        const auto& row = (*rows)[static_cast<std::size_t>(i)];
        if (text != nullptr && row) text->SetText(SummonRules::RateText(row->percent));
    }
    ratePanel->SetActive(true);
}

void GachaScene::CloseRates() {
    ratePanel->SetActive(false);
}

}  // namespace Velkar
