"""The deep-bottom explorer: its coin, and the veteran's running event with coins enough to
open the first milestones and trade a little."""
import make_content as mc

COIN = "CUR_MILESTONE_002"


def config(doc):
    if COIN not in {r["itemId"] for r in doc["ItemConfig"]}:
        doc["ItemConfig"].append(mc.row(itemId=COIN, typeItem="Currency", rarity="Blue",
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))


def save(doc, veteran):
    if not veteran:
        return
    held = {i["itemId"] for i in doc["inventory"]["items"]}
    if COIN not in held:
        doc["inventory"]["items"].append({"itemId": COIN, "number": 75})
    doc["events"]["eventList"].append({"eventId": "DeepBottomExplorer", "eventType": "Adventure",
                                       "endTime": 1, "dailyRewards": []})
