// The currency stores, the merchant ships of the shop screen, the first-purchase gift, the
// flash sale's chosen items, the gold pack, the hero journey, the VIP log-in reward and the
// battle pass.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/battlepass_routes.h"
#include "sandbox/events/quest_counts.h"
#include "sandbox/maze/pass_routes.h"
#include "sandbox/register.h"
#include "sandbox/shop/progress_packages.h"
#include "sandbox/shop/sample_config.h"
#include "sandbox/summons/wheel_routes.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace StoreError {
inline constexpr int UnknownStore = 4300;
inline constexpr int UnknownSlot = 4301;
inline constexpr int SoldOut = 4302;
inline constexpr int Locked = 4304;
inline constexpr int UnknownOffer = 4305;
}  // namespace StoreError

constexpr std::int64_t kShelfRowsPerStore = 100;
// Tabs whose bundles are sent as offers, each with the player's purchases of it.
constexpr std::array<std::string_view, 7> kOfferTabs{"WeeklyDeal",    "SpecialDaily", "ShinyOre",
                                                     "BoosterBundle", "BattlePass",   "MonthlyDeal",
                                                     "Adventure"};
constexpr std::int64_t kStoreResetMs = DayMs;
// The second store of the list is the dungeon's, which its own quests count.
constexpr std::int64_t kDungeonStoreIndex = 1;

json::object ItemMap(const ItemList& items) {
    json::object out;
    for (const auto& [id, amount] : items) out[id] = NumberOf(out, id) + amount;
    return out;
}

// ---- Currency stores ----

// The shelf rows of one store: a row's id is the store index times 100 plus its place.
std::vector<const json::object*> ShelfRows(const Server& server, std::int64_t store,
                                           std::string_view type) {
    std::vector<const json::object*> rows;
    for (const json::value& row : ConfigRows(server, "StoreSetConfig")) {
        if (!row.is_object()) continue;
        const std::int64_t id = IntOf(row.as_object(), "id");
        if (id / kShelfRowsPerStore == store && TextOf(row.as_object(), "type") == type)
            rows.push_back(&row.as_object());
    }
    return rows;
}

json::array Shelf(const Server& server, std::int64_t store, std::string_view type) {
    json::array slots;
    for (const json::object* row : ShelfRows(server, store, type)) {
        slots.push_back(json::object{{"id", IntOf(*row, "id")},
                                     {"items", ItemMap(ParseItems(TextOf(*row, "item")))},
                                     {"purchasedTimes", 0}});
    }
    return slots;
}

std::int64_t StoreCount(const Server& server) {
    std::int64_t count = 0;
    for (const json::value& row : ConfigRows(server, "StoreSetConfig")) {
        if (row.is_object())
            count = std::max(count, IntOf(row.as_object(), "id") / kShelfRowsPerStore + 1);
    }
    return count;
}

void Restock(const Server& server, json::object& shop, std::int64_t store, std::int64_t now) {
    shop["normalItems"] = Shelf(server, store, "Normal");
    shop["specialItems"] = Shelf(server, store, "Special");
    shop["resetTime"] = ServerDayStart(now) + kStoreResetMs;
    shop["specialResetTime"] = ServerDayStart(now) + 7 * DayMs;
    shop["purchasedData"] = json::object();
}

// The save's stores, made or restocked when their reset time has passed.
json::array& Stores(Context& context) {
    json::array& shops = ArrayAt(ObjectAt(context.Player().save, "store"), "listShops");
    const std::int64_t count = StoreCount(context.server);
    while (static_cast<std::int64_t>(shops.size()) < count) {
        json::object shop{{"resetIndex", 0}};
        Restock(context.server, shop, static_cast<std::int64_t>(shops.size()), context.Now());
        shops.push_back(std::move(shop));
        context.Changed();
    }
    for (std::size_t i = 0; i < shops.size(); ++i) {
        if (!shops[i].is_object()) shops[i] = json::object();
        json::object& shop = shops[i].as_object();
        if (IntOf(shop, "resetTime") <= context.Now()) {
            Restock(context.server, shop, static_cast<std::int64_t>(i), context.Now());
            shop["resetIndex"] = 0;
            context.Changed();
        }
    }
    return shops;
}

json::object* StoreAt(Context& context, std::int64_t index) {
    json::array& shops = Stores(context);
    if (index < 0 || index >= static_cast<std::int64_t>(shops.size())) return nullptr;
    return &shops[static_cast<std::size_t>(index)].as_object();
}

HttpResponse RefreshStore(Context& context) {
    const std::int64_t index = IntOf(context.Body(), "shopIndex", -1);
    json::object* shop = StoreAt(context, index);
    if (shop == nullptr) return Refuse(400, StoreError::UnknownStore, "STRING_STORE_NOT_FOUND");
    const json::object* refresh =
        ConfigRow(context.server, "StoreRefreshConfig", "store", std::to_string(index));
    // Each refresh of the day costs the next price row ("|" between rows); past the last, the
    // last.
    ItemList price{{"CUR2", 50}};
    if (refresh) {
        std::vector<std::string> groups;
        std::string text = TextOf(*refresh, "refreshPrice");
        for (std::size_t start = 0;;) {
            const std::size_t bar = text.find('|', start);
            groups.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        const std::size_t row = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<std::int64_t>(IntOf(*shop, "resetIndex"), 0)),
            groups.size() - 1);
        price = ParseItems(groups[row]);
    }
    ItemChange items(context.Player());
    if (!items.Pay(price)) return RefuseNotEnough();
    const std::int64_t resets = IntOf(*shop, "resetIndex") + 1;
    const std::int64_t resetTime = IntOf(*shop, "resetTime");
    shop->operator[]("normalItems") = Shelf(context.server, index, "Normal");
    (*shop)["resetIndex"] = resets;
    (*shop)["resetTime"] = resetTime;
    json::object members{{"shop", *shop}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse PurchaseSlot(Context& context) {
    const json::object& body = context.Body();
    const std::int64_t index = IntOf(body, "shopIndex", -1);
    const std::int64_t slotId = IntOf(body, "slotId", -1);
    const std::string type = TextOf(body, "type");
    json::object* shop = StoreAt(context, index);
    if (shop == nullptr) return Refuse(400, StoreError::UnknownStore, "STRING_STORE_NOT_FOUND");
    if (type != "Normal" && type != "Special")
        return Refuse(400, ErrorCode::BadRequest, "type must be Normal or Special");
    json::array& slots = ArrayAt(*shop, type == "Normal" ? "normalItems" : "specialItems");
    if (slotId < 0 || slotId >= static_cast<std::int64_t>(slots.size()) ||
        !slots[static_cast<std::size_t>(slotId)].is_object())
        return Refuse(400, StoreError::UnknownSlot, "STRING_STORE_SLOT_NOT_FOUND");
    json::object& slot = slots[static_cast<std::size_t>(slotId)].as_object();
    const json::object* row =
        ConfigRow(context.server, "StoreSetConfig", "id", std::to_string(IntOf(slot, "id")));
    if (row == nullptr) return Refuse(400, StoreError::UnknownSlot, "STRING_STORE_SLOT_NOT_FOUND");
    if (IntOf(slot, "purchasedTimes") >= IntOf(*row, "limitedBuy"))
        return Refuse(400, StoreError::SoldOut, "STRING_SOLD_OUT");
    ItemChange items(context.Player());
    if (!items.Pay(ParseItems(TextOf(*row, "price")))) return RefuseNotEnough();
    const ItemList bought = ParseItems(TextOf(*row, "item"));
    items.Grant(bought);
    slot["purchasedTimes"] = IntOf(slot, "purchasedTimes") + 1;
    // The daily and weekly quests count purchases here as the client counts them.
    CountQuestActivity(context.server, context.Player(), "PurchaseFromStore");
    if (index == kDungeonStoreIndex)
        CountQuestActivity(context.server, context.Player(), "PurchaseFromDungeonStore");
    json::object& purchased = ObjectAt(*shop, "purchasedData");
    const std::string key = std::to_string(IntOf(slot, "id"));
    purchased[key] = IntOf(purchased, key) + 1;
    json::object remain;
    for (const auto& [id, amount] : ParseItems(TextOf(*row, "price")))
        remain[id] = ItemAmount(context.Player(), id);
    for (const auto& [id, amount] : bought) remain[id] = ItemAmount(context.Player(), id);
    json::object members{{"itemsPurchased", ItemMap(bought)},
                         {"itemsRemain", std::move(remain)},
                         {"shopIndex", index},
                         {"slotId", slotId}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// ---- Merchant ships ----

// Which ship shows a bundle's shop tab.
std::string_view ShipOf(std::string_view shop) {
    // The battle pass screen sells its premium pass and pages itself.
    if (shop == "BattlePassPremium" || shop == "BattlePassPage") return "None";
    // Sold by their events' own screens.
    if (shop == "ChallengeWisdom" || shop == "TokensHunterPremium") return "None";
    // The timed events' offers, whose tabs the events' own offers buttons open.
    if (shop == "TokensHunter" || shop == "CollectHeroes" || shop == "HeroTrial" ||
        shop == "DeepBottomExplorer")
        return "Limited";
    // The fortune wheel's pass is sold from the wheel's own screens, on no ship.
    if (shop == "FortuneWheelPremium") return "None";
    if (shop == "FortuneWheel") return "Limited";
    if (shop == "TriggerOffer" || shop == "DailyDeal" || shop == "HiddenGem" ||
        shop == "HeroJourney" || shop == "Adventure")
        return "Limited";
    // The weekly deals sail with the merchant ship, whose badge they light.
    // Sold from the monthly-card tab, beside the cards.
    if (shop == "Subscription") return "None";
    // Sold outside the ships: the piggy bank and the flash sales.
    if (shop == "PiggyBank" || shop == "BoosterBundle") return "";
    if (shop == "BattlePass" || shop == "RegalBattlePass" || shop == "TwistedBountyPremium" ||
        shop == "MazeBattlePassPremium")
        return "Battle";
    if (shop == "MonthlyCard" || shop == "MonthlyDeal" || shop == "MonthlyVip") return "Monthly";
    if (shop == "PlayerHeroProgress" || shop == "PlayerAreaProgress" ||
        shop == "PlayerTowerProgress")
        return "Advanced";
    return "Merchant";
}

// The bundles of every ship: the configured ones and the progress packages.
std::vector<const json::object*> ShipBundles(const Server& server) {
    std::vector<const json::object*> rows;
    for (std::string_view table :
         {"IAPConfig", "IAPPlayerProgressConfig", "IAPPlayerHeroProgressConfig"}) {
        for (const json::value& row : ConfigRows(server, table))
            if (row.is_object()) rows.push_back(&row.as_object());
    }
    return rows;
}

// The adventure tab's offers end one after another, the first at the end of the third day from
// today; the other tabs' offers have no end of their own.
std::int64_t OfferEnd(std::string_view shop, std::size_t place, std::int64_t now) {
    if (shop != "Adventure") return 0;
    constexpr std::int64_t kFirstEndDays = 3;
    const auto days =
        std::max<std::int64_t>(1, kFirstEndDays - static_cast<std::int64_t>(place) * 2);
    return ServerDayStart(now) + days * DayMs;
}

// Weeks run from the epoch in whole seven-day steps.
std::int64_t WeekEnd(std::int64_t now) {
    return (now / (7 * DayMs) + 1) * 7 * DayMs;
}

// A new week offers the weekly deals again.
bool RollWeek(json::object& iap, std::int64_t now) {
    if (IntOf(iap, "timeResetWeekly") > now) return false;
    iap["listBundleWeeklyDeal"] = json::array();
    ObjectAt(iap, "totalBuyTimes")["WeeklyDeal"] = json::array();
    iap["timeResetWeekly"] = WeekEnd(now);
    return true;
}

// Months run from the epoch in whole thirty-day steps; a new one offers the monthly deals again.
void RollMonth(json::object& iap, std::int64_t now) {
    if (IntOf(iap, "timeResetMonthly") > now) return;
    iap["listBundleMonthlyDeal"] = json::array();
    ObjectAt(iap, "totalBuyTimes")["MonthlyDeal"] = json::array();
    iap["timeResetMonthly"] = (now / (30 * DayMs) + 1) * 30 * DayMs;
}

// A bought piggy bank stays sold until its reset time, then it fills and sells again. A bank not
// bought counts down to the end of the week, so its reset is always a time ahead.
void RollPiggyBank(json::object& iap, std::int64_t now) {
    if (IntOf(iap, "timeResetPiggyBank") > now) return;
    iap["piggyBankPurchased"] = false;
    iap["timeResetPiggyBank"] = WeekEnd(now);
}

// The periods that may have ended while the player was away roll at sign-in, so that the
// player record the client gets already holds them, and at each day's refresh.
void RollPeriods(json::object& iap, std::int64_t now) {
    RollWeek(iap, now);
    RollMonth(iap, now);
    RollPiggyBank(iap, now);
}

HttpResponse MerchantShips(Context& context) {
    Account& account = context.Player();
    json::object& iap = ObjectAt(account.save, "iapData");
    if (RollWeek(iap, context.Now())) context.Changed();
    const json::object& bought = ObjectAt(iap, "totalBuyTimes");
    static constexpr std::array<std::string_view, 5> kShips{"Limited", "Merchant", "Advanced",
                                                            "Battle", "Monthly"};
    json::array ships;
    for (const std::string_view ship : kShips) {
        json::array tabs;
        std::vector<std::string> tabNames;
        for (const json::object* bundle : ShipBundles(context.server)) {
            const json::object& row = *bundle;
            const std::string shop = TextOf(row, "shop");
            if (ShipOf(shop) != ship ||
                std::find(tabNames.begin(), tabNames.end(), shop) != tabNames.end())
                continue;
            tabNames.push_back(shop);
        }
        // Tabs that lead their ship, in this order: the passes ship lists the season's passes
        // before the point passes of the shop, and the visiting ship its everyday deals before
        // the timed events' merchants.
        static constexpr std::array<std::string_view, 9> kLeadingTabs{
            "BattlePass",      "MazeBattlePassPremium",
            "RegalBattlePass", "TwistedBountyPremium",
            "TriggerOffer",    "DailyDeal",
            "HiddenGem",       "HeroJourney",
            "Adventure"};
        std::vector<std::string> ordered;
        for (const std::string_view lead : kLeadingTabs)
            if (std::find(tabNames.begin(), tabNames.end(), lead) != tabNames.end())
                ordered.emplace_back(lead);
        for (const std::string& shop : tabNames)
            if (std::find(kLeadingTabs.begin(), kLeadingTabs.end(), shop) == kLeadingTabs.end())
                ordered.push_back(shop);
        tabNames = std::move(ordered);
        for (const std::string& shop : tabNames) {
            json::array packages;
            json::array offers;
            const bool offerTab =
                std::find(kOfferTabs.begin(), kOfferTabs.end(), shop) != kOfferTabs.end();
            for (const json::object* row : ShipBundles(context.server)) {
                if (TextOf(*row, "shop") != shop) continue;
                const std::string id = TextOf(*row, "id");
                std::int64_t times = 0;
                if (const auto* list = bought.if_contains(shop); list && list->is_array()) {
                    for (const json::value& entry : list->as_array())
                        times += entry.is_string() && entry.as_string() == id ? 1 : 0;
                }
                if (offerTab) {
                    offers.push_back(
                        json::object{{"id", id},
                                     {"timePurchase", times},
                                     {"endTime", OfferEnd(shop, offers.size(), context.Now())},
                                     {"selectedItems", json::object()}});
                    continue;
                }
                // The journey's pass package carries the player's journey record.
                const json::value journey = shop == "HeroJourney"
                                                ? json::value(ObjectAt(iap, "heroJourneyData"))
                                                : json::value(nullptr);
                packages.push_back(json::object{{"packageId", id},
                                                {"heroJourneyData", journey},
                                                {"timesPurchase", times},
                                                {"isSpecial", false}});
            }
            if (shop == "TriggerOffer" || shop == "CustomizeGiftPack") {
                for (const json::value& offer : ArrayAt(iap, "listTriggerOffer")) {
                    if (!offer.is_object()) continue;
                    const json::object& o = offer.as_object();
                    // Custom packs are offers of their own tab.
                    const json::object* bundle = nullptr;
                    for (const json::object* row : ShipBundles(context.server))
                        if (TextOf(*row, "id") == TextOf(o, "id")) bundle = row;
                    const bool custom = bundle && TextOf(*bundle, "shop") == "CustomizeGiftPack";
                    if (custom != (shop == "CustomizeGiftPack")) continue;
                    offers.push_back(
                        json::object{{"id", TextOf(o, "id")},
                                     {"timePurchase", IntOf(o, "timePurchased")},
                                     {"endTime", IntOf(o, "endTime")},
                                     {"selectedItems", o.contains("selectedItems")
                                                           ? o.at("selectedItems")
                                                           : json::value(json::object())}});
                }
            }
            json::object tab{
                {"errorMessage", nullptr},
                {"errorCode", 0},
                {"httpCode", 200},
                {"progressShopType", shop},
                {"packageData",
                 shop == "PlayerVipProgress" || shop == "PlayerStepUpProgress"
                     ? json::value(ProgressGroup(account, context.server, shop, context.Now()))
                     : json::value(nullptr)},
                {"type", shop},
                // The fortune coin packs are on sale while the wheel's event runs.
                {"endTime", shop == "FortuneWheel" ? FortuneWheelEventEnd(account) : 0},
                {"resetTime", shop == "DailyDeal"    ? ServerDayStart(context.Now()) + DayMs
                              : shop == "WeeklyDeal" ? WeekEnd(context.Now())
                                                     : std::int64_t{0}},
                {"offers", std::move(offers)},
                {"listPackage", std::move(packages)},
                {"battlePass", shop == "MazeBattlePassPremium"
                                   ? json::value(MazePassRecord(context.server, account))
                                   : json::value(nullptr)},
                {"battlePassData", PassShopData(context, shop)}};
            tabs.push_back(std::move(tab));
        }
        // The server sends only the ships that have something on sale.
        if (!tabs.empty())
            ships.push_back(json::object{{"shipType", ship}, {"tabs", std::move(tabs)}});
    }
    return Ok(context, {{"ships", std::move(ships)}});
}

// ---- Gifts and packs ----

HttpResponse ClaimFirstPurchaseGift(Context& context) {
    Account& account = context.Player();
    json::object& iap = ObjectAt(account.save, "iapData");
    json::object& shop = account.Feature("shop");
    if (!BoolOf(iap, "hasBoughtRealMoney"))
        return Refuse(400, StoreError::Locked, "STRING_MAKE_A_FIRST_PURCHASE");
    if (BoolOf(shop, "firstPurchaseClaimed")) return RefuseNothingToClaim();
    shop["firstPurchaseClaimed"] = true;
    // The client hides the gift by the save's count of claims, and shows the constant's
    // rewards as what the claim pays.
    ObjectAt(account.save, "progress")["claimFirstPurchaseNumber"] = 1;
    const json::array& constant = ConfigRows(context.server, "FirstPurchaseConst");
    const ItemList gift = !constant.empty() && constant.front().is_object()
                              ? ParseItems(TextOf(constant.front().as_object(), "reward"))
                              : ItemList{};
    ItemChange items(account);
    items.Grant(gift);
    FollowVipPoints(context, account);
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse SelectFlashSaleItems(Context& context) {
    json::object& sale = ObjectAt(context.Player().save, "flashSale");
    const std::string id = TextOf(context.Body(), "id");
    for (const std::string_view list : {"selectableBoosterOffers", "boosterOffers"}) {
        for (json::value& offer : ArrayAt(sale, list)) {
            if (!offer.is_object() || TextOf(offer.as_object(), "id") != id) continue;
            const auto* selected = context.Body().if_contains("selectedItem");
            offer.as_object()["selectedItems"] =
                selected != nullptr && selected->is_object() ? *selected : json::object();
            return Ok(context, {{"listTriggerOffer", ArrayAt(sale, list)}});
        }
    }
    return Refuse(400, StoreError::UnknownOffer, "STRING_OFFER_NOT_FOUND");
}

// Every gold-pack row whose stage the player has cleared and that is not claimed yet.
HttpResponse ClaimGoldPack(Context& context) {
    Account& account = context.Player();
    json::object& iap = ObjectAt(account.save, "iapData");
    if (!BoolOf(iap, "goldPackUnlock"))
        return Refuse(400, StoreError::Locked, "STRING_BUY_THE_GOLD_PACK");
    const std::int64_t cleared = IntOf(ObjectAt(account.save, "lb"), "currentAreaStage");
    std::int64_t claimedUpTo = IntOf(iap, "goldPackClaimed");
    ItemList gains;
    for (const json::value& row : ConfigRows(context.server, "GoldPackConfig")) {
        if (!row.is_object()) continue;
        const std::int64_t map = IntOf(row.as_object(), "map");
        if (map <= claimedUpTo || map > cleared) continue;
        for (const auto& gain : ParseItems(TextOf(row.as_object(), "reward")))
            gains.push_back(gain);
        claimedUpTo = std::max(claimedUpTo, map);
    }
    if (gains.empty()) return RefuseNothingToClaim();
    iap["goldPackClaimed"] = claimedUpTo;
    ItemChange items(account);
    items.Grant(gains);
    context.Changed();
    json::object inventory;
    for (const auto& [id, amount] : gains)
        inventory[id] = static_cast<std::int64_t>(ItemAmount(account, id));
    json::object members{{"inventory", std::move(inventory)}, {"goldPackClaimed", claimedUpTo}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// Areas the player has passed: the area of the next stage to play, less one.
std::int64_t AreasPassed(Account& account, const Server& server) {
    const std::int64_t cleared = IntOf(ObjectAt(account.save, "lb"), "currentAreaStage");
    const std::int64_t nextArea = (cleared / 1000 + 1) * 1000 + 1;
    bool sameArea = false;
    bool followingArea = false;
    for (const json::value& row : ConfigRows(server, "WorldMapConfig")) {
        if (!row.is_object()) continue;
        const std::int64_t id = IntOf(row.as_object(), "id");
        sameArea = sameArea || id == cleared + 1;
        followingArea = followingArea || id == nextArea;
    }
    const std::int64_t next = sameArea ? cleared + 1 : followingArea ? nextArea : cleared;
    return next / 1000 - 1;
}

// Floors of the tower climbed: the floor the tower of all races stands at, less one.
std::int64_t TowerFloorsClimbed(Account& account) {
    for (const json::value& info : ArrayAt(ObjectAt(account.save, "tower"), "towerInfos")) {
        if (info.is_object() && TextOf(info.as_object(), "type") == "all")
            return IntOf(info.as_object(), "floors") - 1;
    }
    return 0;
}

// A journey step, once the player holds its hero journey, has met its requirement and has not
// claimed it.
HttpResponse ClaimHeroJourney(Context& context) {
    Account& account = context.Player();
    const std::string journeyId = TextOf(context.Body(), "journeyId");
    const json::object* row = ConfigRow(context.server, "JourneyConfig", "journeyId", journeyId);
    if (row == nullptr) return Refuse(400, StoreError::UnknownOffer, "STRING_JOURNEY_NOT_FOUND");
    json::object& journey = ObjectAt(ObjectAt(account.save, "iapData"), "heroJourneyData");
    if (!BoolOf(journey, "isPremium"))
        return Refuse(400, StoreError::Locked, "SHOP_HEROJOURNEY_BUYING_ASK");
    json::object& journeys = ObjectAt(journey, "journeys");
    if (const auto* held = journeys.if_contains(journeyId);
        held && held->is_object() && BoolOf(held->as_object(), "isClaimed"))
        return RefuseNothingToClaim();
    const std::string kind = TextOf(*row, "questType");
    const std::int64_t progress = kind == "ClearArea"    ? AreasPassed(account, context.server)
                                  : kind == "ClearTower" ? TowerFloorsClimbed(account)
                                                         : 0;
    if (progress < IntOf(*row, "require")) return RefuseNotReached("STRING_JOURNEY_NOT_REACHED");
    json::object& entry = ObjectAt(journeys, journeyId);
    const ItemList gains = ParseItems(TextOf(*row, "reward"));
    entry["journeyId"] = journeyId;
    entry["isClaimed"] = true;
    ItemChange items(account);
    items.Grant(gains);
    json::object updated;
    for (const auto& [id, amount] : gains) updated[id] = ItemAmount(account, id);
    json::object members{{"rewardsClaimed", ItemMap(gains)}, {"updatedItems", std::move(updated)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse ClaimVipPoints(Context& context) {
    Account& account = context.Player();
    json::object& login = ObjectAt(account.save, "vipPointLoginReward");
    const std::int64_t points = IntOf(login, "totalPointLogin");
    std::int64_t claimed = IntOf(login, "totalClaimed");
    ItemList gains;
    const json::array& rows = ConfigRows(context.server, "VipPointRewardConfig");
    for (std::size_t i = static_cast<std::size_t>(claimed); i < rows.size(); ++i) {
        if (!rows[i].is_object() || IntOf(rows[i].as_object(), "requirePoint") > points) break;
        for (const auto& gain : ParseItems(TextOf(rows[i].as_object(), "reward")))
            gains.push_back(gain);
        ++claimed;
    }
    if (gains.empty()) return RefuseNothingToClaim();
    login["totalClaimed"] = claimed;
    ItemChange items(account);
    items.Grant(gains);
    context.Changed();
    json::object members{
        {"totalClaimed", claimed},
        {"totalPointLogin", points},
        {"currentLevelVip", IntOf(ObjectAt(account.save, "progress"), "currentLevelVip")},
        {"reward", ItemMap(gains)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterStoreRoutes(Router& router) {
    router.Get(GameRoute("/store"), Access::Session,
               [](Context& context) { return Ok(context, {{"listShops", Stores(context)}}); });
    router.Post(GameRoute("/store/refresh"), Access::Session, RefreshStore);
    router.Post(GameRoute("/store/purchase"), Access::Session, PurchaseSlot);
    router.Get(GameRoute("/merchant-ship"), Access::Session, MerchantShips);
    router.OnSignIn([](Server& server, Account& account) {
        RollPeriods(ObjectAt(account.save, "iapData"), server.Now());
    });
    router.Post(GameRoute("/iap/claim-first-purchase"), Access::Session, ClaimFirstPurchaseGift);
    router.Post(GameRoute("/flash-sale/update-selected-item"), Access::Session,
                SelectFlashSaleItems);
    router.Get(GameRoute("/gold-pack/claim"), Access::Session, ClaimGoldPack);
    router.Post(GameRoute("/hero-journey/claim"), Access::Session, ClaimHeroJourney);
    router.Get(GameRoute("/claim/vip-point-login-reward"), Access::Session, ClaimVipPoints);
    // A new day offers the daily and the special daily deals again.
    router.OnNewDay([](Server& server, Account& account) {
        json::object& iap = ObjectAt(account.save, "iapData");
        iap["listBundleDailyDeal"] = json::array();
        iap["listBundleSpecialDaily"] = json::array();
        // Looked up after the insertions above, which may move the members of `iap`.
        json::object& bought = ObjectAt(iap, "totalBuyTimes");
        bought["DailyDeal"] = json::array();
        bought["SpecialDaily"] = json::array();
        const std::int64_t now = server.Now();
        iap["timeResetDaily"] = ServerDayStart(now) + DayMs;
        iap["timeResetSpecialDaily"] = ServerDayStart(now) + DayMs;
        RollPeriods(iap, now);
    });
    // A new day adds a VIP log-in point; the save already counts the first.
    router.OnNewDay([](Server&, Account& account) {
        json::object& seen = account.Feature("vipLoginDays");
        if (!BoolOf(seen, "started")) {
            seen["started"] = true;
            return;
        }
        json::object& login = ObjectAt(account.save, "vipPointLoginReward");
        login["totalPointLogin"] = IntOf(login, "totalPointLogin") + 1;
    });
}

}  // namespace Velkar::Sandbox
