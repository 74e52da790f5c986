"""The challenge of wisdom: five pages of quests a day apart, the wisdom-point chests, the
honour-medal pass track and its premium pass, and the event in the veteran's list."""
import make_content as mc

# page, quest id, type, required, sample progress, rewards
QUESTS = [
    (1, 101, "BeVictoriousInTheCampaign", 3, 3, (("CWP", 30), ("HME", 120), ("CUR1", 8000))),
    (1, 102, "SummonHero", 10, 10, (("CWP", 40), ("HME", 150), ("CUR2", 60))),
    (1, 103, "LevelUpHero", 20, 12, (("CWP", 40), ("HME", 150), ("CUR5", 9000))),
    (2, 201, "AscendHero", 2, 2, (("CWP", 50), ("HME", 200), ("CUR6", 300))),
    (2, 202, "CompleteStage", 5, 1, (("CWP", 50), ("HME", 200), ("CUR1", 12000))),
    (3, 301, "SummonHero", 30, 4, (("CWP", 60), ("HME", 250), ("CUR2", 100))),
    (4, 401, "WinArenaBattle", 5, 0, (("CWP", 70), ("HME", 300), ("CUR7", 3))),
    (5, 501, "LevelUpEquipment", 20, 0, (("CWP", 80), ("HME", 350), ("CUR6", 600))),
]
SPECIALS = [(50, (("CUR1", 20000),)), (120, (("CUR2", 150),)), (250, (("CUR8", 2),)),
            (400, (("CUR8", 5), ("CUR2", 300)))]
# id, honour medals needed, free, premium
MILESTONES = [(i, 100 * i, (("CUR1", 5000 * i),), (("CUR2", 40 + 20 * i),)) for i in range(1, 11)]
ITEMS = [("HME", "Purple", "Honour Medal")]


def config(doc):
    doc["ChallengeWisdomQuestConfig"] = [
        mc.row(page=p, questId=q, questType=t, requireNumber=n, progress=g, rewards=mc.items(*r))
        for p, q, t, n, g, r in QUESTS]
    doc["ChallengeWisdomSpecialConfig"] = [mc.row(point=p, rewards=mc.items(*r))
                                           for p, r in SPECIALS]
    doc["ChallengeWisdomMilestoneConfig"] = [
        mc.row(id=i, milestone=m, freeRewards=mc.items(*f), premiumRewards=mc.items(*p))
        for i, m, f, p in MILESTONES]
    for item_id, rarity, _ in ITEMS:
        doc["ItemConfig"].append(mc.row(itemId=item_id, typeItem="Currency", rarity=rarity,
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))
    # The premium pass: bought at the store, it also gives its own items at once.
    doc["IAPConfig"].append(mc.row(
        id="CWP", bundleId="drumvale.CWP", price="$9.99", priceInGame="",
        item=mc.items(("HME", 300), ("CUR2", 500)), timesPurchase=1, conditionBonus="None",
        bonusReward="", shop="ChallengeWisdom", saleOffTag=0, bundleId_iOS="drumvale.ios.CWP",
        paymentType="Low", conditionUnlock="", endTimeNumber=0, bundleNameColor="",
        overrideIcon=""))


def texts(put):
    for item_id, _, name in ITEMS:
        put(f"ITEM_{item_id}", name)
        put(f"TOOLTIP_NAME_{item_id}", name)
    put("IAP_BUNDLE_NAME_CWP", "Wisdom Pass")
    put("TOOLTIP_DESC_HME", "Won by the quests of the challenge of wisdom.")


# The veteran is this many days into the event; the sandbox counts her in the same way.
VETERAN_DAYS_IN = 1


def veteran_points():
    """What the veteran holds of each event currency: the rewards of the first quest of every
    open page, the quests the sandbox has her claimed already."""
    held, pages = {}, set()
    for page, _, _, _, _, rewards in QUESTS:
        if page in pages or page > VETERAN_DAYS_IN + 1:
            continue
        pages.add(page)
        for item_id, number in rewards:
            if item_id in ("CWP", "HME"):
                held[item_id] = held.get(item_id, 0) + number
    return held


def save(doc, veteran):
    if veteran:
        doc["events"]["eventList"].append({"eventId": "ChallengeWisdom", "eventType": "Adventure",
                                           "endTime": 1, "dailyRewards": []})
        items = doc["inventory"]["items"]
        for item_id, number in veteran_points().items():
            items.append({"itemId": item_id, "number": number})
