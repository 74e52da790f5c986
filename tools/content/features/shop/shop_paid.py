"""The shop's paid features: the piggy bank, the first-purchase gift, VIP quests and VIP
bundles, the monthly VIP cards, the hero journey and the gold pack, and each save's state of
them."""
import make_content as mc

PIGGY = "piggy_bank"
# VIP quests: one or two per level, claimed on the shop's VIP tab.
# One quest per VIP level: reaching the level. The quest row shows only its rewards, so a second
# row of the same kind at a level would be the same quest twice.
VIP_QUESTS = [(100 + v * 10, v, (("CUR2", 80 * v), ("CUR8", 1 + v // 3)))
              for v in range(1, mc.MAX_VIP + 1)]
# The server's code for a VIP quest claimed above the level it has recorded.
VIP_NOT_REACHED = 4123
# Two VIP bundles per level from level 1: a cheap one and a bigger one. Like every pack bought
# with money they hold Heart Gems, the gems their texts name.
VIP_BUNDLES = [(f"vip_bundle_{v}_{k}", v, price, (("HG", gems), ("CUR12", scrolls)))
               for v in range(1, mc.MAX_VIP + 1)
               for k, (price, gems, scrolls) in enumerate((("$1.99", 200 + 50 * v, 1),
                                                           ("$9.99", 1100 + 200 * v, 3 + v // 3)))]
CARDS = [("monthly_card_normal", "Normal", "$4.99", (("HG", 300), ("CUR11", 500))),
         ("monthly_card_premium", "Premium", "$14.99", (("HG", 980), ("CUR11", 1500)))]
# Monthly-card bundles: a bonus at once, then their items every day for thirty days.
CARD_BUNDLES = [("card_adventurer", "$2.99", "HG-300", (("HG", 60), ("CUR1", 20_000))),
                ("card_hero", "$9.99", "HG-980", (("HG", 150), ("CUR8", 1), ("CUR1", 50_000)))]
# Subscriptions, by the week and by the month; the first lists the benefits they share.
SUBSCRIPTIONS = [("subscription_week", "$1.99", "period-week", 20, (("HG", 100),)),
                 ("subscription_month", "$5.99", "period-month", 35, (("HG", 400),))]
SUBSCRIPTION_BENEFITS = "bounty-3;afkReward-0.25"
JOURNEY = [("J1", "ClearArea", 2, (("CUR2", 200),)), ("J2", "ClearArea", 4, (("CUR8", 3),)),
           ("J3", "ClearTower", 10, (("CUR2", 400),)), ("J4", "ClearArea", 8, (("CUR12", 3),)),
           ("J5", "ClearTower", 20, (("CUR8", 6),)), ("J6", "ClearArea", 12, (("CUR2", 1200),)),
           ("J7", "ClearArea", 16, (("CUR13", 2),))]


# Hero progress offers: a free and a paid package per star milestone. The veteran's heroes stand
# at 14 stars: each hero's last milestone waits, and Garruk's first gift was taken.
HERO_PROGRESS = {"LH11": (6, 9, 12, 15), "LB05": (5, 8, 11, 15)}
VETERAN_HERO_GIFTS_TAKEN = ("hp_lb05_5_free",)
AREA_PROGRESS = (2, 4, 6, 8, 12, 16)
TOWER_PROGRESS = (5, 10, 15, 20, 30)
STEP_UP = [("stepup_1", "step-1", "Free", (("CUR2", 100), ("CUR8", 1))),
           ("stepup_2", "step-2", "$0.99", (("CUR2", 300), ("CUR8", 3))),
           ("stepup_3", "step-3", "$4.99", (("CUR2", 900), ("CUR8", 8))),
           ("stepup_4", "step-4", "$9.99", (("CUR2", 2000), ("CUR8", 15))),
           ("stepup_all", "all-0", "$14.99", (("CUR2", 4000), ("CUR8", 30)))]


def progress_rows(doc):
    hero_rows = []
    for hero, stars in HERO_PROGRESS.items():
        for star in stars:
            for kind, price in (("free", "Free"), ("paid", f"${1.99 + star:.2f}")):
                hero_rows.append(bundle(f"hp_{hero.lower()}_{star}_{kind}", price,
                                        (("CUR2", 60 * star if kind == "free" else 300 * star),
                                         (f"HS_{hero}", 5 if kind == "free" else 20)),
                                        "PlayerHeroProgress", f"star-{star}-{hero}"))
    doc["IAPPlayerHeroProgressConfig"] = hero_rows
    doc["HeroProgressConfig"] = [mc.row(followerId=h, customBanner="", customCharacter="",
                                        customToggle="", customFrame="", customClaimed="",
                                        characterPosition={"x": 0.5, "y": 0.4, "z": 0})
                                 for h in HERO_PROGRESS]
    rows = []
    for area in AREA_PROGRESS:
        for kind, price in (("free", "Free"), ("paid", "$2.99")):
            rows.append(bundle(f"ap_{area}_{kind}", price,
                               (("CUR1", 20000 * area), ("CUR2", 40 * area if kind == "paid" else 10 * area)),
                               "PlayerAreaProgress", f"area-{area}"))
    for floor in TOWER_PROGRESS:
        for kind, price in (("free", "Free"), ("paid", "$2.99")):
            rows.append(bundle(f"tp_{floor}_{kind}", price,
                               (("CUR6", 100 * floor), ("CUR8", floor // 5 if kind == "paid" else 1)),
                               "PlayerTowerProgress", f"floor-{floor}"))
    for bid, condition, price, reward in STEP_UP:
        rows.append(bundle(bid, price, reward, "PlayerStepUpProgress", condition))
    doc["IAPPlayerProgressConfig"] = rows


def bundle(bid, price, reward, shop, condition="", limit=1):
    store = price.startswith("$")
    return mc.row(id=bid, bundleId=f"drumvale.{bid}" if store else "", price=price,
                  priceInGame="", item=mc.items(*reward), timesPurchase=limit,
                  conditionBonus="None", bonusReward="", shop=shop, saleOffTag=0,
                  bundleId_iOS=f"drumvale.ios.{bid}" if store else "", paymentType="Low",
                  conditionUnlock=condition, endTimeNumber=0, bundleNameColor="", overrideIcon="")


def config(doc):
    doc["PiggyBankConfig"] = [mc.row(id=PIGGY, maxReward=2000, minReward=600, maxAmount=2000,
                                     enoughAmount=600, appearCondition="", maxAppear=1)]
    doc["IAPConfig"].append(bundle(PIGGY, "$4.99", (), "PiggyBank"))
    doc["FirstPurchaseConst"] = [mc.row(reward=mc.items(("HS_LB06", 30), ("CUR2", 500),
                                                        ("CUR8", 5), ("CUR1", 200000),
                                                        ("CUR11", 100)))]
    doc["VipQuestConfig"] = [mc.row(id=i, type="ReachVip", requireNumber=v, reward="",
                                    rewards=mc.items(*r)) for i, v, r in VIP_QUESTS]
    # A VIP reward the server finds out of reach is told in words, and the VIP tab stays open.
    errors = doc.setdefault("ErrorCodeConfig", [])
    if VIP_NOT_REACHED not in {r["errorCode"] for r in errors}:
        errors.append({"errorCode": VIP_NOT_REACHED, "localizationKey": "STRING_REACH_THE_VIP_LEVEL",
                       "titleKey": "STRING_NOTICE", "dontNeedCloseScene": "true"})
    for bid, level, price, reward in VIP_BUNDLES:
        doc["IAPConfig"].append(bundle(bid, price, reward, "PlayerVipProgress", f"vip-{level}"))
    for bid, kind, price, reward in CARDS:
        doc["IAPConfig"].append(bundle(bid, price, reward, "MonthlyVip", kind, limit=100000))
    for table, kind in (("MonthlyVipNormalRewardConfig", 1), ("MonthlyVipPremiumRewardConfig", 3)):
        doc[table] = [mc.row(level=v, rewards=mc.items(("HG", kind * (40 + 10 * v)),
                                                       ("CUR1", kind * 10000 * (1 + v))))
                      for v in range(1, mc.MAX_VIP + 1)]
    for bid, price, bonus, reward in CARD_BUNDLES:
        row = bundle(bid, price, reward, "MonthlyCard", limit=100000)
        row["bonusReward"] = bonus
        doc["IAPConfig"].append(row)
    for k, (bid, price, period, sale, reward) in enumerate(SUBSCRIPTIONS):
        row = bundle(bid, price, reward, "Subscription", period, limit=100000)
        row["conditionBonus"] = "DaysFree"
        row["saleOffTag"] = mc.text(sale)
        row["bonusReward"] = SUBSCRIPTION_BENEFITS if k == 0 else ""
        doc["IAPConfig"].append(row)
    doc["JourneyConfig"] = [mc.row(journeyId=j, questType=q, require=str(n), reward=mc.items(*r))
                            for j, q, n, r in JOURNEY]
    doc["IAPConfig"].append(bundle("hero_journey_pass", "$9.99", (("HG", 300),), "HeroJourney"))
    doc["IAPConfig"].append(bundle("SGP_1", "$9.99", (("CUR1", 100000),), "GoldenPack"))
    progress_rows(doc)
    doc["IAPConfig"].append(bundle("custom_pack", "$4.99", (("HG", 300), ("SELECT_GEAR", 1),
                                                            ("SELECT_SCROLL", 1)),
                                   "CustomizeGiftPack", limit=2))


def texts(put):
    put(f"IAP_BUNDLE_NAME_{PIGGY}", "Piggy Bank")
    for bid, level, _, _ in VIP_BUNDLES:
        size = "Chest" if bid.endswith("1") else "Pouch"
        put(f"IAP_BUNDLE_NAME_{bid}", f"VIP {level} {size}")
        put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}",
            f"A {size.lower()} of Heart Gems and summon scrolls kept for VIP {level} players.")
    for bid, kind, _, _ in CARDS:
        # Named as the tab and the buy dialog name them, apart from the other tab's cards.
        put(f"IAP_BUNDLE_NAME_{bid}",
            "Monthly VIP Card" if kind == "Normal" else f"{kind} Monthly VIP Card")
        put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}",
            f"Gems at once and a {kind.lower()} gift every day for thirty days.")
    put("TOOLTIP_DESC_CUR11", "Earned with every purchase; they raise your VIP level and its privileges.")
    put("IAP_BUNDLE_NAME_card_adventurer", "Adventurer's Card")
    put("IAP_BUNDLE_NAME_card_hero", "Hero's Card")
    put("IAP_BUNDLE_NAME_subscription_week", "Weekly Subscription")
    put("IAP_BUNDLE_NAME_subscription_month", "Monthly Subscription")
    put("IAP_BUNDLE_NAME_hero_journey_pass", "Hero Journey Pass")
    put("IAP_BUNDLE_NAME_SGP_1", "Gold Pack")
    put("IAP_BUNDLE_NAME_custom_pack", "Custom Pack")
    put("STRING_CONTENT_DESCRIPTION_CUSTOM_PACK",
        "Gems, and the gear and summon scroll you choose for yourself.")
    put("STRING_CONTENT_DESCRIPTION_SGP_1", "A sack of gold for your heroes' levels.")
    put("STRING_TRIGGER_TITLE_custom_pack", "Custom Pack")
    put("STRING_TRIGGER_CONGRA_custom_pack", "Build the pack your heroes need.")
    put("STRING_TRIGGER_REWARD_custom_pack", "Inside, and two picks of yours")
    put("STRING_TAG_custom_pack", "Limited")
    put("STRING_CONTENT_DESCRIPTION_STEPUP_ALL",
        "Every step of the chest at once: all their ore and hero essence for one price.")
    for bid, _, _, _ in STEP_UP:
        put(f"IAP_BUNDLE_NAME_{bid}", "Step-up Chest" if bid != "stepup_all" else "Grand Step-up Chest")
    for step, (bid, _, _, _) in enumerate(STEP_UP[:-1], start=1):
        put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}",
            f"Step {step} of the chest: ore and hero essence, and the way to the next step.")
    progress_texts(put)


def progress_texts(put):
    """Names and descriptions of the progress offers, free and paid: the purchase and the
    bundle's details name them."""
    names = {hid: name for people in mc.HEROES.values() for hid, name, _, _ in people}
    for hero, stars in HERO_PROGRESS.items():
        name = names[hero]
        for star in stars:
            for kind, title, what in (("free", "Gift", "a few"), ("paid", "Pack", "a stack of")):
                bid = f"hp_{hero.lower()}_{star}_{kind}"
                put(f"IAP_BUNDLE_NAME_{bid}", f"{name}'s {star}-Star {title}")
                put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}",
                    f"Ore and {what} {name}'s shards, to raise {name} to {star} stars.")
    for area in AREA_PROGRESS:
        for kind, title in (("free", "Gift"), ("paid", "Pack")):
            bid = f"ap_{area}_{kind}"
            put(f"IAP_BUNDLE_NAME_{bid}", f"{mc.AREAS[area - 1]} {title}")
            put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}",
                f"Gold and ore for clearing {mc.AREAS[area - 1]}, area {area} of the campaign.")
    for floor in TOWER_PROGRESS:
        for kind, title in (("free", "Gift"), ("paid", "Pack")):
            bid = f"tp_{floor}_{kind}"
            put(f"IAP_BUNDLE_NAME_{bid}", f"Tower Floor {floor} {title}")
            put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}",
                f"Power essence and hero essence for reaching floor {floor} of the tower.")


def save(doc, veteran):
    iap = doc.setdefault("iapData", {})
    # The veteran is offered the custom pack, its slots still open.
    if veteran:
        iap.setdefault("listTriggerOffer", []).append(
            {"id": "custom_pack", "timePurchased": 0, "limitPurchased": 2, "endTime": 0,
             "selectedItems": {}, "localizeKey": "", "bundleType": "SelectableBundle"})
    iap["piggyBankPurchased"] = False
    iap["timeResetPiggyBank"] = 0
    if veteran:
        bought = iap.setdefault("totalBuyTimes", {})
        bought.setdefault("PlayerHeroProgress", []).extend(VETERAN_HERO_GIFTS_TAKEN)
    iap["heroJourneyData"] = {"journeys": {j: {"journeyId": j, "isClaimed": veteran and j == "J1"}
                                           for j, _, _, _ in JOURNEY},
                              "isPremium": bool(veteran)}
    # The VIP quests reach the client as quests of the group "Vip"; the veteran claimed level 1.
    quests = doc.setdefault("allQuest", {"quests": []})["quests"]
    level = 6 if veteran else 0
    for quest_id, vip, _ in VIP_QUESTS:
        quests.append({"id": str(quest_id), "type": "ReachVip", "group": "Vip",
                       "progress": level, "requiredNumber": vip, "requires": [],
                       "isClaimed": bool(veteran) and vip == 1})
    progress = doc.setdefault("progress", {})
    progress["claimFirstPurchaseNumber"] = 0
    # The veteran holds a normal card with today's claim open.
    progress["monthlyVip"] = [{"type": "Normal", "timeStartMonthlyVip": 0,
                               "timeEndMonthlyVip": 0, "remainingTimesClaimMonthlyVip": 1,
                               "timesClaimMonthlyVip": 12}] if veteran else []
