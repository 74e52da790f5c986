"""World map, bounty board and towers: sparse map chests, the bounty quests and board levels, the
unlocks of the towers, and in the saves a board with quests in every state, tower progress and a
few claimed chests."""
import make_content as mc

# Stages of an area that carry a chest on the world map.
CHEST_STAGES = (3, 8, 13, 18)

# What a quest asks of its heroes, by grade: (heroes, race text, star text), dealt in turn to
# the quests of that grade. The grades a first board deals ask only what two starting 1-star
# Humans can meet; races mix and stars climb from the third grade on.
REQUIREMENTS = {
    1: [(1, "", "1-1"), (1, "human-1", "")],
    2: [(2, "", "1-2"), (2, "human-2", "")],
    3: [(2, "machine-1;human-1", ""), (2, "machine-2", ""), (2, "", "3-1"), (2, "beast-2", ""),
        (2, "", "2-2"), (2, "human-1;beast-1", "")],
    4: [(3, "human-2;beast-1", ""), (3, "", "4-2"), (3, "beast-1;machine-1;human-1", ""),
        (3, "", "3-3"), (2, "machine-1;beast-1", "")],
    5: [(3, "human-3", ""), (3, "", "5-3"), (3, "machine-2;beast-1", ""), (2, "", "6-2"),
        (3, "beast-3", "")],
}
REWARDS = [("CUR1", 12000), ("CUR2", 40), ("CUR6", 3000), ("CUR12", 1), ("CUR6", 1500)]
# Minutes by grade: the board is dealt daily, so even the longest quest ends within half a day.
DURATIONS = {1: 60, 2: 120, 3: 240, 4: 360, 5: 480}


# One text a quest, so that a board never lists two quests that read alike.
BOUNTY_TEXTS = [
    "Escort the salt caravan through the marsh", "Clear the wolves from the old mill",
    "Recover the stolen bell of Drumvale", "Scout the ruins beyond the ridge",
    "Guard the bridge until the tide turns", "Hunt the ember drake of the canyon",
    "Deliver medicine to the frost outpost", "Mend the nets of the river village",
    "Chase the goblins out of the granary", "Carry the mayor's letter to Ashford",
    "Light the beacons along the cliff road", "Find the shepherd lost in the fog",
    "Drive the boars from the orchard", "Map the caves under Greyhollow",
    "Bring the harvest in before the storm", "Track the thief who robbed the smithy",
    "Free the miners trapped in the east shaft", "Escort the pilgrims to the moon shrine",
    "Break the bandits' hold on the toll gate", "Gather frost lilies for the healer",
    "Rebuild the watchtower on Crow Hill", "Calm the spirits of the drowned chapel",
    "Hunt the giant eel of Blackwater", "Guard the caravan of the spice merchants",
    "Clear the bramble from the king's road", "Rescue the falcons from the poachers",
    "Bring back the relic from the sunken keep", "Stand watch over the dragon's egg"]


def bounty_rows():
    rows = []
    for n in range(1, 29):
        # Grades run 1 to 5 in turn, the grades the board levels deal.
        grade = 1 + (n - 1) % 5
        item, amount = REWARDS[n % len(REWARDS)]
        choices = REQUIREMENTS[grade]
        heroes, race, star = choices[(n - 1) // 5 % len(choices)]
        rows.append(mc.row(id=n, level=grade, requireNumberOfHero=heroes,
                           reward=f"{item}-{int(amount * (1 + grade * 0.5))}",
                           bonusRaceRequire=race, bonusStarsRequire=star,
                           durationMinutes=DURATIONS[grade]))
    return rows


def config(doc):
    for stage in doc["WorldMapConfig"]:
        s = int(stage["id"]) % 1000
        if s not in CHEST_STAGES:
            stage["rewardMap"] = ""
        else:
            n = int(stage["id"]) // 1000
            stage["rewardMap"] = mc.items(("CUR1", 5000 * n), ("CUR2", 20 + 10 * (s // 5)),
                                          ("CUR12", 1 if s == 18 else 0))
    doc["BountyConfig"] = bounty_rows()
    doc["BountyBoardLevel"] = [
        mc.row(boardLevel=level, requireNumberOfDailyQuest=4 + 2 * level,
               requireLevelDailyQuest=min(5, level + 1),
               rateQuestLv1=max(0.0, 0.5 - 0.1 * level), rateQuestLv2=0.3,
               rateQuestLv3=0.2 if level >= 2 else 0.0, rateQuestLv4=0.1 if level >= 3 else 0.0,
               rateQuestLv5=0.05 if level >= 4 else 0.0)
        for level in range(1, 6)]
    have = {row["feature"] for row in doc["UnlockConfig"]}
    for feature, require in (("generalTower", 2001), ("raceTower", 3010), ("bounty", 1015)):
        if feature not in have:
            doc["UnlockConfig"].append(mc.row(feature=feature, require=require, showPopup=True,
                                              ItemShowPopup="", loadResource=""))


def texts(put):
    for _, (hid, name, title, _ranged) in mc.all_heroes():
        put(f"TOOLTIP_ICON_{hid}", f"{name}, {title}")
    for row in bounty_rows():
        n = int(row["id"])
        put(f"DESC_BOUNTY_{n}", BOUNTY_TEXTS[n - 1])


def save(doc, veteran):
    towers = doc["tower"]["towerInfos"]
    # The veteran climbs the race towers on their own days, so they stand lower than the main one.
    race_floors = {"beast": 12, "machine": 9}
    for info in towers:
        if not veteran:
            info["floors"] = 1
        elif info["type"] in race_floors:
            info["floors"] = race_floors[info["type"]]
    doc["tower"]["resetTime"] = 0
    doc.setdefault("progress", {})["rewardClaimedStages"] = (
        [a * 1000 + s for a in range(1, 12) for s in CHEST_STAGES][:-3] if veteran else [])
    if not veteran:
        doc["bounty"] = {"resetTime": 0, "level": 1, "countToNextLevel": 0,
                         "quests": {str(q): {"id": q, "startTime": 0, "characterCardIds": [],
                                             "bonusActive": False} for q in (1, 2, 6)}}
        return
    heroes = [h["id"] for h in doc["inventory"]["heroResponseDtos"]]
    # One quest finished, one running (its start is filled in when the player signs in), the
    # rest waiting.
    doc["bounty"] = {"resetTime": 0, "level": 3, "countToNextLevel": 5, "quests": {
        "3": {"id": 3, "startTime": 1, "characterCardIds": heroes[10:13], "bonusActive": True},
        "8": {"id": 8, "startTime": 0, "characterCardIds": [], "bonusActive": False},
        "12": {"id": 12, "startTime": 2, "characterCardIds": heroes[6:8], "bonusActive": False},
        "4": {"id": 4, "startTime": 0, "characterCardIds": [], "bonusActive": False},
        "9": {"id": 9, "startTime": 0, "characterCardIds": [], "bonusActive": False},
        "13": {"id": 13, "startTime": 0, "characterCardIds": [], "bonusActive": False}}}
