/*
 * Fills the shop's event tabs from a MerchantShipTabResponse and keeps their cells, countdown and
 * progress bar in step with it. One layout draws listPackage and can count down to the tab's end;
 * the hero trial tab builds on it and adds a bar and a banner. The other layout draws offers,
 * where a cell joins the server's offer with its config row and opens a popup when clicked.
 * Templates are marked in OnAwake, and Show then hands them to ContainerUtilities with a pool.
 */
#include "shop/screen/event_merchant_tabs.h"

#include <charconv>
#include <cmath>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/animation/tween/tween.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "records/shop/store_wire.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// Text made only of blanks, or empty, returns early, because substr throws when its start is npos.
std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

constexpr double kDayMs = 24.0 * 3600 * 1000;
// One step is a fifth of the bar; HeroTrialFill multiplies by it and the hero trial Show divides
// by it again.
constexpr float kStepFill = 0.2f;
constexpr double kBarSeconds = 1.0;
constexpr std::string_view kEndColour = "#00FAFF";

}  // namespace

// Rounds up, so a started day counts whole: 1 ms left gives 1, 25 hours give 2, and the exact end
// gives 0. An end more than a day past gives a negative number.
int EventTabRules::DaysLeft(std::int64_t endMs, std::int64_t nowMs) {
    return static_cast<int>(std::ceil(static_cast<double>(endMs - nowMs) / kDayMs));
}

// Reads the step from the id of the last special package and returns the fill for the steps before
// it: "pack_3" gives (3 - 1) * 0.2 = 0.4, step 1 an empty bar and step 6 a full one. With no
// special package, no underscore or no number after it, there is no value.
std::optional<float> EventTabRules::HeroTrialFill(const MerchantShipTabResponse& tab) {
    std::string id;
    for (const auto& package : tab.listPackage)
        if (package && package->isSpecial) id = package->packageId;
    const auto cut = id.find('_');
    if (cut == std::string::npos) return std::nullopt;
    // Only the digits right after the first underscore count, since from_chars stops at the first
    // other character: "pack_3_b" still gives 3.
    const std::string_view rest = std::string_view(id).substr(cut + 1);
    int step = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), step);
    if (error != std::errc() || end == rest.data()) return std::nullopt;
    return static_cast<float>(step - 1) * kStepFill;
}

// ---- The event tab ----

void PanelVisitingMerchantTab::OnAwake() {
    BasePanelShop::OnAwake();
    specialBundleView->GetNode()->SetTemplate(true);
    bundleView->GetNode()->SetTemplate(true);
}

// The base call comes first because Init takes no argument and reads merchantShipTabResponse.
void PanelVisitingMerchantTab::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(tab);
    // A tab without an end (below 1) has nothing to count down and never ends by itself.
    eventEndInText->GetNode()->SetActive(tab->endTime > 0);
    if (tab->endTime > 0) {
        // The countdown callback can outlive the panel, so it holds a weak pointer and also checks
        // IsDestroyed, as an object may still be referenced after its destruction in the scene.
        std::weak_ptr<PanelVisitingMerchantTab> weak = Self<PanelVisitingMerchantTab>();
        StartRoutine(EventHelper::CountdownTimer(
            tab->endTime, eventEndInText.Ptr(),
            [weak] {
                if (auto self = weak.lock(); self && !self->IsDestroyed()) self->OnEndEvent();
            },
            std::string(kEndColour), "STRING_END_COUNT"));
    }
    Init();
}

// The split goes by position, not by isSpecial: of five packages the first fills the special pool
// and four the plain one. An empty list gives two empty halves, as min keeps the iterator within
// the list.
void PanelVisitingMerchantTab::Init() {
    using Package = Engine::Ref<MerchantShipTabPackageResponse>;
    const auto& all = merchantShipTabResponse->listPackage;
    const std::vector<Package> top(all.begin(), all.begin() + std::min<std::size_t>(1, all.size()));
    const std::vector<Package> rest(all.begin() + top.size(), all.end());
    const ContainerUtilities::Update<BundleView, Package> fill =
        [](BundleView& cell, const Package& package) { cell.InitView(*package); };
    ContainerUtilities::UpdateContainer(specialBundlePool, specialBundleView.Ptr(),
                                        *specialBundleView->GetNode()->Parent(), top, fill);
    ContainerUtilities::UpdateContainer(bundleViewPool, bundleView.Ptr(),
                                        *bundleView->GetNode()->Parent(), rest, fill);
}

// Closes the scenes that belong to the ended event before the toast and the shop refresh. Types
// without a case close nothing but still get both.
void PanelVisitingMerchantTab::OnEndEvent() {
    SceneManager& screens = SceneManager::Instance();
    switch (eventOfferShopType) {
        case EventOfferShopType::CollectHeroesShop:
            screens.Close("s_collectHeroesMain");
            break;
        case EventOfferShopType::TokensHunterShop:
            screens.Close("s_tokensHunterMilestone");
            screens.Close("s_tokensHunterMatching");
            screens.Close("s_tokensHunterMain");
            break;
        default:
            break;
    }
    ToastMessageController::Show(Tr("S_END_EVENT"));
    if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh(nullptr);
}

// Without a readable step the bar and numberProgress stay as they are. Otherwise the division
// turns the fill back into finished steps: 0.4 / 0.2 is 2 for step 3.
void PannelHeroTrialShop::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    PanelVisitingMerchantTab::Show(tab);
    if (const auto fill = EventTabRules::HeroTrialFill(*tab)) {
        numberProgress = *fill / kStepFill;
        Engine::UiImage& bar = *imgProgress;
        // Starting from the present fill lets a repeated Show move on from where the bar stands.
        // From 0 to 0.4, a t of 0.5 draws 0.2.
        const float from = bar.FillAmount();
        const float to = *fill;
        std::weak_ptr<Engine::UiImage> weak = imgProgress.Ptr();
        Engine::MakeTween(kBarSeconds, [weak, from, to](float t) {
            if (auto image = weak.lock()) image->SetFillAmount(from + (to - from) * t);
        }).SetLink(*this);
    }
    // When no sprite has this name, the banner keeps the one it has.
    if (const auto* sprite = InternalResourceManager::LoadSprite("banner_herotrialbig_" +
                                                                 Utilities::GetHeroTrialId()))
        imgBanner->SetSprite(*sprite);
}

// ---- The offers layout ----

void BundleViewV2::OnAwake() {
    reward->GetNode()->SetTemplate(true);
    buyButton->onClick = [this] { (void)OnClickBundle(); };
}

// The offer is stored first because the setters below read it. It arrives by value, so the refresh
// callback can pass in the view's own merchantOfferResponse.
void BundleViewV2::InitView(Engine::Ref<MerchantOfferResponse> offer) {
    merchantOfferResponse = std::move(offer);
    const ConfigAll* configAll = GameData::TryConfig();
    const auto* row = configAll && merchantOfferResponse
                          ? configAll->IAPConfigRef.Find(merchantOfferResponse->id)
                          : nullptr;
    // Covers three cases: config not loaded, a null offer, and an id without a row. The log line
    // therefore has to test the offer again.
    if (!row || !*row) {
        Engine::LogInfo(Engine::LogChannel::General, "no bundle for offer {}",
                        merchantOfferResponse ? merchantOfferResponse->id : std::string());
        GetNode()->SetActive(false);
        return;
    }
    // Every setter below dereferences config, so it is set first. The default state must precede
    // the limit and sale setters, which may switch the sold-out mark and sale tag back on.
    config = *row;
    SetDefaultBundleState();
    SetBundlePurchaseLimit();
    SetBundleReward();
    SetBundlePrice();
    SetEndInText();
    if (config->saleOffTag > 0) SetBundleSale();
}

void BundleViewV2::SetDefaultBundleState() {
    saleTag->SetActive(false);
    soldOut->SetActive(false);
    // Only the sprite name uses the trimmed, lower-case id; the text key below takes config->id
    // unchanged.
    const std::string id = Engine::ToLowerAscii(TrimBlanks(config->id));
    if (const auto* sprite = InternalResourceManager::LoadSprite("newbie_bg_" + id))
        bundleBackground->SetSprite(*sprite);
    bundleNameText->SetText(Tr("IAP_BUNDLE_NAME_" + config->id));
    // The gradient is applied only with at least four colours; with fewer the label keeps its
    // current look.
    if (config->bundleNameColor.size() >= 4)
        TextLabelUtilities::SetColorGradient(*bundleNameText, config->bundleNameColor);
}

bool BundleViewV2::IsMaxPurchaseLimit(int left) {
    return left < 1;
}

void BundleViewV2::SetBundlePurchaseLimit() {
    // With 3 purchases allowed and 1 made, 2 are left; at 3 made, left is 0 and the cell shows as
    // sold out.
    const int left = config->timesPurchase - merchantOfferResponse->timePurchase;
    soldOut->SetActive(IsMaxPurchaseLimit(left));
    limitText->SetText(Engine::FormatText(Tr("STRING_LIMIT"), left));
}

void BundleViewV2::SetBundleReward() {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardPool, reward.Ptr(), *reward->GetNode()->Parent(),
        Utilities::ParseStringToListItem(config->item),
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

void BundleViewV2::SetBundlePrice() {
    FlashSaleHelper::SetPriceText(*priceText, config->id);
}

int BundleViewV2::GetTimeLeft() const {
    // Measured against the server's clock, so the device's own time does not shift the count.
    return EventTabRules::DaysLeft(merchantOfferResponse->endTime, GameData::ServerUnixMsNow());
}

// The text is worked out once per InitView and does not tick. 30 hours left round up to 2 and take
// the plural text; 1 or less takes the singular.
void BundleViewV2::SetEndInText() {
    const int days = GetTimeLeft();
    endInText->SetText(
        Engine::FormatText(Tr(days <= 1 ? "STRING_END_IN_DAY" : "STRING_END_IN_DAYS"), days));
}

// InitView calls this only for a saleOffTag above 0; a tag of 25 reads "+ 25%".
void BundleViewV2::SetBundleSale() {
    saleTag->SetActive(true);
    saleText->SetText(Engine::FormatText("+ {0}%", config->saleOffTag));
}

Engine::Task<> BundleViewV2::OnClickBundle() {
    // The button handler discards the task, so this reference keeps the view alive while the popup
    // is awaited.
    auto keep = Self<BundleViewV2>();
    // config stays empty until InitView has found a row, and without it there is no id to open the
    // popup with.
    if (!config) co_return;
    SoundManager::PlayUi(UiClipId::UI_shop_packageDetail, this);
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = config->id;
    std::weak_ptr<BundleViewV2> weak = Self<BundleViewV2>();
    // Redraws this cell from the offer it already holds. The weak pointer keeps the popup's data
    // from extending the view's life.
    data->onNeedRefresh = [weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            self->InitView(self->merchantOfferResponse);
    };
    // Goes through the shop scene instead of this cell, so it still works once the cell is gone.
    data->OnIAPPurchaseSuccess = [] {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    };
    (void)co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupBundleInfo::kScene), data);
}

void PanelVisitingMerchantTabV2::OnAwake() {
    BasePanelShop::OnAwake();
    bundleView->GetNode()->SetTemplate(true);
}

// Makes cells from the offers in their given order; an offer without a config row hides its own
// cell in InitView, so no filtering is needed here.
void PanelVisitingMerchantTabV2::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(tab);
    using Offer = Engine::Ref<MerchantOfferResponse>;
    ContainerUtilities::UpdateContainer<BundleViewV2, Offer>(
        bundleViewPool, bundleView.Ptr(), *bundleView->GetNode()->Parent(), tab->offers,
        [](BundleViewV2& cell, const Offer& offer) { cell.InitView(offer); });
}

}  // namespace Velkar
