"""The fortune wheel event: the wheel's slices, the milestones of fortune points with a free and
a premium row, the event quests, the coin packs and the premium pass of the shop, the two event
currencies, and the veteran's running event with coins to spin."""
import make_content as mc

COIN = "CUR_FORTUNE_COIN"
POINT = "CUR_FORTUNE_POINT"
# Eight slices, in wheel order, clockwise from the pointer.
SLICES = [("CUR1", 50000), ("HG", 50), ("CUR8", 1), ("CUR6", 500), ("CUR1", 120000),
          ("CUR12", 1), ("CUR5", 40000), ("HG", 200)]
# Points needed, free row, premium row; the last two shine.
MILESTONES = [(50, (("CUR1", 50000),), (("HG", 100),)),
              (120, (("CUR6", 500),), (("CUR8", 1), ("HG", 100))),
              (200, (("CUR12", 1),), (("CUR12", 2),)),
              (320, (("CUR8", 1),), (("CUR8", 2), ("CUR6", 1000))),
              (480, (("HG", 150),), (("HG", 300),)),
              (700, (("CUR12", 2),), (("CUR12", 3), ("CUR8", 2)))]
QUESTS = [(1, "DrawAtFortuneWheel", 5, (("CUR1", 30000),)),
          (2, "DrawAtFortuneWheel", 20, ((COIN, 3),)),
          (3, "CollectPointFortuneWheelMilestone", 100, (("HG", 50),)),
          (4, "CollectPointFortuneWheelMilestone", 400, ((COIN, 5), ("CUR8", 1)))]
# Coin packs may be bought without limit.
UNLIMITED = 100000
COIN_PACKS = [("FW_COIN_S", "$0.99", 5), ("FW_COIN_M", "$4.99", 30), ("FW_COIN_L", "$19.99", 130)]


def bundle(bid, price, items, shop):
    return mc.row(id=bid, bundleId=f"drumvale.{bid}", price=price, priceInGame="",
                  item=mc.items(*items),
                  timesPurchase=1 if shop == "FortuneWheelPremium" else UNLIMITED,
                  conditionBonus="None", bonusReward="", shop=shop, saleOffTag=0,
                  bundleId_iOS=f"drumvale.ios.{bid}", paymentType="Low", conditionUnlock="",
                  endTimeNumber=0, bundleNameColor="", overrideIcon="")


def config(doc):
    doc["LuckySpinRewardConfig"] = [mc.row(id=i + 1, rewards=mc.items(r))
                                    for i, r in enumerate(SLICES)]
    doc["LuckySpinMilestoneConfig"] = [
        mc.row(id=i + 1, milestone=m, freeRewards=mc.items(*f), premiumRewards=mc.items(*p),
               showEffect=i >= 4, showEffectPremium=i >= 3)
        for i, (m, f, p) in enumerate(MILESTONES)]
    doc["LuckySpinConstantConfig"] = [mc.row(stage=2001, priceEachTurn=mc.items((COIN, 1)),
                                             premiumPlusBonus=5, premiumMultiplicationBonus=2,
                                             resetRewardReceivedCost=mc.items(("HG", 100)))]
    doc["LuckySpinQuestConfig"] = [mc.row(id=i, type=t, requireNumber=n, rewards=mc.items(*r))
                                   for i, t, n, r in QUESTS]
    for bid, price, coins in COIN_PACKS:
        doc["IAPConfig"].append(bundle(bid, price, ((COIN, coins),), "FortuneWheel"))
    doc["IAPConfig"].append(bundle("FW_PREMIUM", "$9.99", (("HG", 500), (COIN, 10)),
                                   "FortuneWheelPremium"))
    known = {r["itemId"] for r in doc["ItemConfig"]}
    for item, rarity in ((COIN, "Purple"), (POINT, "Yellow")):
        if item not in known:
            doc["ItemConfig"].append(mc.row(itemId=item, typeItem="Currency", rarity=rarity,
                                            ignoreInInventory=False, overrideIcon="",
                                            privePerItem="", activeBuy=False, tier="",
                                            race="Unknown", animationPosition=""))


def texts(put):
    for item, name, desc in (
            (COIN, "Fortune Coin", "Spins the fortune wheel once."),
            (POINT, "Fortune Points", "Won with every spin. Reach milestones for rewards.")):
        put(f"ITEM_{item}", name)
        put(f"TOOLTIP_NAME_{item}", name)
        put(f"TOOLTIP_DESC_{item}", desc)
    for bid, _, coins in COIN_PACKS:
        put(f"TOOLTIP_NAME_{bid}", f"{coins} Fortune Coins")
        put(f"IAP_BUNDLE_NAME_{bid}", f"{coins} Fortune Coins")
        put(f"STRING_CONTENT_DESCRIPTION_{bid}",
            f"{coins} fortune coins: each spins the fortune wheel once.")
    put("TOOLTIP_NAME_FW_PREMIUM", "Fortune Pass")
    put("IAP_BUNDLE_NAME_FW_PREMIUM", "Fortune Pass")
    put("STRING_CONTENT_DESCRIPTION_FW_PREMIUM",
        "Opens the premium row of every fortune milestone while the wheel turns.")


def save(doc, veteran):
    if not veteran:
        return
    doc["events"]["eventList"].append({"eventId": "LuckySpin", "eventType": "SpecialEvent",
                                       "endTime": 1, "dailyRewards": []})
    doc["inventory"]["items"] += [{"itemId": COIN, "number": 12}, {"itemId": POINT, "number": 140}]
