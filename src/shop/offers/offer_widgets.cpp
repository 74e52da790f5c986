/*
 * Draws the entry points to the player's trigger offers and the plain screen that presents one
 * offer. The home screen's button gathers the live offers once in StartCycle, then Tick counts
 * down and Switch draws another of them at random. The single-offer button runs its own countdown
 * routine and takes the offer out of the saved list when the time is up. Both read the offer list
 * inside the player's save, which may be missing. The screen passes the offer id from its
 * open-data to its panel, which derives the picture and text keys from that id.
 */
#include "shop/offers/offer_widgets.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/offers/special_offer_scene.h"
#include "widgets/items/all_item_view.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// One redraw a second is enough, as the countdown text shows whole seconds.
constexpr double kTickMs = 1000;
constexpr glm::vec4 kGreen{0.3f, 1, 0.4f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

}  // namespace

// ---- The home screen's offer button ------------------------------------------------------

namespace {

// Null stands for a missing save, missing shop data or a missing list alike. The pointer leads
// into the save itself, so it is fetched anew for each use and not kept.
const std::vector<Engine::Ref<TriggerOfferData>>* TriggerOffers() {
    const User* save = GameData::TrySave();
    if (!save || !save->iapData || !save->iapData->listTriggerOffer) return nullptr;
    return &*save->iapData->listTriggerOffer;
}

}  // namespace

void SpecialOfferButton::StartCycle() {
    timeCountUpdate = timeChangeOffer;
    listOfferName.clear();
    curentOffer.clear();
    const auto* offers = TriggerOffers();
    if (!offers) {
        GetNode()->SetActive(false);
        return;
    }
    // One reading of the clock serves the whole loop, so all offers are judged against the same
    // moment.
    const std::int64_t now = GameData::ServerUnixMsNow();
    for (const auto& offer : *offers) {
        if (offer && SpecialOfferScene::IsLive(*offer, now)) listOfferName.push_back(offer->id);
    }
    // Shows an offer at once; without this call the button would wait a full interval for the
    // first Tick switch.
    Switch();
}

void SpecialOfferButton::Switch() {
    if (!Utilities::CheckUnlockFeature(kFeature) || listOfferName.empty()) {
        GetNode()->SetActive(false);
        return;
    }
    // The distribution includes both ends, hence size - 1. With an empty list that would wrap
    // around to a huge number, which the check above rules out.
    std::uniform_int_distribution<std::size_t> pick(0, listOfferName.size() - 1);
    const std::string& id = listOfferName[pick(Utilities::SharedRandom())];
    // The list is read again at each switch: an offer the server has since dropped is not shown.
    const TriggerOfferData* record = nullptr;
    if (const auto* offers = TriggerOffers()) {
        for (const auto& offer : *offers) {
            if (offer && offer->id == id) {
                record = offer.Get();
                break;
            }
        }
    }
    if (!record) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    curentOffer = record->id;
    currentEndTime = record->endTime;
    const Engine::Sprite* picture = InternalResourceManager::LoadBtnSpecialSprite(curentOffer);
    // Without a picture for this offer the image is hidden, so the one of the offer shown before
    // does not stay on.
    imgThumnail->GetNode()->SetActive(picture != nullptr);
    if (picture) imgThumnail->SetSprite(*picture);
    DrawLabel();
}

void SpecialOfferButton::Tick(double seconds) {
    timeCountUpdate -= seconds;
    // The counter restarts at the full interval and does not carry over the excess. With an
    // interval of 5, a single step of 12 seconds leaves -7, which causes one switch and a new wait
    // of 5.
    if (timeCountUpdate < 0) {
        timeCountUpdate = timeChangeOffer;
        Switch();
    }
    // Switch may just have hidden the button, so its state is asked after the switch and not
    // before.
    if (!curentOffer.empty() && GetNode()->ActiveSelf()) DrawLabel();
}

void SpecialOfferButton::DrawLabel() {
    // An end time of 0 means the offer has no end. rootText is hidden for such an offer and the
    // label carries its title.
    rootText->SetActive(currentEndTime != 0);
    if (currentEndTime != 0) {
        TextLabelUtilities::CountTimeEnd(*txtSpecialEventName, currentEndTime);
    } else {
        txtSpecialEventName->SetText(Tr("STRING_TRIGGER_TITLE_" + curentOffer));
    }
}

// ---- A countdown button of one offer -----------------------------------------------------

std::string TriggerOfferButton::TimeLimit(std::int64_t leftMs) {
    // A negative time counts as zero. For 93,784,000 ms the total is 93,784 s; taking off the
    // whole day leaves 7,384 s, shown as "02h:03m:04s".
    const std::int64_t total = std::max<std::int64_t>(leftMs, 0) / 1000;
    return Engine::FormatText("{0:D2}h:{1:D2}m:{2:D2}s", static_cast<int>(total % 86400 / 3600),
                              static_cast<int>(total % 3600 / 60), static_cast<int>(total % 60));
}

void TriggerOfferButton::InitData(const std::string& idOffer) {
    offerConfigId = idOffer;
    if (const User* save = GameData::TrySave();
        save && save->iapData && save->iapData->listTriggerOffer) {
        for (const auto& offer : *save->iapData->listTriggerOffer) {
            if (offer && offer->id == idOffer) {
                endTime = offer->endTime;
                break;
            }
        }
    }
    // Stops a countdown left from an earlier InitData, which would otherwise go on writing the
    // same label next to the new one.
    StopRoutines();
    // No end time means nothing to count, so a fixed text is shown and no routine starts. The
    // saved offer is then not removed by this button.
    if (endTime < 1) {
        txtTimeLimit->SetText(Tr("STRING_SPECIAL_OFFER"));
        return;
    }
    StartRoutine(Countdown());
}

Engine::Task<> TriggerOfferButton::Countdown() {
    // The server's clock decides, and it is read again on each pass, so a late wake-up does not
    // add up to a drift.
    while (GameData::ServerUnixMsNow() < endTime) {
        txtTimeLimit->SetText(TimeLimit(endTime - GameData::ServerUnixMsNow()));
        co_await Engine::DelayRealtime(kTickMs);
    }
    // An offer past its end leaves the player's list.
    if (User* save = GameData::TrySave();
        save && save->iapData && save->iapData->listTriggerOffer) {
        auto& offers = *save->iapData->listTriggerOffer;
        const std::string id = offerConfigId;
        // Empty entries are skipped by the null test and stay in the list.
        std::erase_if(offers, [&id](const auto& offer) { return offer && offer->id == id; });
    }
}

void TriggerOfferItem::SetDataItem(const std::string& itemId, float itemValue) {
    // A choice slot has no item of its own yet: its id is kept for SelectableId and the item view
    // is hidden instead of being filled.
    if (BundleRules::IsSelect(itemId)) {
        selectableId = itemId;
        inventoryItem->SetActive(false);
        return;
    }
    inventoryItem->SetActive(true);
    inventoryItem->Get<AllItemView>()->Init(itemId, itemValue);
}

void TriggerOfferItem::HighlightSelectableItem(bool isHighlight) {
    if (auto image = imgBorder->Get<Engine::UiImage>())
        image->colour = isHighlight ? kGreen : kWhite;
}

void SpecialOfferPanel::OnAwake() {
    // The handler is stored in a button the panel holds, so a strong pointer to the panel would
    // keep the two alive through each other.
    btnBuyOffer->onClick = [weak = std::weak_ptr<SpecialOfferPanel>(Self<SpecialOfferPanel>())] {
        if (auto self = weak.lock())
            Engine::LogInfo(Engine::LogChannel::General, "offer {} tapped to buy",
                            self->currentOffer);
    };
}

void SpecialOfferPanel::InitSpecialOfferPanel(const std::string& offerID) {
    currentOffer = offerID;
    // The four lookups differ in their prefix alone; an offer needs a picture and three texts
    // under its id.
    if (const auto* picture = InternalResourceManager::LoadSprite("SpecialOffer_" + offerID))
        bigImage->SetSprite(*picture);
    txtTitle->SetText(Tr("STRING_SPECIAL_OFFER_TITLE_" + offerID));
    txtContent->SetText(Tr("STRING_SPECIAL_OFFER_CONTENT_" + offerID));
    txtTag->SetText(Tr("STRING_SPECIAL_OFFER_TAG_" + offerID));
}

void SceneSpecialOffer::OnAwake() {
    btnBack->onClick = Call(&SceneSpecialOffer::OnKeyBack);
}

void SceneSpecialOffer::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    IsAsyncComplete = true;
    // Open-data of another type gives null here, and the panel is then left as it is.
    data = std::dynamic_pointer_cast<SpecialOfferData>(open);
    if (data) specialOfferPanel->Get<SpecialOfferPanel>()->InitSpecialOfferPanel(data->idOffer);
}

void SceneSpecialOffer::OnTopView() {
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
}

// The result of AsyncView is dropped on purpose, so callers neither wait for the screen nor learn
// when it has opened.
void SceneSpecialOffer::OpenScene(std::string sceneName, bool fullScene,
                                  std::shared_ptr<Data> data) {
    (void)SceneManager::Instance().AsyncView(std::move(sceneName), fullScene, std::move(data),
                                             true);
}

}  // namespace Velkar
