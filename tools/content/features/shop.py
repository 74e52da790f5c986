"""Shop bundles the store purchase service sells: gem packs bought at the stand-in store, a free
gift and an item-cost bundle granted by the server alone, a first-login trigger offer, and each
save's purchase record."""
import make_content as mc

BUNDLES = [  # id, store?, price, items, shop, name
    ("bundle_hg_s", True, "$0.99", (("HG", 100),), "ShinyOre", "Handful of Heart Gems"),
    ("bundle_hg_m", True, "$4.99", (("HG", 550),), "ShinyOre", "Pouch of Heart Gems"),
    ("bundle_hg_l", True, "$19.99", (("HG", 2400),), "ShinyOre", "Chest of Heart Gems"),
    ("bundle_daily_free", False, "Free", (("CUR1", 20000), ("CUR12", 1)), "DailyDeal",
     "Daily Gift"),
    ("bundle_scrolls", False, "HG-270", (("CUR12", 10),), "HiddenGem", "Scroll Bundle"),
    ("offer_welcome", True, "$1.99", (("HG", 600), ("CUR12", 5)), "TriggerOffer",
     "Welcome Offer"),
    ("gems_pack_s", True, "$0.99", (("HG", 60),), "HiddenGem", "Sack of Heart Gems"),
    ("gems_pack_m", True, "$4.99", (("HG", 330),), "HiddenGem", "Crate of Heart Gems"),
    ("gems_pack_l", True, "$19.99", (("HG", 1400),), "HiddenGem", "Vault of Heart Gems"),
    ("weekly_free", False, "Free", (("CUR1", 50000), ("CUR6", 200)), "WeeklyDeal",
     "Weekly Crate"),
    ("weekly_essence", False, "HG-300", (("CUR8", 3), ("CUR6", 1000)), "WeeklyDeal",
     "Essence Bundle"),
]
# How often each bundle may be bought in its period; store gem packs have no limit.
LIMITS = {"DailyDeal": 1, "WeeklyDeal": 3, "HiddenGem": 100000, "ShinyOre": 100000,
          "TriggerOffer": 1}
# The first purchase of a gem pack doubles its gems.
BONUS = {"bundle_scrolls": (("CUR12", 2),), "gems_pack_s": (("HG", 60),),
         "gems_pack_m": (("HG", 330),), "gems_pack_l": (("HG", 1400),)}


def config(doc):
    for bid, store, price, reward, shop, _ in BUNDLES:
        doc["IAPConfig"].append(mc.row(
            id=bid, bundleId=f"drumvale.{bid}" if store else "", price=price, priceInGame="",
            item=mc.items(*reward),
            timesPurchase=1 if bid == "weekly_free" else LIMITS.get(shop, 0),
            conditionBonus="FirstTimeDouble" if bid in BONUS else "None",
            bonusReward=mc.items(*BONUS[bid]) if bid in BONUS else "", shop=shop,
            saleOffTag=60 if shop == "TriggerOffer" else 0,
            bundleId_iOS=f"drumvale.ios.{bid}" if store else "",
            paymentType="Free" if shop == "TriggerOffer" else "Low", conditionUnlock="",
            endTimeNumber=0, bundleNameColor="", overrideIcon=""))
    doc["TriggerOfferConfig"] = [mc.row(id="offer_welcome", trigger="firstLogin", maxAppear=1,
                                        appearTrigger="", duration=48, limitTimeTrigger=1,
                                        preTriggerOffer="", packType="TimeBuyPack")]
    doc["TriggerConditionConfig"] = [mc.row(id="firstLogin", condition="FirstLogin",
                                            conditionValue=1)]
    # The plus buttons' shop badge and the home screen's offer button open with the shop.
    rows = doc.setdefault("UnlockConfig", [])
    known = {r["feature"] for r in rows}
    for feature in ("shopPlusButtonReddot", "triggerConfig"):
        if feature not in known:
            rows.append({"feature": feature, "require": 1003, "showPopup": False,
                         "ItemShowPopup": "", "loadResource": ""})


def texts(put):
    for bid, _, _, _, _, name in BUNDLES:
        put(f"IAP_BUNDLE_NAME_{bid}", name)
    for name in ("gems_s", "gems_m", "gems_l", "newbie"):
        put(f"IAP_BUNDLE_NAME_bundle_{name}", {"gems_s": "Handful of Gems", "gems_m": "Pouch of Gems",
                                               "gems_l": "Chest of Gems",
                                               "newbie": "Newcomer Pack"}[name])


def save(doc, veteran):
    offer = {"id": "offer_hero_lh11", "paymentType": "Low",
             "items": [{"itemId": "LH11", "number": 1}],
             "price": [{"itemId": "HG", "number": 980}], "priceInGame": [],
             "paymentPoint": 0, "timesPurchase": 1, "saleOffTag": 70}
    doc["iapData"] = {"listBundleDailyDeal": [], "listBundleHiddenGem": [],
                      "listTriggerOffer": [], "historyBuyTriggerOffer": {},
                      "hasBoughtRealMoney": veteran, "totalBuyTimes": {},
                      "userOfferData": {"normalOfferIds": ["bundle_daily_free"],
                                        "especialOffer": offer if veteran else None}}
    doc["inventory"]["items"].append({"itemId": "CUR11", "number": 3600 if veteran else 0})
