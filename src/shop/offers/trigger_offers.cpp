/*
 * Finds the trigger offers due for the signed-in player, asks the server to add them and stores
 * the returned list in the save. CheckAddTriggerOffer drives this, with ItemOf turning each
 * offer's bundle text into a request item whose choice slots start at -1. SplitSelectable
 * separates a bundle's rewards from its slots and uses SelectableOptions to decide whether an
 * earlier pick still counts. A slot is known by its id and amount joined by "-", so keys built
 * from bundle text and keys built from parsed items have to match exactly.
 */
#include "shop/offers/trigger_offers.h"
#include "net/endpoints/shop/shop_requests.h"

#include <stdexcept>
#include <string_view>

#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/bundles/bundle_rules.h"

namespace Velkar::TriggerOffers {

namespace {

constexpr std::string_view kSelectable = "SELECT";
constexpr std::string_view kSpecialOffer = "specialOffer";
constexpr std::string_view kShop = "shop";
constexpr std::string_view kSummonTutorial = "gacha";

}  // namespace

std::vector<Engine::Ref<Item>> SelectableOptions(const std::string& entry) {
    std::vector<Engine::Ref<Item>> options;
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return options;
    // The row is looked up by the part before the first "-", so "SELECT_GEAR-1" reads row
    // "SELECT_GEAR"; an entry without a dash is used whole.
    const auto* row = config->SelectableItemConfigRef.Find(entry.substr(0, entry.find('-')));
    if (!row || !*row) return options;
    try {
        for (const Item& item : Utilities::ParseStringToListItem((*row)->selectableItem))
            options.push_back(Engine::MakeRef<Item>(item));
    } catch (const std::invalid_argument&) {
        return {};
    }
    return options;
}

SelectableParts SplitSelectable(const std::vector<Item>& entries,
                                const OrderedMap<std::string, int>* stored,
                                std::map<std::string, int>& choices) {
    SelectableParts parts;
    for (const Item& entry : entries) {
        if (!BundleRules::IsSelect(entry.itemId)) {
            parts.rewards.push_back(entry);
            continue;
        }
        const std::string key = entry.itemId + "-" + BundleRules::ShortAmount(entry.number);
        if (choices.contains(key)) continue;
        const int options = static_cast<int>(SelectableOptions(key).size());
        int choice = -1;
        if (stored) {
            const int kept = stored->Get(key, -1);
            // A pick is an index into the options: 2 survives while there are three options, but
            // becomes -1 once the row has shrunk to two.
            if (kept != -1 && kept < options) choice = kept;
        }
        choices[key] = choice;
        parts.slots.push_back(key);
    }
    return parts;
}

AddTriggerOfferItem ItemOf(const std::string& offerId, const IAPConfig* bundle) {
    AddTriggerOfferItem item{.id = offerId};
    if (bundle == nullptr) return item;
    std::string_view text = bundle->item;
    // For "SELECT_GEAR-1;GOLD-5" this sets the one key "SELECT_GEAR-1" and passes over the gold.
    // The last entry has no ";" after it and leaves through the break; a trailing ";" leaves an
    // empty text, which ends the loop.
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        if (entry.starts_with(kSelectable)) item.selectedItem.Set(std::string(entry), -1);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return item;
}

Engine::Task<> CheckAddTriggerOffer() {
    // Only for the player this client signed in: the device counters belong to them.
    if (!ServerManager::HasInstance() || !ServerManager::Instance().SaveData) co_return;
    if (ServerManager::Instance().SaveData != GameData::SaveRef() || !GameData::TryConfig()) {
        co_return;
    }
    // The offers wait until the summon tutorial has been played through.
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialCompleted(kSummonTutorial)) co_return;
    if (!Utilities::CheckUnlockFeature(kShop)) co_return;
    std::vector<Engine::Ref<TriggerOfferConfig>> offers;
    if (!LocalSaveSupport::CheckAddAllTriggerOffer(offers)) co_return;
    const ConfigAll& config = GameData::Config();
    AddTriggerOfferRequest request;
    // An offer without a bundle is still sent, with no choice slots.
    for (const auto& offer : offers) {
        const auto* bundle = config.IAPConfigRef.Find(offer->id);
        request.triggerOffers.push_back(ItemOf(offer->id, bundle ? bundle->TryGet() : nullptr));
    }
    const AddTriggerOfferResponse answer = co_await ShopRequests::AddTriggerOffer(request);
    if (answer.Failed()) {
        LogInfo(Engine::LogChannel::Requests, "trigger offers not added: {}", answer.errorMessage);
        co_return;
    }
    // Fetched after the await, so that the answer goes into the save held now and not through a
    // reference taken before the request.
    User& save = GameData::Save();
    if (!save.iapData) save.iapData = Engine::MakeRef<IAPData>();
    save.iapData->listTriggerOffer = answer.listTriggerOffer;
    // A failed answer has returned above, so the mark is set only once the new list is in the
    // save.
    LocalSaveSupport::SetIntData(LocalSaveKey::AddTriggerOfferTime, kSpecialOffer, 1);
}

}  // namespace Velkar::TriggerOffers
