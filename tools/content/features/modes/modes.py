"""The arena: rank bands with their daily and season rewards, ticket prices, the rating window
of the offered opponents, and the veteran's arena record. Report times below 0 are offsets from
the moment the sandbox first serves the save, and "SELF" stands for the player's own id."""
import make_content as mc

MINUTE_MS = 60_000
HOUR_MS = 60 * MINUTE_MS
DAY_MS = 24 * HOUR_MS

# last rank of the band, daily reward, season reward
BANDS = [
    (1, [("CUR2", 300), ("CUR7", 3)], [("CUR2", 5000)]),
    (2, [("CUR2", 250), ("CUR7", 3)], [("CUR2", 4000)]),
    (3, [("CUR2", 200), ("CUR7", 2)], [("CUR2", 3000)]),
    (5, [("CUR2", 175), ("CUR7", 2)], [("CUR2", 2500)]),
    (10, [("CUR2", 150), ("CUR7", 2)], [("CUR2", 2000)]),
    (50, [("CUR2", 100), ("CUR7", 1)], [("CUR2", 1200)]),
    (200, [("CUR2", 80), ("CUR7", 1)], [("CUR2", 800)]),
    (1000, [("CUR2", 50)], [("CUR2", 400)]),
    (999999, [("CUR2", 30)], [("CUR2", 200)]),
]


def config(doc):
    doc["PvpRewardConfig"] = [mc.row(rankRange=r, dailyReward=mc.items(*d),
                                     seasonReward=mc.items(*s)) for r, d, s in BANDS]
    doc["PvpTicketPriceConfig"] = [mc.row(time=t, price=mc.items(("CUR2", 50)))
                                   for t in range(1, 31)]
    doc["FindEloConfig"] = [mc.row(downMin=-150, downMax=0, upMin=1, upMax=150)]
    doc["PvpConstantConfig"] = [mc.row(seasonDurationDays=14, arenaTicketPrice="CUR2-50")]


def report(attacker, defender, attacker_won, ago_ms, change):
    return {"attackerWin": attacker_won, "startAt": -ago_ms, "eloChange": change,
            "defenderUserId": defender, "attackerUserId": attacker,
            "attackerReport": {}, "defenderReport": {}, "attackerCp": 0, "defenderCp": 0,
            "idHeadGearAttacker": "", "idHeadGearDefender": "",
            "enemyName": "", "enemyLevel": 0, "enemyAvatar": ""}


def save(doc, veteran):
    pvp = doc["pvp"]
    # The arena reward event may have set its multiple already.
    pvp.update({"arenaElo": 1180 if veteran else 1000,
                "multipleReward": pvp.get("multipleReward", 1),
                "buyTicketTimes": 0, "timeReceiveDailyReward": 0, "history": []})
    if not veteran:
        return
    # The sandbox's arena bots: bot n has the id 30000000 + n, a number like a player's.
    pvp["history"] = [
        report("30000007", "SELF", True, 40 * MINUTE_MS, -10),
        report("SELF", "30000004", True, 3 * HOUR_MS, 15),
        report("SELF", "30000005", False, 26 * HOUR_MS, -10),
        report("30000002", "SELF", False, 2 * DAY_MS, 8),
        report("SELF", "30000004", False, 3 * DAY_MS, -10),
    ]
