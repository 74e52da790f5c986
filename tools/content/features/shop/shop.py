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
    ("bundle_scrolls", False, "HG-270", (("CUR12", 10),), "DailyDeal", "Scroll Bundle"),
    ("offer_welcome", True, "$1.99", (("HG", 600), ("CUR12", 5)), "TriggerOffer",
     "Welcome Offer"),
    ("gems_pack_s", True, "$0.99", (("HG", 60),), "HiddenGem", "Sack of Heart Gems"),
    ("gems_pack_m", True, "$4.99", (("HG", 330),), "HiddenGem", "Crate of Heart Gems"),
    ("gems_pack_l", True, "$19.99", (("HG", 1400),), "HiddenGem", "Vault of Heart Gems"),
    ("offer_choice", True, "$2.99", (("HG", 300), ("SELECT_GEAR", 1), ("SELECT_SCROLL", 1),
                                      ("CUR6", 500)), "TriggerOffer", "Pick Your Power"),
    ("flash_power_s", True, "$0.99", (("CUR6", 800), ("CUR1", 30000)), "BoosterBundle",
     "Power Boost"),
    ("flash_power_m", True, "$2.99", (("CUR6", 2500), ("SELECT_GEAR", 1), ("CUR1", 90000)),
     "BoosterBundle", "Power Surge"),
    ("flash_power_l", True, "$9.99", (("CUR6", 9000), ("SELECT_GEAR", 1), ("SELECT_SCROLL", 1),
                                      ("HG", 500)), "BoosterBundle", "Power Storm"),
    ("weekly_free", False, "Free", (("CUR1", 50000), ("CUR6", 200)), "WeeklyDeal",
     "Weekly Crate"),
    ("weekly_essence", False, "HG-300", (("CUR8", 3), ("CUR6", 1000)), "WeeklyDeal",
     "Essence Bundle"),
    # The adventure tab's offers, each with its own end.
    ("adventure_explorer", True, "$2.99", (("CUR1", 60000), ("CUR12", 3)), "Adventure",
     "Explorer's Pack"),
    ("adventure_veteran", True, "$7.99", (("HG", 800), ("CUR8", 2), ("CUR6", 1500)), "Adventure",
     "Veteran's Chest"),
]
# How often each bundle may be bought in its period; store gem packs have no limit.
LIMITS = {"BoosterBundle": 1, "DailyDeal": 1, "WeeklyDeal": 3, "HiddenGem": 100000, "ShinyOre": 100000,
          "TriggerOffer": 1, "Adventure": 2}
# Discounts of bundles that their tab does not set.
SALES = {"adventure_explorer": 30, "bundle_scrolls": 20}
# A few bundles may be bought more often than their tab's others.
TIMES = {"weekly_free": 1, "bundle_scrolls": 2}
# The first purchase doubles what a bundle brings, as its tag says.
BONUS = {"bundle_scrolls": (("CUR12", 10),), "gems_pack_s": (("HG", 60),),
         "gems_pack_m": (("HG", 330),), "gems_pack_l": (("HG", 1400),)}


# The choice slots of offers: id, rarity, name, description.
CHOICE_SLOTS = [
    ("SELECT_GEAR", "Purple", "Upgrade of your choice",
     "Choose one before you buy: hero essence, power essence or totem points."),
    ("SELECT_SCROLL", "Purple", "Summons of your choice",
     "Choose one before you buy: summon scrolls or summon tickets."),
]


def config(doc):
    for bid, store, price, reward, shop, _ in BUNDLES:
        doc["IAPConfig"].append(mc.row(
            id=bid, bundleId=f"drumvale.{bid}" if store else "", price=price, priceInGame="",
            item=mc.items(*reward),
            timesPurchase=TIMES.get(bid, LIMITS.get(shop, 0)),
            conditionBonus="FirstTimeDouble" if bid in BONUS else "None",
            bonusReward=mc.items(*BONUS[bid]) if bid in BONUS else "", shop=shop,
            saleOffTag=SALES.get(bid, 60 if shop == "TriggerOffer" else 150 if shop == "BoosterBundle"
                                 else 0),
            bundleId_iOS=f"drumvale.ios.{bid}" if store else "",
            paymentType="Free" if shop == "TriggerOffer" else "Low", conditionUnlock="",
            endTimeNumber=0, bundleNameColor="", overrideIcon=""))
    # The welcome offer lasts two days from the first log-in; the choice offer has no end.
    doc["TriggerOfferConfig"] = [mc.row(id=o, trigger="firstLogin", maxAppear=1,
                                        appearTrigger="", duration=hours, limitTimeTrigger=1,
                                        preTriggerOffer="", packType="TimeBuyPack")
                                 for o, hours in (("offer_welcome", 48), ("offer_choice", 0))]
    # The flash-sale templates: the two booster sales with choices come from one.
    doc["flashSaleConfig"] = doc.get("flashSaleConfig", []) + [
        mc.row(id=bid, duration="3", maxAppear="1", templateID="booster", levelUnlock="1",
               levelDisable="", BundleType="BoosterBundle")
        for bid in ("flash_power_m", "flash_power_l")]
    # The options of the choice slots of an offer.
    doc["SelectableItemConfig"] = doc.get("SelectableItemConfig", []) + [
        mc.row(id="SELECT_GEAR", selectableItem=mc.items(("CUR8", 5), ("CUR6", 1500), ("CUR5", 30000))),
        mc.row(id="SELECT_SCROLL", selectableItem=mc.items(("CUR12", 3), ("CUR4", 5)))]
    # The choice slots show as items of their own in a bundle's content.
    known = {r["itemId"] for r in doc["ItemConfig"]}
    doc["ItemConfig"] += [mc.row(itemId=cid, typeItem="ChoiceReward", rarity=rarity,
                                 ignoreInInventory=True, overrideIcon="", privePerItem="",
                                 activeBuy=False, tier="", race="Unknown", animationPosition="")
                          for cid, rarity, _, _ in CHOICE_SLOTS if cid not in known]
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
    put("TOOLTIP_FLOAT_HG", "Heart Gems buy bundles, summons and store refreshes.")
    for cid, _, name, desc in CHOICE_SLOTS:
        put(f"TOOLTIP_NAME_{cid}", name)
        put(f"TOOLTIP_DESC_{cid}", desc)
    for o, title, congrats, reward in (
            ("offer_welcome", "Welcome, Hero!", "A gift to start your journey strong.",
             "Inside the welcome offer"),
            ("offer_choice", "Pick Your Power", "Choose what your heroes need most.",
             "Inside, and two picks of yours")):
        put(f"STRING_TRIGGER_TITLE_{o}", title)
        put(f"STRING_TRIGGER_CONGRA_{o}", congrats)
        put(f"STRING_TRIGGER_REWARD_{o}", reward)
        put(f"STRING_TAG_{o}", "Limited")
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
                      "listTriggerOffer": [
                          {"id": "offer_choice", "timePurchased": 0, "limitPurchased": 1,
                           "endTime": 0, "selectedItems": {}, "localizeKey": "",
                           "bundleType": "SelectableBundle"}] if veteran else [],
                      "historyBuyTriggerOffer": {},
                      "hasBoughtRealMoney": veteran,
                      # The veteran's monthly card runs; the sandbox dates its term.
                      "totalBuyTimes": {"MonthlyCard": ["card_hero"]} if veteran else {},
                      "userOfferData": {"normalOfferIds": ["bundle_daily_free", "bundle_scrolls"],
                                        "especialOffer": offer if veteran else None}}
    doc["inventory"]["items"].append({"itemId": "CUR11", "number": 3600 if veteran else 0})
    # The veteran keeps the older list of booster sales, whose picks the server remembers.
    if veteran:
        doc["flashSale"] = {"newBoosterOfferId": "", "newSelectableBoosterOfferId": "",
                            "boosterOffers": [
                                {"id": bid, "timePurchased": 0, "limitPurchased": 1,
                                 "endTime": 0, "selectedItems": {}, "localizeKey": "",
                                 "bundleType": "BoosterBundle"}
                                for bid in ("flash_power_s", "flash_power_m", "flash_power_l")],
                            "selectableBoosterOffers": []}
