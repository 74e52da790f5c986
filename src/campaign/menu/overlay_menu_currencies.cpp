// The menu's currency bar: the counters it shows, their "+" to the shop, and the effect of an
// amount gathering into its counter.
#include "campaign/menu/overlay_menu.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/layout/layout.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "shop/screen/scene_iap.h"

namespace Velkar {
namespace {

constexpr std::string_view kShopFeature = "shop";
constexpr std::string_view kShopScene = "s_iap";
// The bar's ids when no configuration is held (pictures and tests without a save).
constexpr std::array<std::string_view, 2> kDefaultCurrencies{"CUR1", "HG"};

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The configuration and the save are tested first, so the unlock check is not reached without
// them; until both are held, no counter gets its "+".
bool ShopUnlocked() {
    return GameData::TryConfig() && GameData::TrySave() &&
           Utilities::CheckUnlockFeature(kShopFeature);
}

}  // namespace

// Copies the hidden template once for each id to show, wires the copy's parts into a CurrencyView,
// then lets UpdateCurrencyView fill in the amounts. The ids come from the gameplay configuration,
// or from the two defaults when it is absent.
void OverlayMenu::InitShowCurrencyView() {
    currencyConfig.clear();
    currencyPlus.clear();
    const ConfigAll* config = GameData::TryConfig();
    if (config && config->GameplayConfig) {
        currencyConfig = Utilities::ParseStringToListIds(config->GameplayConfig->overlayItems);
        currencyPlus = Utilities::ParseStringToListIds(config->GameplayConfig->enablePlusItems);
    } else {
        for (std::string_view id : kDefaultCurrencies) currencyConfig.emplace_back(id);
        currencyPlus.emplace_back(kDefaultCurrencies[1]);
    }
    // Ids past kMaxCurrencyShow get no counter, though they stay in currencyConfig; an empty list
    // leaves the bar empty.
    const int shown = std::min(int(currencyConfig.size()), kMaxCurrencyShow);
    currencyViewTemplate->SetActive(false);
    for (int j = 0; j < shown; ++j) {
        const std::string& id = currencyConfig[std::size_t(j)];
        auto copy = Engine::Instantiate(currencyViewTemplate.Ptr()->Self<Engine::Node>(),
                                        currencyViewContainer.Ptr()->Self<Engine::Node>());
        copy->SetName("view_Curency_" + id);
        copy->SetActive(true);
        CurrencyView view;
        view.itemId = id;
        view.mainObj = copy;
        // The view takes bare pointers into the copied node tree, so they hold only as long as
        // that tree does.
        view.iconImg = copy->FindDeep("iconImg")->Get<UiImage>().get();
        view.amountTxt = copy->FindDeep("amountTxt")->Get<Label>().get();
        view.plusBtn = copy->FindDeep("plusBtn")->Get<Button>().get();
        view.itemAnimator = copy->FindDeep("itemAnimator").get();
        view.itemAnimator->SetActive(false);
        // The number of children with this name sets how many icons fly in PlayCurrencyEffect.
        // With none, only the glow plays.
        for (const auto& child : view.itemAnimator->Children())
            if (child->Name() == "imgItemIcon")
                if (auto image = child->Get<UiImage>()) view.imgItemIcon.push_back(image.get());
        // Without an icon manager, or with no icon known for the id, the copy keeps the template's
        // pictures.
        if (auto* icons = IconManager::TryInstance()) {
            if (const auto* sprite = icons->GetItemIcon(id)) {
                view.iconImg->SetSprite(*sprite);
                view.SetIconAnimation(*sprite);
            }
        }
        view.iconImg->GetNode()->Add<ItemAnimationReward>()->SetItems({id});
        view.iconImg->GetNode()->Add<ToolTip>()->SetKeyForItem(id);
        view.plusBtn->GetNode()->SetActive(ShopUnlocked() && Contains(currencyPlus, id));
        // Here id refers into currencyConfig, which the next setup clears. The capture copies the
        // string, so the handler does not depend on that list.
        view.plusBtn->onClick = [this, id] { OnClickMoreCurrency(id); };
        currencyViews.push_back(std::move(view));
    }
    // Without a save this returns at once, and the labels keep the template's text.
    UpdateCurrencyView();
}

// Reads each amount from the save and judges the "+" afresh, so a shop unlocked after the bar was
// built appears at the next refresh.
void OverlayMenu::UpdateCurrencyView() {
    const User* save = GameData::TrySave();
    if (!save) return;
    const bool shop = ShopUnlocked();
    for (CurrencyView& view : currencyViews) {
        view.plusBtn->GetNode()->SetActive(shop && Contains(currencyPlus, view.itemId));
        view.amountTxt->SetText(
            ForMatMoney(double(UserSaveUtilities::GetItemAmount(*save, view.itemId))));
    }
}

// Shows the value it is given instead of the saved amount, so a caller can move the counter apart
// from the save; the save is only tested for being there. The "+" buttons are left as they are,
// and an id without a counter changes nothing.
void OverlayMenu::UpdateCurrencyView(const std::string& itemId, float value) {
    if (!GameData::TrySave()) return;
    for (CurrencyView& view : currencyViews) {
        if (view.itemId != itemId) continue;
        view.amountTxt->SetText(ForMatMoney(double(value)));
        Engine::Node& amount = *view.amountTxt->GetNode();
        // A pulse still running is stopped first. Amounts that arrive in quick succession would
        // otherwise leave several tweens setting the same scale.
        Engine::KillTweensOf(amount);
        amount.SetLocalScale(glm::vec3(kAmountPulseScale));
        Engine::ScaleTo(amount, 1.0f, kAmountPulseSeconds).SetEase(Engine::Ease::OutQuad);
    }
}

void CurrencyView::SetIconAnimation(const Engine::Sprite& sprite) {
    for (UiImage* image : imgItemIcon) image->SetSprite(sprite);
}

void OverlayMenu::OnClickMoreCurrency(const std::string& itemId) {
    SceneManager& manager = SceneManager::Instance();
    if (!manager.IsRegistered(std::string(kShopScene))) return;
    // Every "+" opens the shop at its diamond offers, whatever the currency.
    auto data = std::make_shared<SceneIAPData>();
    data->openPopupDiamondShopAtStart = true;
    OpenScene(std::string(kShopScene), true, std::move(data));
}

// The pointer leads into the currencyViews vector, so growing or clearing that vector makes it
// stale. Look the view up again after a wait instead of keeping it. An id with no counter gives
// null.
CurrencyView* OverlayMenu::FindView(const std::string& itemId) {
    for (CurrencyView& view : currencyViews)
        if (view.itemId == itemId) return &view;
    return nullptr;
}

const CurrencyView* OverlayMenu::FindView(const std::string& itemId) const {
    for (const CurrencyView& view : currencyViews)
        if (view.itemId == itemId) return &view;
    return nullptr;
}

// The glow node being active is the only record that a gathering is running: PlayAnimCurrency sets
// it, and the end of the effect or OnDisable clears it.
bool OverlayMenu::IsCurrencyEffectPlaying(const std::string& itemId) const {
    const CurrencyView* view = FindView(itemId);
    return view && view->itemAnimator->ActiveSelf();
}

void OverlayMenu::PlayAnimCurrency(const std::string& itemId) {
    CurrencyView* view = FindView(itemId);
    // A hidden menu could not play the gathering to its end, and a glow left on would refuse
    // every later one: nothing plays until the menu shows again.
    if (!view || !IsActiveAndEnabled() || view->itemAnimator->ActiveSelf()) return;
    // Switched on before the routine starts, so a second call for the same currency is already
    // refused.
    view->itemAnimator->SetActive(true);
    StartRoutine(PlayCurrencyEffect(itemId));
}

void OverlayMenu::OnDisable() {
    // Hiding the menu cancels the gatherings under way; their glow and icons go with them.
    for (CurrencyView& view : currencyViews) {
        if (view.itemAnimator) view.itemAnimator->SetActive(false);
        for (UiImage* icon : view.imgItemIcon) {
            if (icon) icon->GetNode()->SetActive(false);
        }
    }
    Controller::OnDisable();
}

void OverlayMenu::PlayAnimCollectGold() {
    // The sound is decided before the animation starts, because PlayAnimCurrency switches on the
    // very glow this test reads. In the other order a newly started gathering would be silent.
    if (!IsCurrencyEffectPlaying("CUR1")) PlayUiSound(UiClipId::collect_idleloot);
    PlayAnimCurrency("CUR1");
}

// The view's glow pulses while small copies of its icon, scattered around it, gather into it one
// after another; a random turn varies the scatter from one collect to the next.
Engine::Task<> OverlayMenu::PlayCurrencyEffect(std::string itemId) {
    // The id is a parameter by value because the routine outlives the call that started it, and it
    // is needed again after the delay.
    CurrencyView* view = FindView(itemId);
    if (!view) co_return;
    Engine::Node& glow = *view->itemAnimator;
    glow.SetLocalScale(glm::vec3(0.6f));
    Engine::ScaleTo(glow, 1.15f, 0.25).SetEase(Engine::Ease::OutBack);
    // One random offset is shared by the whole ring, so the icons stay evenly spaced while the
    // ring turns. With 4 icons and a blend of 0.5 they start at 45, 135, 225 and 315 degrees.
    const float blend = std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine::SharedRandom());
    const std::size_t count = view->imgItemIcon.size();
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Node& icon = *view->imgItemIcon[i]->GetNode();
        const float turn = (float(i) + blend) / float(count) * 2.0f * float(M_PI);
        // Tweens left from a gathering that was cut short could still move this icon or hide it in
        // mid-flight.
        Engine::KillTweensOf(icon);
        icon.SetActive(true);
        auto rect = icon.Get<Engine::RectTransform>();
        if (!rect) continue;
        Engine::KillTweensOf(*rect);
        rect->SetAnchoredPosition(
            glm::vec2(std::cos(turn) * kGatherRadius, std::sin(turn) * kGatherRadius));
        icon.SetLocalScale(glm::vec3(1.0f));
        // Icon 0 leaves at once and icon 3 after three staggers. The last lands after
        // kGatherStagger * (count - 1) + kGatherSeconds, which has to fit within kCurrencyEffectMs
        // if the glow is to outlast it.
        const double delay = kGatherStagger * double(i);
        Engine::AnchorTo(*rect, glm::vec2(0), kGatherSeconds)
            .SetDelay(delay)
            .SetEase(Engine::Ease::InQuad)
            .OnComplete([node = std::weak_ptr(icon.Self<Engine::Node>())] {
                // The weak pointer lets the icon be destroyed before its tween ends; the callback
                // then does nothing.
                if (const auto landed = node.lock()) landed->SetActive(false);
            });
        Engine::ScaleTo(icon, 0.5f, kGatherSeconds).SetDelay(delay).SetEase(Engine::Ease::InQuad);
    }
    co_await Engine::Delay(kCurrencyEffectMs);
    // The view is looked up anew, since the pointer from before the delay may no longer be good.
    if (CurrencyView* still = FindView(itemId)) still->itemAnimator->SetActive(false);
}

// Gives the centre of the counter's icon: a rectangle at x 100 with width 40 gives x 120. An
// unknown currency gives (1, 1, 1), which a caller cannot tell from a real position.
glm::vec3 OverlayMenu::GetEndPositionAnimation(const std::string& itemId) const {
    const CurrencyView* view = FindView(itemId);
    if (!view) return glm::vec3(1, 1, 1);
    const Engine::Rect& at = view->iconImg->GetNode()->Get<Engine::RectTransform>()->WorldRect();
    return glm::vec3(at.x + at.width / 2, at.y + at.height / 2, 0);
}

// Aims at the centre of the button's first child, or of the button itself when it has none. A
// button hidden by itself or by a parent gives no position.
std::optional<glm::vec3> OverlayMenu::GetPositionBag() const {
    Engine::Node& button = *inventoryButton->GetNode();
    if (!button.ActiveInHierarchy()) return std::nullopt;
    Engine::Node* target = button.Children().empty() ? &button : button.Child(0).get();
    const auto rect = target->Get<Engine::RectTransform>();
    if (!rect) return std::nullopt;
    const Engine::Rect& at = rect->WorldRect();
    return glm::vec3(at.x + at.width / 2, at.y + at.height / 2, 0);
}

}  // namespace Velkar
