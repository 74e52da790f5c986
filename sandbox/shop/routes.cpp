// Store purchases, free and item-cost bundles, trigger offers and the VIP points they bring.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/events/battlepass_routes.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/maze/pass_routes.h"
#include "sandbox/register.h"
#include "sandbox/shop/progress_packages.h"
#include "sandbox/shop/sample_config.h"
#include "sandbox/social/mailbox.h"
#include "sandbox/summons/wheel_routes.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// The handlers below send these codes with HTTP status 400 and a text key for the message. A price
// the player cannot pay and a progress gift not yet reached are refused through shared helpers
// instead, so they have no code in this list.
constexpr int kUnknownBundle = 4100;
constexpr int kBadReceipt = 4101;
constexpr int kAlreadyGranted = 4102;
constexpr int kStoreOnly = 4103;
constexpr int kUnknownOffer = 4104;
constexpr int kSoldOut = 4106;
// VIP points a dollar of a store purchase brings.
constexpr double kVipPointsPerDollar = 100;
// This one item id ties purchases to levels: Confirm grants it for a store purchase, and
// FollowVipPoints reads its balance to work out the VIP level.
constexpr std::string_view kVipPoints = "CUR11";
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kPiggyResetDays = 7;
// Monthly cards and monthly VIP cards share this term, so a change here alters both, and also the
// sample terms dated from it.
constexpr std::int64_t kCardDays = 30;
// How long a monthly card's daily letter waits to be claimed.
constexpr std::int64_t kCardMailDays = 7;
// Days of a sample save's monthly card gone by before the first sign-in.
constexpr std::int64_t kSampleCardDaysUsed = 10;

// The tables are searched in this order and the first match wins, so an id present in two of them
// resolves to the earlier one. The result points into the parsed configuration and must not be
// changed or freed; null means no table has the id.
const json::object* FindBundle(const Server& server, std::string_view id) {
    for (std::string_view table : {"IAPConfig", "IAPNewbieConfig", "IAPPlayerProgressConfig",
                                   "IAPPlayerHeroProgressConfig"}) {
        if (const json::object* row = ConfigRow(server, table, "id", id)) return row;
    }
    return nullptr;
}

// The save's list of bundles bought in a shop tab that counts its purchases by id.
std::string_view BoughtListOf(std::string_view shop) {
    // Tabs are accepted by name and, for five of them, also by number. An empty result means the
    // tab keeps no list of its own: Confirm then records the purchase only under totalBuyTimes, as
    // happens for a piggy bank.
    if (shop == "DailyDeal" || shop == "0") return "listBundleDailyDeal";
    if (shop == "HiddenGem" || shop == "2") return "listBundleHiddenGem";
    if (shop == "ShinyOre" || shop == "1") return "listBundleShinyOre";
    if (shop == "WeeklyDeal" || shop == "4") return "listBundleWeeklyDeal";
    if (shop == "MonthlyDeal" || shop == "5") return "listBundleMonthlyDeal";
    if (shop == "TokensHunter") return "listBundleTokensHunter";
    if (shop == "CollectHeroes") return "listBundleCollectHeroes";
    if (shop == "SpecialDaily") return "listBundleSpecialDaily";
    if (shop == "DeepBottomExplorer") return "listBundleDeepBottomExplorer";
    if (shop == "NewcomerGiftPack") return "listBundleNewcomerGiftPack";
    return {};
}

// The match is exact and case-sensitive, and entries that are not strings are passed over. The
// scan is linear, which also applies to the list of granted transactions that grows with each
// accepted receipt.
bool Contains(const json::array& list, std::string_view text) {
    for (const json::value& entry : list) {
        if (entry.is_string() && entry.as_string() == text) return true;
    }
    return false;
}

// One leading dollar sign is dropped before parsing, so "$4.99" gives 4.99. Text that does not
// start with a number, such as "Free", makes std::stod throw and counts as 0, which brings no VIP
// points rather than failing the purchase.
double DollarPrice(std::string_view price) {
    if (!price.empty() && price.front() == '$') price.remove_prefix(1);
    try {
        return std::stod(std::string(price));
    } catch (const std::exception&) {
        return 0;
    }
}

// The VIP level of an amount of VIP points: the last row whose points it reaches.
std::int64_t VipLevelOf(const Server& server, double points) {
    // The loop does not stop at the first row out of reach, so the table has to list its rows by
    // rising points. With rows at 0, 100 and 500, a balance of 250 ends on the row at 100. Below
    // every row the level is 0.
    std::int64_t level = 0;
    for (const json::value& row : ConfigRows(server, "VipConfig")) {
        if (!row.is_object()) continue;
        if (NumberOf(row.as_object(), "point") <= points) level = IntOf(row.as_object(), "vip");
    }
    return level;
}

// ---- Monthly cards ----
// A monthly card pays its bonus and its items at purchase, then its items once on each later
// day of its thirty-day term, by mail at the day's first refresh; a day the player does not
// come is not paid. Buying the card again while it runs makes the term thirty days longer.
// The player's shop state keeps, per card, the server days of the term's first and last day
// and of the last day paid.

json::object& CardTerms(Account& account) {
    // The reference points into the player's features, so look it up again after any call that may
    // add a feature instead of holding on to it.
    return ObjectAt(account.Feature("shop"), "monthlyCards");
}

// Called from BundleEffects before the rewards are granted, because it may still take items out of
// them. On entry the list has to hold the bundle's own items already; the term is then opened or
// extended and today is marked as paid.
void StartMonthlyCard(Account& account, const json::object& bundle, std::int64_t now,
                      ItemList& rewards) {
    const std::int64_t today = ServerDayStart(now);
    json::object& term = ObjectAt(CardTerms(account), TextOf(bundle, "id"));
    // The last day still counts as running, and a missing term reads as -1 and starts anew. A card
    // bought on day 0 ends on day 29; bought again on day 10 it ends on day 59, with the first day
    // unchanged, so the letters go on counting from the original start.
    if (IntOf(term, "lastDay", -1) >= today) {
        term["lastDay"] = IntOf(term, "lastDay") + kCardDays * DayMs;
    } else {
        // Both ends of the term are inclusive, hence one day less than the term's length: thirty
        // payments, the first of them today's.
        term["firstDay"] = today;
        term["lastDay"] = today + (kCardDays - 1) * DayMs;
    }
    if (IntOf(term, "paidDay", -1) >= today) {
        // Today's items came already; this purchase pays its thirty days later on.
        for (const auto& item : ParseItems(TextOf(bundle, "item"))) {
            // Only one equal entry is removed for each of the card's items, so a bonus with the
            // same id and amount still reaches the player.
            const auto found = std::find(rewards.begin(), rewards.end(), item);
            if (found != rewards.end()) rewards.erase(found);
        }
    }
    // This keeps PayMonthlyCards from mailing the same day's items on top of the ones granted with
    // the purchase.
    term["paidDay"] = today;
}

// The new day's payment of every running card; a card past its last day is forgotten.
void PayMonthlyCards(Server& server, Account& account) {
    const std::int64_t now = server.Now();
    const std::int64_t today = ServerDayStart(now);
    // Ended cards are collected first and erased after the loop, since erasing from the object
    // while walking it would disturb the iteration.
    std::vector<std::string> ended;
    std::vector<json::object> letters;
    {
        json::object& terms = CardTerms(account);
        for (auto& [id, value] : terms) {
            if (!value.is_object()) continue;
            json::object& term = value.as_object();
            const std::int64_t first = IntOf(term, "firstDay");
            const std::int64_t last = IntOf(term, "lastDay");
            if (today > last) {
                ended.emplace_back(id);
                continue;
            }
            // A card whose bundle is no longer in the configuration is not paid but keeps its
            // term, so it can pay again if the bundle returns. The paid-day test makes a second
            // run on the same day harmless.
            const json::object* bundle = FindBundle(server, id);
            if (bundle == nullptr || IntOf(term, "paidDay", -1) >= today) continue;
            term["paidDay"] = today;
            // The day number comes from the calendar, not from a count of payments, so missed days
            // still move it on. Four days after the first day, a plain term gives 5 of 30; after
            // one extension the total reads 60.
            const std::int64_t day = (today - first) / DayMs + 1;
            const std::int64_t days = (last - first) / DayMs + 1;
            // The letter's id joins the card and the server day, which gives each card a distinct
            // letter for each day it pays.
            letters.push_back(SystemMail(fmt::format("card-{}-{}", std::string_view(id), today),
                                         fmt::format("MAIL_MONTHLY_CARD_TITLE;{};{}", day, days),
                                         "MAIL_MONTHLY_CARD_CONTENT", TextOf(*bundle, "item"), now,
                                         now + kCardMailDays * DayMs));
        }
        for (const std::string& id : ended) terms.erase(id);
    }
    // Sent once the terms are left alone: the mailbox may be added to the player's features,
    // which moves them.
    for (json::object& letter : letters) SendMail(server, account, std::move(letter));
}

// A sample save lists the monthly cards it bought without their terms: each began ten days
// before the player's first sign-in and has paid up to yesterday.
void DateSampleCardTerms(Server& server, Account& account) {
    json::object& state = account.Feature("shop");
    // The flag is set before the cards are looked at, so a save without any is also done for good.
    // Cards bought later get their terms from StartMonthlyCard and are never dated back by this
    // function.
    if (BoolOf(state, "sampleCardsDated")) return;
    state["sampleCardsDated"] = true;
    const json::object& bought = ObjectAt(ObjectAt(account.save, "iapData"), "totalBuyTimes");
    const auto* cards = bought.if_contains("MonthlyCard");
    if (cards == nullptr || !cards->is_array()) return;
    const std::int64_t today = ServerDayStart(server.Now());
    for (const json::value& id : cards->as_array()) {
        if (!id.is_string()) continue;
        json::object& term = ObjectAt(CardTerms(account), std::string_view(id.as_string()));
        // A term that already has a first day is left alone, which also covers an id listed twice
        // among the purchases.
        if (term.contains("firstDay")) continue;
        // The offsets add up to one full term: ten days behind, today, and nineteen days ahead
        // make thirty. Today is therefore day 11, and with yesterday as the last day paid, a
        // new-day run today can still pay it.
        term["firstDay"] = today - kSampleCardDaysUsed * DayMs;
        term["lastDay"] = today + (kCardDays - 1 - kSampleCardDaysUsed) * DayMs;
        term["paidDay"] = today - DayMs;
    }
}

// What a bought bundle unlocks beyond its items: the piggy bank hands over its gems, the gold
// pack and the hero journey open, a monthly VIP card starts its thirty days, a monthly card
// adds its bonus.
void BundleEffects(Context& context, Account& account, const json::object& bundle,
                   ItemList& rewards) {
    // Confirm calls this before it grants anything, because some branches add to the rewards or
    // take from them. What is appended here is granted and reported together with the bundle's own
    // items.
    json::object& save = account.save;
    json::object& iap = ObjectAt(save, "iapData");
    json::object& progress = ObjectAt(save, "progress");
    const std::string shop = TextOf(bundle, "shop");
    const std::string id = TextOf(bundle, "id");
    if (shop == "PiggyBank") {
        // The saved amount is moved into the rewards before it is set to zero; in the other order
        // the bank would pay nothing.
        rewards.emplace_back("HG", static_cast<double>(IntOf(progress, "piggyBank")));
        progress["piggyBank"] = 0;
        iap["piggyBankPurchased"] = true;
        // A bought bank stays sold for a week from the day it was bought.
        iap["timeResetPiggyBank"] = ServerDayStart(context.Now()) + kPiggyResetDays * DayMs;
    } else if (shop == "GoldenPack") {
        iap["goldPackUnlock"] = true;
    } else if (shop == "HeroJourney") {
        ObjectAt(iap, "heroJourneyData")["isPremium"] = true;
    } else if (shop == "MonthlyCard") {
        // A monthly card grants its bonus beside its first day's items.
        for (auto& gain : ParseItems(TextOf(bundle, "bonusReward"))) rewards.push_back(gain);
        // The bonus is already in the list at this point. If the card paid today's items earlier,
        // the call takes those out again and leaves the bonus to be granted.
        StartMonthlyCard(account, bundle, context.Now(), rewards);
    } else if (shop == "MonthlyVip") {
        // Any condition other than "Premium" falls under "Normal", so a player holds at most these
        // two kinds of card from here, each with its own term.
        const std::string type =
            TextOf(bundle, "conditionUnlock") == "Premium" ? "Premium" : "Normal";
        json::array& cards = ArrayAt(progress, "monthlyVip");
        json::object* card = nullptr;
        for (json::value& entry : cards) {
            if (entry.is_object() && TextOf(entry.as_object(), "type") == type)
                card = &entry.as_object();
        }
        if (card == nullptr) {
            // The pointer is taken after the insertion, since adding to the array may move its
            // elements.
            cards.push_back(json::object{{"type", type}});
            card = &cards.back().as_object();
        }
        const std::int64_t now = context.Now();
        // A card just created has no end time, reads as ended and takes the new-term branch. A
        // card still running only has its end moved thirty days on: its start and its remaining
        // claims stay as they are.
        const std::int64_t end = IntOf(*card, "timeEndMonthlyVip");
        if (end <= now) {
            // A new term is thirty whole server days, the day of purchase the first: each
            // day opens one claim, today's at once.
            (*card)["timeStartMonthlyVip"] = now;
            (*card)["timeEndMonthlyVip"] = ServerDayStart(now) + kCardDays * DayMs;
            (*card)["remainingTimesClaimMonthlyVip"] = 1;
        } else {
            (*card)["timeEndMonthlyVip"] = end + kCardDays * DayMs;
        }
        (*card)["timesClaimMonthlyVip"] = IntOf(*card, "timesClaimMonthlyVip");
    }
    // Purchases from the progress shops, whose names begin with "Player", are also noted by id in
    // the player's shop state, apart from the purchase lists in the save.
    if (shop.rfind("Player", 0) == 0) {
        json::array& bought = ArrayAt(account.Feature("shop"), "progressBought");
        bought.push_back(json::string(id));
    }
}

// Rising VIP levels reach the client as a pushed progress update of its VIP packages.
void PushVipLevels(Context& context, const Account& account, std::int64_t oldVip,
                   std::int64_t newVip) {
    // An unchanged or lower level sends nothing. A rise over several levels sends one package for
    // each level gained: going from 2 to 4 pushes vip_level_3 and vip_level_4, so no level in
    // between is skipped.
    if (newVip <= oldVip) return;
    json::array packages;
    for (std::int64_t level = oldVip + 1; level <= newVip; ++level) {
        packages.push_back(
            json::object{{"packageId", "vip_level_" + std::to_string(level)},
                         {"isUnlock", true},
                         {"conditionUnlock", json::object{{"vip", std::to_string(level)}}},
                         {"limit", 1},
                         {"timePurchase", 0},
                         {"items", json::array()}});
    }
    const json::object data{{"progressType", "PlayerVipProgress"},
                            {"endDate", 0},
                            {"heroShop", ""},
                            {"packages", std::move(packages)}};
    context.server.Push(account.id, "IapPlayerProgress", ToText(data));
}

// Repeated ids stay as separate entries here, unlike the balances Confirm sends, which are keyed
// by item id.
json::array ItemsJson(const ItemList& items) {
    json::array list;
    for (const auto& [id, amount] : items) list.push_back({{"itemId", id}, {"number", amount}});
    return list;
}

// Checks a stand-in store receipt: {"Store":"Sandbox","TransactionID":...,"ProductID":...}.
std::optional<std::string> SandboxTransaction(std::string_view receipt, std::string_view product) {
    // Returns the transaction id, or nothing when the text is not a JSON object, names another
    // store or was issued for another product.
    const auto parsed = ParseJson(receipt);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const json::object& fields = parsed->as_object();
    if (TextOf(fields, "Store") != "Sandbox" || TextOf(fields, "ProductID") != product) {
        return std::nullopt;
    }
    std::string transaction = TextOf(fields, "TransactionID");
    // The id is the key that stops a receipt from being granted twice, so a receipt without one
    // cannot be accepted.
    if (transaction.empty()) return std::nullopt;
    return transaction;
}

// The player's personal special offer as a bundle row: its first price and first item.
std::optional<json::object> SpecialOfferBundle(Account& account, std::string_view id) {
    // The offer lives in the player's save rather than in the configuration. Shaping it like a
    // configured row lets Confirm handle both kinds the same way.
    const json::object& offers = ObjectAt(ObjectAt(account.save, "iapData"), "userOfferData");
    const auto* offer = offers.if_contains("especialOffer");
    if (offer == nullptr || !offer->is_object() || TextOf(offer->as_object(), "id") != id)
        return std::nullopt;
    // Builds the same "id-amount" text that configured prices and items use, so CUR2 with the
    // number 50 becomes "CUR2-50". Fractions are cut off, and a missing or empty list gives an
    // empty text.
    auto first = [&](std::string_view list) {
        const auto* entries = offer->as_object().if_contains(list);
        if (!entries || !entries->is_array() || entries->as_array().empty() ||
            !entries->as_array()[0].is_object())
            return std::string();
        const json::object& entry = entries->as_array()[0].as_object();
        return TextOf(entry, "itemId") + "-" +
               std::to_string(static_cast<std::int64_t>(NumberOf(entry, "number")));
    };
    // The row has no store id, so it can be bought without a receipt. Filing it under DailyDeal
    // puts its purchases in that tab's lists, which the new-day handler empties, so its limit
    // starts over each new day.
    return json::object{{"id", std::string(id)},
                        {"price", first("price")},
                        {"item", first("items")},
                        {"shop", "DailyDeal"},
                        {"timesPurchase", IntOf(offer->as_object(), "timesPurchase")}};
}

// A hero of an offer joins the roster at its rarity's first star.
void GrantOfferHero(Context& context, Account& account, const std::string& followerId,
                    json::array& gained) {
    // The star comes from two lookups, hero to rarity and rarity to first star. If either row is
    // missing the hero starts at one star.
    const auto* kind = ConfigRow(context.server, "FollowerCharacter", "followerId", followerId);
    const auto* limit =
        kind ? ConfigRow(context.server, "StarLimit", "rarity", TextOf(*kind, "rarity")) : nullptr;
    json::object& counters = account.Feature("shop");
    // The serial is stored with the player and keeps rising, so two heroes granted in the same
    // millisecond still get different ids.
    const std::int64_t serial = IntOf(counters, "heroSerial") + 1;
    counters["heroSerial"] = serial;
    json::object hero =
        NewHeroRecord("shop" + std::to_string(serial) + "_" + std::to_string(context.Now()),
                      followerId, limit ? IntOf(*limit, "minStar", 1) : 1, 1, context.Now());
    // The roster takes a copy and the reply list takes the original, so this order matters: after
    // the move the record is empty.
    Heroes(account).push_back(hero);
    gained.push_back(std::move(hero));
}

// Handles a purchase in three stages. It finds the bundle and settles payment by receipt, by items
// or as free; it then records the purchase and builds the reward list; last it applies the
// effects, grants the rewards and reports the new state. Every refusal comes in the first stage,
// before any reward is granted.
HttpResponse Confirm(Context& context) {
    Account& account = context.Player();
    const json::object& body = context.Body();
    const std::string configId = TextOf(body, "configId");
    const std::string receipt = TextOf(body, "receipt");
    const json::object* bundle = FindBundle(context.server, configId);
    const std::optional<json::object> special =
        bundle ? std::nullopt : SpecialOfferBundle(account, configId);
    // The bundle pointer now refers to the local row, so that row has to live until the end of the
    // handler.
    if (special) bundle = &*special;
    if (bundle == nullptr) return Refuse(400, kUnknownBundle, "STRING_BUNDLE_NOT_FOUND");
    json::object& shopState = account.Feature("shop");
    const std::string price = TextOf(*bundle, "price");
    const bool storeProduct =
        !TextOf(*bundle, "bundleId").empty() || !TextOf(*bundle, "bundleId_iOS").empty();
    // One change object both pays and grants, and writes its result into the reply at the end, so
    // payment and rewards must go through this same object.
    ItemChange change(account);
    if (!receipt.empty()) {
        const auto transaction = SandboxTransaction(receipt, configId);
        if (!transaction) return Refuse(400, kBadReceipt, "STRING_IAP_RECEIPT_INVALID");
        json::array& granted = ArrayAt(shopState, "grantedTransactions");
        if (Contains(granted, *transaction)) {
            return Refuse(400, kAlreadyGranted, "STRING_IAP_ALREADY_GRANTED");
        }
        // Nothing after this point refuses the request, so a recorded transaction is one whose
        // rewards are granted. Sending the same receipt again ends at the check above.
        granted.push_back(json::string(*transaction));
    } else {
        // A bundle that carries a store product id on either platform needs a receipt. Without
        // one, only free bundles and those priced in items can pass.
        if (storeProduct) return Refuse(400, kStoreOnly, "STRING_IAP_RECEIPT_INVALID");
        // A granted bundle may be taken as often as its limit allows in the period.
        const std::int64_t limit = IntOf(*bundle, "timesPurchase");
        const json::object& bought = ObjectAt(ObjectAt(account.save, "iapData"), "totalBuyTimes");
        // Each purchase left one entry in its shop's list, so counting the id gives the times
        // bought. With a limit of 2 and two entries the third try is refused; a limit of 0 means
        // no limit.
        std::int64_t times = 0;
        if (const auto* list = bought.if_contains(TextOf(*bundle, "shop"));
            list && list->is_array()) {
            for (const json::value& entry : list->as_array())
                times += entry.is_string() && entry.as_string() == configId ? 1 : 0;
        }
        if (limit > 0 && times >= limit) return Refuse(400, kSoldOut, "STRING_SOLD_OUT");
        // A progress gift waits for its milestone.
        if (TextOf(*bundle, "shop").rfind("Player", 0) == 0 && price == "Free" &&
            !ProgressPackageReached(account, context.server, *bundle))
            return RefuseNotReached("STRING_PROGRESS_NOT_REACHED");
        // Payment is the last check of this branch, so a request refused for any other reason has
        // taken nothing from the player.
        if (price != "Free" && !change.Pay(ParseItems(price))) return RefuseNotEnough();
    }
    json::object& save = account.save;
    json::object& iap = ObjectAt(save, "iapData");
    const std::string shop = TextOf(*bundle, "shop");
    ItemList rewards = ParseItems(TextOf(*bundle, "item"));
    const std::string_view listName = BoughtListOf(shop);
    // This has to be tested before the purchase is added to the list below; afterwards the list
    // would contain the id and the bonus would never be given.
    if (TextOf(*bundle, "conditionBonus") == "FirstTimeDouble" &&
        (listName == "listBundleDailyDeal" || listName == "listBundleHiddenGem") &&
        !Contains(ArrayAt(iap, listName), configId)) {
        for (const auto& bonus : ParseItems(TextOf(*bundle, "bonusReward")))
            rewards.push_back(bonus);
    }
    if (!listName.empty()) ArrayAt(iap, listName).push_back(json::string(configId));
    // The limit check above and the ship screen count from this list. It holds one entry per
    // purchase, repeats included, and emptying it for a new day, week or month makes the bundle
    // available again.
    ArrayAt(ObjectAt(iap, "totalBuyTimes"), shop).push_back(json::string(configId));
    for (json::value& offer : ArrayAt(iap, "listTriggerOffer")) {
        if (offer.is_object() && TextOf(offer.as_object(), "id") == configId) {
            // The count is kept twice: on the live offer, where the ship screen reads it, and in a
            // history keyed by offer id.
            offer.as_object()["timePurchased"] = IntOf(offer.as_object(), "timePurchased") + 1;
            auto& history = ObjectAt(iap, "historyBuyTriggerOffer");
            history[configId] = IntOf(history, configId) + 1;
        }
    }
    json::object& progress = ObjectAt(save, "progress");
    if (!receipt.empty()) {
        iap["hasBoughtRealMoney"] = true;
        // Rounding comes before the cast because a price in binary floating point can land just
        // under a whole number: 19.99 times 100 is slightly less than 1999, and cutting it off
        // would lose a point. "$4.99" brings 499.
        const double points = std::round(DollarPrice(price) * kVipPointsPerDollar);
        rewards.emplace_back(std::string(kVipPoints), points);
        progress["paymentPoint"] =
            IntOf(progress, "paymentPoint") + static_cast<std::int64_t>(points);
    }
    // A choice slot of an offer brings the option the player chose for it.
    for (const json::value& offer : ArrayAt(iap, "listTriggerOffer")) {
        if (!offer.is_object() || TextOf(offer.as_object(), "id") != configId) continue;
        const auto* chosen = offer.as_object().if_contains("selectedItems");
        ItemList kept;
        for (const auto& [id, amount] : rewards) {
            if (id.rfind("SELECT", 0) != 0) {
                kept.emplace_back(id, amount);
                continue;
            }
            // The choice is stored under the slot's id and amount, so a slot SELECT1 with amount 3
            // is looked up as "SELECT1-3". The value is a position in the option list, counted
            // from 0. A slot with no choice, or one out of range, adds nothing to the rewards.
            const std::string key = id + "-" + std::to_string(static_cast<std::int64_t>(amount));
            const std::int64_t pick =
                chosen && chosen->is_object() ? IntOf(chosen->as_object(), key, -1) : -1;
            const json::object* row = ConfigRow(context.server, "SelectableItemConfig", "id", id);
            const ItemList options = row ? ParseItems(TextOf(*row, "selectableItem")) : ItemList{};
            if (pick >= 0 && pick < static_cast<std::int64_t>(options.size()))
                kept.push_back(options[static_cast<std::size_t>(pick)]);
        }
        // The slots are replaced before anything is granted, so no SELECT id of such an offer
        // reaches the player's items.
        rewards = std::move(kept);
        break;
    }
    json::array heroes;
    if (special) {
        ItemList items;
        for (const auto& [id, amount] : rewards) {
            // Only a special offer turns hero ids into roster entries. They are taken out of the
            // rewards so that the grant below does not also add them as items.
            if (ConfigRow(context.server, "FollowerCharacter", "followerId", id)) {
                GrantOfferHero(context, account, id, heroes);
            } else {
                items.emplace_back(id, amount);
            }
        }
        rewards = std::move(items);
    }
    // This must come before the grant: the piggy bank's gems and a card's bonus are added to the
    // rewards here, and a card's items already paid today are removed.
    BundleEffects(context, account, *bundle, rewards);
    if (shop == "PlayerHeroProgress") MarkHeroProgressFlag(context.server, account);
    change.Grant(rewards);
    GrantPassProduct(context, configId);
    if (shop == "MazeBattlePassPremium") UnlockMazePassPremium(context.server, account);
    if (shop == "FortuneWheelPremium") UnlockFortuneWheelPremium(context.server, account);
    // The level is worked out from the item balance, so this has to follow the grant that adds the
    // points and come before the reply reads the level.
    FollowVipPoints(context, account);
    json::object& inventory = ObjectAt(save, "inventory");
    json::object members;
    members["heroShopId"] = body.contains("heroShopId") ? body.at("heroShopId") : nullptr;
    members["reward"] = ItemsJson(rewards);
    // The new amounts of what was paid and what was granted.
    json::object updated;
    if (receipt.empty() && price != "Free") {
        for (const auto& [id, amount] : ParseItems(price)) updated[id] = ItemAmount(account, id);
    }
    // These are balances after payment and grant, not differences. An id that was both paid and
    // granted is simply written again with the same final amount.
    for (const auto& [id, amount] : rewards) updated[id] = ItemAmount(account, id);
    members["updatedItems"] = std::move(updated);
    members["iapDataResponseDto"] = iap;
    members["maxSlotChar"] = IntOf(inventory, "maxSlotChar");
    members["currentLevelVip"] = IntOf(progress, "currentLevelVip");
    members["bountyData"] = ObjectAt(save, "bounty");
    members["freeArenaTicket"] = 0;
    members["paymentType"] = IntOf(progress, "paymentType");
    members["paymentPoint"] = IntOf(progress, "paymentPoint");
    members["battlePass"] = save.contains("battlePass") ? save.at("battlePass") : nullptr;
    members["flashSale"] = ObjectAt(save, "flashSale");
    members["monthlyVip"] = ArrayAt(progress, "monthlyVip");
    if (!heroes.empty()) members["rewardHeroes"] = std::move(heroes);
    change.WriteTo(members);
    return Ok(context, std::move(members));
}

HttpResponse AddOffers(Context& context) {
    Account& account = context.Player();
    json::object& iap = ObjectAt(account.save, "iapData");
    json::array& offers = ArrayAt(iap, "listTriggerOffer");
    const auto* requested = context.Body().if_contains("triggerOffers");
    if (requested != nullptr && requested->is_array()) {
        for (const json::value& entry : requested->as_array()) {
            if (!entry.is_object()) continue;
            const std::string id = TextOf(entry.as_object(), "id");
            const json::object* offer = ConfigRow(context.server, "TriggerOfferConfig", "id", id);
            // An id without a configured offer refuses the request. Entries that are not objects
            // are skipped without an error.
            if (offer == nullptr) return Refuse(400, kUnknownOffer, "STRING_OFFER_NOT_FOUND");
            bool held = false;
            for (const json::value& live : offers) {
                held = held || (live.is_object() && TextOf(live.as_object(), "id") == id);
            }
            // An offer already in the list keeps its end time, purchase count and choices;
            // triggering it again does not restart its clock.
            if (held) continue;
            const double hours = NumberOf(*offer, "duration");
            const auto* selected = entry.as_object().if_contains("selectedItem");
            // The duration is in hours and may be a fraction: 1.5 becomes 5,400,000 milliseconds
            // from now. An offer without a duration gets the end time 0. The choices stored here
            // are the ones Confirm later uses to fill the offer's slots.
            offers.push_back(json::object{
                {"id", id},
                {"timePurchased", 0},
                {"limitPurchased", IntOf(*offer, "limitTimeTrigger")},
                {"endTime", hours > 0 ? context.Now() + static_cast<std::int64_t>(hours * kHourMs)
                                      : std::int64_t{0}},
                {"selectedItems",
                 selected != nullptr && selected->is_object() ? *selected : json::object()},
                {"localizeKey", ""},
                {"bundleType", 0}});
        }
    }
    return Ok(context, {{"listTriggerOffer", offers}});
}

HttpResponse SelectOfferItems(Context& context) {
    Account& account = context.Player();
    json::array& offers = ArrayAt(ObjectAt(account.save, "iapData"), "listTriggerOffer");
    const std::string id = TextOf(context.Body(), "id");
    for (json::value& live : offers) {
        if (!live.is_object() || TextOf(live.as_object(), "id") != id) continue;
        const auto* selected = context.Body().if_contains("selectedItem");
        // The new choices replace the old ones as a whole instead of being merged, so the client
        // has to send every slot each time. A missing or malformed member clears them.
        live.as_object()["selectedItems"] =
            selected != nullptr && selected->is_object() ? *selected : json::object();
        return Ok(context, {{"listTriggerOffer", offers}});
    }
    return Refuse(400, kUnknownOffer, "STRING_OFFER_NOT_FOUND");
}

}  // namespace

// Call this after any grant that may include VIP points, as Confirm and the first-purchase gift
// do. It sets the level from the current balance, and the old level is read first so that only the
// levels gained are pushed.
void FollowVipPoints(Context& context, Account& account) {
    json::object& progress = ObjectAt(account.save, "progress");
    const std::int64_t oldVip = IntOf(progress, "currentLevelVip");
    progress["currentLevelVip"] = VipLevelOf(context.server, ItemAmount(account, kVipPoints));
    PushVipLevels(context, account, oldVip, IntOf(progress, "currentLevelVip"));
}

void RegisterShopRoutes(Router& router) {
    router.Post(GameRoute("/iap/log-pending"), Access::Session, [](Context& context) {
        const std::string configId = TextOf(context.Body(), "configId");
        // Only configured bundles can be logged as pending; a player's special offer is not looked
        // up here. The call raises a counter for the bundle and grants nothing, which is left to
        // the confirm route.
        if (FindBundle(context.server, configId) == nullptr) {
            return Refuse(400, kUnknownBundle, "STRING_BUNDLE_NOT_FOUND");
        }
        json::object& pending = ObjectAt(context.Player().Feature("shop"), "pending");
        pending[configId] = IntOf(pending, configId) + 1;
        return Ok(context);
    });
    router.Post(GameRoute("/iap/confirm"), Access::Session, Confirm);
    router.OnNewDay(PayMonthlyCards);
    router.OnSignIn(DateSampleCardTerms);
    router.Post(GameRoute("/trigger-offer"), Access::Session, AddOffers);
    router.Post(GameRoute("/trigger-offer/update-selected-item"), Access::Session,
                SelectOfferItems);
}

}  // namespace Velkar::Sandbox
