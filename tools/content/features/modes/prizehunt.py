"""The prize hunt: its betting rooms with their stakes, limits and daily chests, the races that a
room's black list refuses, and the veteran's hero team, room days and record."""
import make_content as mc

MINUTE_MS = 60 * 1000
HOUR_MS = 60 * MINUTE_MS
DAY_MS = 24 * HOUR_MS

#id, stake, fee text, chest, wins for the chest, power window, hero limits(level, star) or
#None, black list
ROOMS = [
    ("ptr001", (("VELK", 10),), "5%", (("CUR1", 50000), ("CUR2", 50)), 3, (0, 500000), None,
     False),
    ("ptr002", (("VELK", 50),), "5%", (("CUR2", 150), ("CUR8", 2)), 3, (20000, 2000000), None,
     False),
    ("ptr003", (("VELK", 200),), "4%", (("CUR2", 400), ("CUR8", 5)), 5, (50000, 10000000),
     (150, 10), False),
    ("ptr004", (("VELK", 30),), "5%", (("CUR1", 120000), ("CUR8", 1)), 3, (0, 1000000), None,
     True),
]
BLACK_LIST = [("bl001", "Beast")]


def config(doc):
    doc["RoomConfig"] = [
        mc.row(roomId=rid, bet=mc.items(*bet), fee=fee, rewardChest=mc.items(*chest),
               amountWin=wins, lowerLimitCP=low, upperLimitCP=high,
               limitLevel=limits[0] if limits else 0, limitStar=limits[1] if limits else 0,
               applyLimit=1 if limits else 0, applyBlackList=1 if black else 0)
        for rid, bet, fee, chest, wins, (low, high), limits, black in ROOMS]
    doc["BlackListPzConfig"] = [{
    "id" : i, "type" : "Race", "detail" : race} for i, race in BLACK_LIST]


def report(attacker, defender, attacker_won, ago_ms, change, name, avatar, level):
    return {"attackerWin": attacker_won, "startAt": -ago_ms, "eloChange": 0,
            "defenderUserId": defender, "attackerUserId": attacker,
            "attackerReport": {}, "defenderReport": {}, "attackerCp": 0, "defenderCp": 0,
            "idHeadGearAttacker": "", "idHeadGearDefender": "",
            "enemyName": name, "enemyLevel": level, "enemyAvatar": avatar, "changeItem": change}


def save(doc, veteran):
    hunt = doc.setdefault("prizeHunt", {})
    hunt.update({"attackFormation": [], "attackEquipmentIds": [], "resetTime": 0,
                 "claimRewards": [], "history": []})
    if not veteran:
        return
    hunt["attackFormation"] = list(doc["pvp"].get("attackFormation") or [])
    hunt["claimRewards"] = [
        {"roomId": "ptr001", "totalWinToday": 3, "claimed": False},
        {"roomId": "ptr002", "totalWinToday": 1, "claimed": False},
        {"roomId": "ptr004", "totalWinToday": 3, "claimed": True},
    ]
    # The sandbox's own bots, as its searches find them: bot n has the n-th name and face and
    # stands n - 3 levels from the player (level 46).
    hunt["history"] = [
        report("SELF", "40000001", True, 25 * MINUTE_MS, 9.5, "Grimtooth", "CHAR_LB05", 44),
        report("SELF", "40000003", False, 2 * HOUR_MS, -10, "Iron Marta", "CHAR_EH04", 46),
        report("SELF", "40000004", True, 20 * HOUR_MS, 47.5, "Ossian", "CHAR_LH12", 47),
    ]
