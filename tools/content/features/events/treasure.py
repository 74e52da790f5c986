"""The mystical treasure: three tabs of nine quest pieces (the third opens after two days), their
chests, the treasure-map exchange, and the event in the veteran's list."""
import make_content as mc

# index, type, required, sample progress, race, range
TAB_QUESTS = {
    1: [(1, "UseFastReward", 3, 3, "", ""), (2, "AscendHero", 2, 2, "", ""),
        (3, "StartArenaBattle", 3, 3, "", ""), (4, "SummonHeroEliteOrHigher", 2, 2, "", ""),
        (5, "AcquireDailyQuestPoint", 100, 40, "", ""), (6, "CompleteBountyBoard", 5, 5, "", ""),
        (7, "CollectHeroWithCondition", 3, 1, "Human", ""),
        (8, "WinBattleWithRequireHeroesRace", 5, 2, "Beast", ""),
        (9, "CompleteFloorMaze", 3, 0, "", "")],
    2: [(1, "WinBattleWithRequireHeroesRange", 5, 5, "", "Far"), (2, "UseFastReward", 5, 1, "", ""),
        (3, "AscendHero", 4, 0, "", ""), (4, "StartArenaBattle", 5, 5, "", ""),
        (5, "CompleteBountyBoard", 8, 2, "", ""), (6, "SummonHeroEliteOrHigher", 5, 0, "", ""),
        (7, "AcquireDailyQuestPoint", 200, 0, "", ""), (8, "CompleteFloorMaze1stFloor", 2, 0, "", ""),
        (9, "CollectCurrencyWithCondition", 500, 120, "", "")],
    3: [(i, "UseFastReward", 5 + i, 0, "", "") for i in range(1, 10)],
}
TABS = [(1, 0, (("CUR8", 5), ("CUR2", 500))), (2, 0, (("CUR8", 8), ("CUR2", 800))),
        (3, 2, (("CUR8", 10), ("CUR2", 1000)))]
# price, reward, limit
OFFERS = [(("TMP", 20), ("CUR1", 20000), 10), (("TMP", 50), ("CUR8", 1), 5),
          (("TMP", 120), ("CUR2", 300), 3), (("TMP", 300), ("CUR8", 10), 1),
          (("TMP", 30), ("CUR6", 500), 8), (("TMP", 80), ("CUR1", 100000), 4),
          (("TMP", 150), ("CUR2", 600), 2), (("TMP", 200), ("CUR6", 5000), 2),
          (("TMP", 400), ("CUR2", 1500), 1)]


def config(doc):
    doc["MysticalTreasureQuestConfig"] = [
        mc.row(tab=t, index=i, questType=q, required=n, progress=p, race=race, range=rng,
               rewards=mc.items(("TMP", 10 + 5 * i), ("CUR1", 5000 * t)))
        for t, quests in TAB_QUESTS.items() for i, q, n, p, race, rng in quests]
    doc["MysticalTreasureTabConfig"] = [
        mc.row(tab=t, unlockDay=d, allRewards=mc.items(*r), rowReward=mc.items(("CUR2", 50 * t)),
               columnReward=mc.items(("CUR6", 300 * t)), specialReward=mc.items(*r))
        for t, d, r in TABS]
    doc["MysticalTreasureExchangeConfig"] = [
        mc.row(price=mc.items(p), reward=mc.items(r), limit=n) for p, r, n in OFFERS]
    doc["ItemConfig"].append(mc.row(itemId="TMP", typeItem="Currency", rarity="Yellow",
                                    ignoreInInventory=True, overrideIcon="", privePerItem="",
                                    activeBuy=False, tier="", race="Unknown",
                                    animationPosition=""))


def texts(put):
    put("ITEM_TMP", "Treasure Map")
    put("TOOLTIP_NAME_TMP", "Treasure Map")
    put("TOOLTIP_DESC_TMP", "Won from the treasure event's chests; trade maps in its exchange.")


def save(doc, veteran):
    if veteran:
        doc["events"]["eventList"].append({"eventId": "MysticalTreasure",
                                           "eventType": "Adventure", "endTime": 1,
                                           "dailyRewards": []})
        doc["inventory"]["items"].append({"itemId": "TMP", "number": 140})
