"""The training camp: three day pages of four quests each, every claimed quest worth two points,
and the five milestone chests along the points bar; the camp's unlock row."""
import make_content as mc

# id, kind (the quest's "go" destination), required count, rewards
QUESTS = [
    ("TC11", "BeVictoriousInTheCampaign", 5, (("CUR1", 20000),)),
    ("TC12", "CompleteArea", 1, (("CUR2", 50),)),
    ("TC13", "SummonHero", 10, (("CUR8", 1),)),
    ("TC14", "FightInArenaPvp", 3, (("CUR7", 2), ("CUR1", 10000))),
    ("TC21", "LevelUpHero", 20, (("CUR5", 30000),)),
    ("TC22", "CollectLoot", 3, (("CUR1", 30000),)),
    ("TC23", "BeVictoriousInTheCampaign", 15, (("CUR2", 80),)),
    ("TC24", "CompleteFloorMaze", 1, (("CUR6", 5000),)),
    ("TC31", "StartArenaBattle", 5, (("CUR7", 3),)),
    ("TC32", "DonateGuild", 3, (("CUR9", 300),)),
    ("TC33", "BeVictoriousInTheCampaign", 30, (("CUR2", 120),)),
    ("TC34", "UseFastReward", 2, (("CUR8", 1),)),
]
# points needed, rewards; the last row is the bar's full scale
CHESTS = [
    (2, (("CUR1", 30000),)),
    (6, (("CUR2", 100),)),
    (10, (("CUR8", 1), ("CUR1", 50000))),
    (16, (("CUR2", 200),)),
    (24, (("CUR8", 3), ("CUR2", 300))),
]


def config(doc):
    doc["TrainingCampQuestConfig"] = [
        mc.row(id=i, name=kind, required=str(n), rewards=mc.items(*r)) for i, kind, n, r in QUESTS]
    doc["TrainingCampSpecialRewardsConfig"] = [
        mc.row(point=str(p), rewards=mc.items(*r)) for p, r in CHESTS]
    doc["UnlockConfig"].append(mc.row(feature="trainingCamp", require=2005, showPopup=False,
                                      ItemShowPopup="", loadResource=""))


def save(doc, veteran):
    # The veteran opens the camp from its banner on the events' adventure tab; the events hub
    # asks the sandbox for the camp, which lays out its day pages then.
    if not veteran:
        return
    doc["events"]["eventList"].append({"eventId": "TrainingCamp", "eventType": "Adventure",
                                       "endTime": 1, "dailyRewards": []})
