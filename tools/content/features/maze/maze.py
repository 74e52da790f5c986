"""Arcane maze: the unlock of the hard gate, the merchant table the configuration carries, and
the blessings a veteran holds. The run itself (floors, slots, heroes) is the sandbox's own."""
import make_content

# Feature, campaign stage that unlocks it.
UNLOCKS = [("mazeHardGate", 8001)]
# Merchant goods of the table: id, item, price.
STORE = [(1, "CUR_MAZE_BLESSING-2", "CUR1-20000"), (2, "CUR8-1", "CUR2-150"),
         (3, "CUR5-50000", "CUR1-30000")]
VETERAN_BLESSINGS = 3


def config(doc):
    rows = doc.setdefault("UnlockConfig", [])
    known = {r["feature"] for r in rows}
    for feature, stage in UNLOCKS:
        if feature not in known:
            rows.append(make_content.row(feature=feature, require=stage, showPopup=False,
                                         ItemShowPopup="", loadResource=""))
    if not doc.get("MazeStoreConfig"):
        doc["MazeStoreConfig"] = [make_content.row(id=i, item=item, price=price)
                                  for i, item, price in STORE]


def save(doc, veteran):
    if not veteran:
        return
    items = doc.setdefault("inventory", {}).setdefault("items", [])
    if not any(i.get("itemId") == "CUR_MAZE_BLESSING" for i in items):
        items.append({"itemId": "CUR_MAZE_BLESSING", "number": VETERAN_BLESSINGS})
