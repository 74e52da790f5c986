"""The immortal island: the prize table of a floor (three selection slots and six prizes on a
board of nine), the normal and special selection pools, the stone exchange, the opening key and
the veteran's running event with keys and stones to spend."""
import make_content as mc

STONE = "CUR_IMMORTAL_STONE_001"
KEY = "CUR_IMMORTAL_KEY_001"

# index, reward: "SPECIAL" rows are the selection slots; every cell also grants stones.
CELLS = [
    ("1", (("SPECIAL", 1), (STONE, 20))),
    ("2", (("SPECIAL", 1), (STONE, 20))),
    ("3", (("SPECIAL", 1), (STONE, 20))),
    ("4", (("CUR1", 30000), (STONE, 5))),
    ("5", (("CUR5", 8000), (STONE, 5))),
    ("6", (("CUR6", 900), (STONE, 5))),
    ("7", (("CUR2", 60), (STONE, 5))),
    ("8", (("CUR8", 1), (STONE, 8))),
    ("9", ((KEY, 1), (STONE, 5))),
]
NORMAL_POOL = [
    ("N1", (("HS_LH11", 10),)), ("N2", (("HS_LB05", 10),)), ("N3", (("CUR8", 3),)),
    ("N4", (("CUR2", 300),)), ("N5", (("CUR6", 3000),)), ("N6", (("HS_EM03", 15),)),
    ("N7", (("CUR1", 150000),)), ("N8", (("HS_EI04", 15),)),
]
SPECIAL_POOL = [
    ("S1", (("HS_LI05", 30),)), ("S2", (("HS_LT05", 30),)), ("S3", (("CUR8", 10),)),
    ("S4", (("CUR2", 1000),)), ("S5", (("HS_LM05", 30),)),
]
# id, reward, cost, campaign stage, limit
EXCHANGE = [
    ("IIE1", ("HS_LH11", 5), ((STONE, 100),), 0, 10),
    ("IIE2", ("CUR8", 1), ((STONE, 60),), 0, 20),
    ("IIE3", (KEY, 1), ((STONE, 30),), 0, 10),
    ("IIE4", ("CUR2", 200), ((STONE, 40),), 0, 5),
    ("IIE5", ("HS_LI05", 10), ((STONE, 250),), 5010, 3),
    ("IIE6", ("HS_LT05", 20), ((STONE, 400),), 19020, 2),
]


def config(doc):
    for item_id, rarity in ((STONE, "Purple"), (KEY, "Yellow")):
        doc["ItemConfig"].append(mc.row(itemId=item_id, typeItem="Currency", rarity=rarity,
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))
    doc["ImmortalIslandCellRewardConfig"] = [mc.row(index=i, reward=mc.items(*r))
                                             for i, r in CELLS]
    doc["ImmortalIslandNormalRewardSelectionConfig"] = [mc.row(id=i, reward=mc.items(*r))
                                                        for i, r in NORMAL_POOL]
    doc["ImmortalIslandSpecialRewardSelectionConfig"] = [mc.row(id=i, reward=mc.items(*r))
                                                         for i, r in SPECIAL_POOL]
    doc["ImmortalIslandItemExchangeConfig"] = [
        mc.row(id=i, reward=mc.items(r), cost=mc.items(*c), requirePoint=0, stage=s, limit=n)
        for i, r, c, s, n in EXCHANGE]
    doc["ImmortalIslandConstantConfig"] = [mc.row(randomRewardCost=mc.items((KEY, 1)))]


def save(doc, veteran):
    if not veteran:
        return
    doc["inventory"]["items"] += [{"itemId": STONE, "number": 180},
                                  {"itemId": KEY, "number": 12}]
    doc["events"]["eventList"].append({"eventId": "ImmortalIsland", "eventType": "Adventure",
                                       "endTime": 1, "dailyRewards": []})
