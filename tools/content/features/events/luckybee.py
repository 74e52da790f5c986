"""The lucky bee: its constants, the gacha's possible rewards, and the event in the veteran's
list, which the client reads as an event it does not know and leaves out of the hub."""
import make_content as mc

# reward, weight, rate, special
GACHA = [(("CUR1", 20000), 30, 0.30, False), (("CUR5", 15000), 25, 0.25, False),
         (("CUR6", 400), 15, 0.15, False), (("CUR2", 60), 12, 0.12, False),
         (("CUR8", 1), 10, 0.10, False), (("CUR8", 5), 5, 0.05, True),
         (("CUR2", 1000), 3, 0.03, True)]


def config(doc):
    doc["LuckyBeeConstantConfig"] = [mc.row(
        bossIds="LB05;LM05;LI05", bossTicketPerDay=3, unlockStage=1001, eachBossDay=2,
        collectRewardDays=1, fightBossReward=mc.items(("CUR1", 10000)) + "|" +
        mc.items(("CUR2", 20)), exchangeItemEndEvent=mc.items(("CUR1", 1000)),
        resetTicketCost=mc.items(("CUR2", 50)), gachaCost=mc.items(("CUR2", 100)),
        gachaPointReceivedPerTime=10, gachaPointRewardRequire=300,
        gachaPointReward=mc.items(("CUR8", 10)), eventDealStageRequire=1001,
        eventDealVipRequire=0)]
    doc["LuckyBeeGachaConfig"] = [mc.row(reward=mc.items(r), weight=w, rate=p, isSpecial=s)
                                  for r, w, p, s in GACHA]
    doc["LuckyBeeBossRankRewardConfig"] = [mc.row(rankRange=r, reward=mc.items(("CUR2", g)))
                                           for r, g in ((1, 500), (10, 300), (100, 100))]
    doc["LuckyBeeDailyQuestReward"] = [mc.row(requirePoint=p, reward=mc.items(("CUR1", g)))
                                       for p, g in ((20, 5000), (60, 15000), (100, 30000))]
    doc["LuckyBeeExchangeItemConfig"] = [
        mc.row(id="LBE1", require=0, price=mc.items(("CUR1", 5000)), limit=5,
               rewards=mc.items(("CUR5", 5000)))]


def save(doc, veteran):
    if veteran:
        doc["events"]["eventList"].append({"eventId": "LuckyBee", "eventType": "Adventure",
                                           "endTime": 1, "dailyRewards": []})
