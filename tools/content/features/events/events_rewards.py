"""The log-in rewards, the spend gift, the online-time rewards, the collect-heroes milestones and
the players' timed events."""
import make_content as mc

SEVEN_DAYS = [(("CUR1", 20000), ("CUR2", 50)), (("CUR6", 3000),), (("CUR12", 1), ("CUR1", 30000)),
              (("CUR2", 100),), (("CUR6", 500), ("CUR1", 50000)), (("CUR12", 2),),
              (("CUR2", 300), ("CUR12", 3))]
THIRTY_CHESTS = [(15, "Halfway Chest", (("CUR12", 3), ("CUR2", 200))),
                 (30, "Moon Chest", (("CUR12", 5), ("CUR2", 500))),
                 (45, "Star Chest", (("CUR12", 5), ("CUR2", 600))),
                 (60, "Sun Chest", (("CUR12", 8), ("CUR2", 800)))]
SPEND_GIFTS = [("SG1", 100, (("CUR1", 50000),)), ("SG2", 500, (("CUR12", 2),)),
               ("SG3", 1000, (("CUR2", 200), ("CUR6", 1000))), ("SG4", 3000, (("CUR12", 10),))]
# id, online seconds needed, reward, bubble frame, position on the screen (x, y).
ONLINE_REWARDS = [(1, 60, (("CUR1", 5000),), 0, (-260, 420)), (2, 300, (("CUR2", 20),), 0, (250, 300)),
                  (3, 900, (("CUR6", 1000),), 1, (-230, 60)), (4, 1800, (("CUR12", 1),), 1, (260, -120)),
                  (5, 3600, (("CUR2", 50), ("CUR1", 20000)), 2, (-240, -360)),
                  (6, 7200, (("CUR12", 2),), 2, (240, -560))]
# The timed events of each save: id, type, whether it ends. Ends are set by the sandbox at
# each sign-in, so that a running event always has some days left. A newcomer finds the week's
# and the month's log-in gifts among the newcomer's events. The veteran is no newcomer: the
# month's log-in calendar stands among the daily events, and the week of log-in gifts the server
# runs again for players who have been away on the seven-day tab.
FRESH_EVENTS = [("SevenDays", "NewBie", False), ("MonthLy", "NewBie", False),
                ("FreeRewards", "Daily", True)]
VETERAN_EVENTS = [("SevenDays", "SevenDays", False), ("FreeRewards", "Daily", True),
                  ("Consumption", "Daily", True), ("IdleChestReward", "IdleChest", True),
                  ("ArenaReward", "Arena", True), ("MonthLy", "Daily", False),
                  ("CollectHeroes", "Adventure", True)]
COLLECT_MILESTONES = [("CHM1", 5, (("CUR1", 30000),)), ("CHM2", 10, (("CUR2", 100),)),
                      ("CHM3", 20, (("CUR12", 2),)), ("CHM4", 30, (("CUR12", 5), ("CUR2", 300)))]


def thirty_day_reward(day):
    """Gold most days, gems every fifth day and a summon scroll every tenth."""
    if day % 10 == 0:
        return mc.items(("CUR12", 1))
    if day % 5 == 0:
        return mc.items(("CUR2", 50 * (day // 5)))
    return mc.items(("CUR1", 10000 + 1000 * day))


def config(doc):
    doc["SevenDaysLoginConfig"] = [mc.row(day=i + 1, reward=mc.items(*r))
                                   for i, r in enumerate(SEVEN_DAYS)]
    doc["ThirtydayConfig"] = [mc.row(day=d, reward=thirty_day_reward(d)) for d in range(1, 61)]
    doc["ThirtyDailyBaner"] = [mc.row(day=d, bannerName=n, reward=mc.items(*r))
                               for d, n, r in THIRTY_CHESTS]
    doc["GiftConsumption"] = [mc.row(configId=i, milestone=m, reward=mc.items(*r))
                              for i, m, r in SPEND_GIFTS]
    doc["OnlineRewardConfig"] = [
        mc.row(id=i, timeRequire=t, totalTimeRequire=t, reward=mc.items(*r), bubbleFrame=f,
               position={"x": x, "y": y, "z": 0}, size={"x": 220, "y": 220, "z": 0})
        for i, t, r, f, (x, y) in ONLINE_REWARDS]
    doc["CollectHeroesQuestConfig"] = [mc.row(id=i, quests="CollectHeroes", milestone=m,
                                              rewards=mc.items(*r))
                                       for i, m, r in COLLECT_MILESTONES]


def save(doc, veteran):
    doc["events"] = {"eventList": [
        {"eventId": i, "eventType": t, "endTime": 1 if ends else 0, "dailyRewards": []}
        for i, t, ends in (VETERAN_EVENTS if veteran else FRESH_EVENTS)]}
    # The free-ad rewards of the day; the sandbox moves the reset to the next day at sign-in.
    watched = {"FREEAD1": (1, True), "FREEAD2": (2, False)} if veteran else {}
    doc.setdefault("progress", {})["freeAdReward"] = {"resetTime": 1, "progresses": [
        {"id": i, "acquireNumber": watched.get(i, (0, False))[0],
         "isClaimed": watched.get(i, (0, False))[1]} for i in ("FREEAD1", "FREEAD2", "FREEAD3")]}
    if veteran:
        doc["progress"]["paymentPoint"] = 650
        # The arena reward event doubles arena rewards.
        doc["pvp"]["multipleReward"] = 2
    events = doc.setdefault("eventData", {})
    if veteran:
        events["sevenDaysLogin"] = {"dayClaimed": 3, "totalLoginDay": 5}
        events["thirtyDaysLogin"] = {"dayClaimed": 13, "totalLoginDay": 16,
                                     "totalEspeciallyClaimed": 0}
    else:
        events["sevenDaysLogin"] = {"dayClaimed": 0, "totalLoginDay": 1}
        events["thirtyDaysLogin"] = {"dayClaimed": 0, "totalLoginDay": 1,
                                     "totalEspeciallyClaimed": 0}
