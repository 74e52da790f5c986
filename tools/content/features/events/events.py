"""Quests: the daily and weekly quests with their point chests, the campaign quest chains, the
quest types the battle results offer, and the players' quest records."""
import make_content as mc

# id, type, required number, points. A day's quests are all within a new player's reach: no
# feature that opens late in the first area, and no gear work before there is spare gear.
DAILY = [("D01", "CollectLoot", 2, 20), ("D02", "StartCampaignBattle", 3, 20),
         ("D03", "SummonHero", 1, 20), ("D04", "LevelUpHero", 5, 20),
         ("D05", "UseFastReward", 1, 10), ("D06", "PurchaseFromStore", 1, 10),
         ("D07", "WinBossBattle", 2, 10), ("D08", "GetFreeOffer", 1, 10)]
# A week's quests keep to the same reach: hero levels and the shop's free offers stand in for
# gear levelling and the tower, which open later.
WEEKLY = [("W01", "CollectLoot", 20, 25), ("W02", "SummonHero", 10, 25),
          ("W03", "WinBossBattle", 5, 25), ("W04", "LevelUpHero", 25, 25),
          ("W05", "GetFreeOffer", 5, 25), ("W06", "UseFastReward", 7, 25)]
# Every chest also fills the battle pass ("CUR17"): a full day is one pass level.
DAILY_CHESTS = [(20, [("CUR1", 20000), ("CUR17", 20)]), (40, [("CUR2", 40), ("CUR17", 20)]),
                (60, [("CUR6", 3000), ("CUR1", 20000), ("CUR17", 20)]),
                (80, [("CUR12", 1), ("CUR17", 20)]), (100, [("CUR2", 100), ("CUR6", 5000), ("CUR17", 20)])]
WEEKLY_CHESTS = [(30, [("CUR1", 100000), ("CUR17", 50)]), (60, [("CUR2", 150), ("CUR17", 50)]),
                 (90, [("CUR12", 3), ("CUR17", 50)]),
                 (120, [("CUR6", 30000), ("CUR2", 200), ("CUR17", 50)]),
                 (150, [("CUR12", 5), ("CUR2", 300), ("CUR17", 50)])]

# One chain per campaign quest type: its steps and the reward of each.
CHAINS = {
    "CompleteStage": [1010, 1020, 2010, 3010, 5010, 8010, 12010, 12020, 15010, 19020],
    "CompleteArea": [2000, 3000, 5000, 10000, 13000, 19000],
    "ReachHeroLevel": [20, 60, 120, 160, 220],
    "ReachPlayerLevel": [10, 20, 30, 50, 80],
    "ReachVIPLevel": [1, 3, 5, 8, 12],
    "LinkAccount": [1],
    "VisitFanpage": [1],
}
SHOWN_AFTER_BATTLES = {"StartCampaignBattle": (1, 0, 0), "WinBossBattle": (1, 0, 0),
                       "StartTowerBattle": (0, 1, 0), "WinTowerBattle": (0, 1, 0),
                       "StartArenaBattle": (0, 0, 1), "WinArenaBattle": (0, 0, 1),
                       "CompleteStage": (1, 0, 0), "CompleteArea": (1, 0, 0),
                       "LevelUpHero": (1, 1, 1), "SummonHero": (1, 1, 1)}


def texts(put):
    for item_id, _, name in EVENT_POINTS:
        put(f"ITEM_{item_id}", name)
        put(f"TOOLTIP_NAME_{item_id}", name)


def chain_rows():
    rows = []
    for kind, steps in CHAINS.items():
        for i, need in enumerate(steps, start=1):
            gems = 50 * i + (100 if kind in ("LinkAccount", "VisitFanpage") else 0)
            rows.append(mc.row(campaignQuestId=f"CQ_{kind}_{i}", typeCampaign=kind,
                               requireNumber=need,
                               reward=mc.items(("CUR2", gems), ("CUR1", 10000 * i))))
    return rows


# The points the quest pages of the challenge of wisdom and the guild missions count.
EVENT_POINTS = [("CWP", "Yellow", "Wisdom Points"), ("GMP", "Purple", "Mission Points")]


def config(doc):
    for item_id, rarity, _ in EVENT_POINTS:
        doc["ItemConfig"].append(mc.row(itemId=item_id, typeItem="Currency", rarity=rarity,
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))
    doc["DailyQuestConfig"] = [mc.row(id=i, type=t, requireNumber=n, point=p) for i, t, n, p in DAILY]
    doc["WeeklyQuestConfig"] = [mc.row(id=i, type=t, requireNumber=n, point=p) for i, t, n, p in WEEKLY]
    doc["DailyQuestReward"] = [mc.row(requirePoint=p, reward=mc.items(*r),
                                      deepBottomExplorerRewards=mc.items(("CUR_MILESTONE_002", 10)))
                               for p, r in DAILY_CHESTS]
    doc["WeeklyQuestReward"] = [mc.row(requirePoint=p, reward=mc.items(*r)) for p, r in WEEKLY_CHESTS]
    doc["CampaignQuestConfig"] = chain_rows()
    doc["QuestType"] = [mc.row(type=t, status="active", showInCampain=c, showInTower=w,
                               showInDuneon=0, showInArena=a)
                        for t, (c, w, a) in SHOWN_AFTER_BATTLES.items()]


def group(quests, acquired, claimed):
    return {"progress": [{"questConfigId": q[0], "acquireNumber": acquired.get(q[0], 0),
                          "isClaimed": q[0] in claimed} for q in quests],
            "claimReward": [], "resetTime": 0}


def current_quest(kind, value, claimed_steps):
    """The chain's first unclaimed step, with the player's value as its progress."""
    steps = CHAINS[kind]
    index = min(claimed_steps, len(steps) - 1)
    return {"id": f"CQ_{kind}_{index + 1}", "type": kind, "group": "Campaign", "progress": value,
            "requiredNumber": steps[index], "requires": [], "isClaimed": False}


def save(doc, veteran):
    if veteran:
        doc["quest"] = {
            "isUnlockTodayQuest": True, "campaignQuest": [],
            "dailyQuest": group(DAILY, {"D01": 3, "D02": 3, "D03": 1, "D04": 2, "D05": 1}, {"D01", "D05"}),
            "weeklyQuest": group(WEEKLY, {"W01": 14, "W02": 10, "W03": 5, "W04": 6}, {"W03"}),
        }
        stage = doc["lb"]["currentAreaStage"]
        quests = [current_quest("CompleteStage", stage, 6), current_quest("CompleteArea", stage, 4),
                  current_quest("ReachHeroLevel", 120, 3), current_quest("ReachPlayerLevel", 46, 3),
                  current_quest("ReachVIPLevel", 6, 2), current_quest("LinkAccount", 0, 0),
                  current_quest("VisitFanpage", 0, 0)]
    else:
        doc["quest"] = {"isUnlockTodayQuest": True, "campaignQuest": [],
                        "dailyQuest": group(DAILY, {}, set()), "weeklyQuest": group(WEEKLY, {}, set())}
        quests = [current_quest("CompleteStage", 0, 0), current_quest("ReachPlayerLevel", 1, 0),
                  current_quest("LinkAccount", 0, 0), current_quest("VisitFanpage", 0, 0)]
    doc["allQuest"] = {"quests": quests}
    doc.setdefault("events", {"eventList": []})
