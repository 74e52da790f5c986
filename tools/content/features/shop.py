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
]


def config(doc):
    for bid, store, price, reward, shop, _ in BUNDLES:
        doc["IAPConfig"].append(mc.row(
            id=bid, bundleId=f"drumvale.{bid}" if store else "", price=price, priceInGame="",
            item=mc.items(*reward), timesPurchase=1 if shop == "DailyDeal" else 0,
            conditionBonus="FirstTimeDouble" if shop == "HiddenGem" else "None",
            bonusReward=mc.items(("CUR12", 2)) if shop == "HiddenGem" else "", shop=shop,
            saleOffTag=60 if shop == "TriggerOffer" else 0,
            bundleId_iOS=f"drumvale.ios.{bid}" if store else "",
            paymentType="Free" if shop == "TriggerOffer" else "Low", conditionUnlock="",
            endTimeNumber=0, bundleNameColor="", overrideIcon=""))
    doc["TriggerOfferConfig"] = [mc.row(id="offer_welcome", trigger="firstLogin", maxAppear=1,
                                        appearTrigger="", duration=48, limitTimeTrigger=1,
                                        preTriggerOffer="", packType="TimeBuyPack")]
    doc["TriggerConditionConfig"] = [mc.row(id="firstLogin", condition="FirstLogin",
                                            conditionValue=1)]


def texts(put):
    for bid, _, _, _, _, name in BUNDLES:
        put(f"IAP_BUNDLE_NAME_{bid}", name)
    for name in ("gems_s", "gems_m", "gems_l", "newbie"):
        put(f"IAP_BUNDLE_NAME_bundle_{name}", {"gems_s": "Handful of Gems", "gems_m": "Pouch of Gems",
                                               "gems_l": "Chest of Gems",
                                               "newbie": "Newcomer Pack"}[name])


def save(doc, veteran):
    doc["iapData"] = {"listBundleDailyDeal": [], "listBundleHiddenGem": [],
                      "listTriggerOffer": [], "historyBuyTriggerOffer": {},
                      "hasBoughtRealMoney": veteran, "totalBuyTimes": {}}
    doc["inventory"]["items"].append({"itemId": "CUR11", "number": 3600 if veteran else 0})
