"""The log-in rewards, the spend gift and the collect-heroes milestones."""
import make_content as mc

SEVEN_DAYS = [(("CUR1", 20000), ("CUR2", 50)), (("CUR5", 30000),), (("CUR8", 1), ("CUR1", 30000)),
              (("CUR2", 100),), (("CUR6", 500), ("CUR1", 50000)), (("CUR8", 2),),
              (("CUR2", 300), ("CUR8", 3))]
THIRTY_CHESTS = [(15, "Halfway Chest", (("CUR8", 3), ("CUR2", 200))),
                 (30, "Moon Chest", (("CUR8", 5), ("CUR2", 500)))]
SPEND_GIFTS = [("SG1", 100, (("CUR1", 50000),)), ("SG2", 500, (("CUR8", 2),)),
               ("SG3", 1000, (("CUR2", 200), ("CUR6", 1000))), ("SG4", 3000, (("CUR8", 10),))]
COLLECT_MILESTONES = [("CHM1", 5, (("CUR1", 30000),)), ("CHM2", 10, (("CUR2", 100),)),
                      ("CHM3", 20, (("CUR8", 2),)), ("CHM4", 30, (("CUR8", 5), ("CUR2", 300)))]


def thirty_day_reward(day):
    """Gold most days, gems every fifth day and a summon scroll every tenth."""
    if day % 10 == 0:
        return mc.items(("CUR8", 1))
    if day % 5 == 0:
        return mc.items(("CUR2", 50 * (day // 5)))
    return mc.items(("CUR1", 10000 + 1000 * day))


def config(doc):
    doc["SevenDaysLoginConfig"] = [mc.row(day=i + 1, reward=mc.items(*r))
                                   for i, r in enumerate(SEVEN_DAYS)]
    doc["ThirtyDaysLoginConfig"] = [mc.row(day=d, reward=thirty_day_reward(d)) for d in range(1, 31)]
    doc["ThirtyDailyBanerConfig"] = [mc.row(day=d, bannerName=n, reward=mc.items(*r))
                                     for d, n, r in THIRTY_CHESTS]
    doc["GiftForConsumptionConfig"] = [mc.row(configId=i, milestone=m, reward=mc.items(*r))
                                       for i, m, r in SPEND_GIFTS]
    doc["CollectHeroesQuestConfig"] = [mc.row(id=i, quests="CollectHeroes", milestone=m,
                                              rewards=mc.items(*r))
                                       for i, m, r in COLLECT_MILESTONES]


def save(doc, veteran):
    events = doc.setdefault("eventData", {})
    if veteran:
        events["sevenDaysLogin"] = {"dayClaimed": 3, "totalLoginDay": 5}
        events["thirtyDaysLogin"] = {"dayClaimed": 13, "totalLoginDay": 16,
                                     "totalEspeciallyClaimed": 0}
    else:
        events["sevenDaysLogin"] = {"dayClaimed": 0, "totalLoginDay": 1}
        events["thirtyDaysLogin"] = {"dayClaimed": 0, "totalLoginDay": 1,
                                     "totalEspeciallyClaimed": 0}
