"""The maze battle pass: its reward sets and the levels of each set, the premium bundle sold in
the shop's battle ship, the pass points currency and the texts of its screens."""
import make_content as mc

POINT_ITEM = "CUR_HEROIC_MERITS"
# The sets in display order: the item standing for the set, the campaign stage that opens it.
SETS = [("CUR8", 0), ("CUR6", 3001), ("HG", 8001), ("CUR13", 15001)]
# Points needed for each level, the same for every set.
LEVEL_POINTS = [100, 250, 450, 700, 1000, 1400, 1900, 2500, 3200, 4000]
# Each set's own reward, scaled up the track; gold on every other level.
SET_AMOUNTS = {"CUR8": 1, "CUR6": 300, "HG": 60, "CUR13": 1}
# Levels whose cells show the rotating light.
SHINING = {4, 9}


def level_rewards(set_item, level):
    step = level + 1
    free = [(set_item, SET_AMOUNTS[set_item] * (1 + level // 3))]
    if level % 2 == 1:
        free.append(("CUR1", 20000 * step))
    premium = [(set_item, SET_AMOUNTS[set_item] * (2 + level // 2)), ("CUR5", 15000 * step)]
    if level in SHINING:
        premium.append(("CUR12", 2 if level < 9 else 5))
    return mc.items(*free), mc.items(*premium)


def config(doc):
    doc["MazeBattlePassSetRewardConfig"] = [
        mc.row(setNumber=f"SET{i + 1}", stage=stage, reward=item)
        for i, (item, stage) in enumerate(SETS)]
    levels = []
    for number, (item, _) in enumerate(SETS):
        for level, points in enumerate(LEVEL_POINTS):
            free, premium = level_rewards(item, level)
            levels.append(mc.row(setNumber=number, level=str(level + 1), point=points,
                                 normalReward=free, premiumReward=premium,
                                 showEffect=level in SHINING))
    doc["MazeBattlePassRewardConfig"] = levels
    doc["MazeBattlePassBossConfig"] = [mc.row(stage=str(floor), point=str(40 * floor))
                                       for floor in (1, 2, 3)]
    doc["IAPConfig"].append(mc.row(
        id="MBP_01", bundleId="drumvale.MBP_01", price="$9.99", priceInGame="",
        item=mc.items(("HG", 300)), timesPurchase=1, conditionBonus="None", bonusReward="",
        shop="MazeBattlePassPremium", saleOffTag=0, bundleId_iOS="drumvale.ios.MBP_01",
        paymentType="Low", conditionUnlock="", endTimeNumber=0, bundleNameColor="",
        overrideIcon=""))
    if not any(r["itemId"] == POINT_ITEM for r in doc["ItemConfig"]):
        doc["ItemConfig"].append(mc.row(itemId=POINT_ITEM, typeItem="Currency", rarity="Yellow",
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))
    rows = doc.setdefault("UnlockConfig", [])
    if not any(r["feature"] == "mazeBattlePass" for r in rows):
        rows.append(mc.row(feature="mazeBattlePass", require=8001, showPopup=False,
                           ItemShowPopup="", loadResource=""))


def texts(put):
    put(f"ITEM_{POINT_ITEM}", "Heroic Merits")
    put(f"TOOLTIP_NAME_{POINT_ITEM}", "Heroic Merits")
    put(f"TOOLTIP_DESC_{POINT_ITEM}", "Earned in arcane maze battles. Raise the maze pass.")
    put("TOOLTIP_NAME_MBP_01", "Maze Pass Premium")
    put("IAP_BUNDLE_NAME_MBP_01", "Maze Pass Premium")
