"""Hero summons: prices, shown rates, the retire constants, the summon currencies and each save's
summon record (wish list, chest, faction on offer, empowered choice)."""
import make_content as mc

SUMMON_CURRENCIES = [  # id, type, rarity, name
    ("CUR12", "Currency", "Purple", "Summon Scroll"),
    ("HG", "Currency", "Purple", "Heart Gems"),
    ("CUR13", "Currency", "Blue", "Faction Scroll"),
    ("CUR4", "Currency", "Green", "Friendship Point"),
    ("CUR11", "Currency", "Yellow", "VIP Points"),
    ("VELK", "Currency", "Purple", "Velk Crystal"),
]
# The rewards the lucky spin shows: id, rarity, name.
LUCKY_ITEMS = [
    ("ITEM014", "Blue", "Small Gold Chest"), ("ITEM015", "Purple", "Gold Chest"),
    ("ITEM016", "Yellow", "Grand Gold Chest"), ("ITEM017", "Blue", "Small Wisdom Chest"),
    ("ITEM018", "Purple", "Wisdom Chest"), ("ITEM019", "Yellow", "Grand Wisdom Chest"),
    ("ITEM020", "Purple", "Lucky Charm"), ("ITEM023", "Yellow", "Star Pouch"),
]
BOX_GRADES = [(1, "Common"), (2, "Elite"), (3, "Legendary")]
DAY_MS = 86_400_000
NOW_MS = 1_767_225_600_000  # 2026-01-01, the sandbox's first day


def item_row(cid, kind, rarity):
    return mc.row(itemId=cid, typeItem=kind, rarity=rarity, ignoreInInventory=cid == "CUR11",
                  overrideIcon="", privePerItem="", activeBuy=False, tier="", race="Unknown",
                  animationPosition="")


def rates(rows):
    return [mc.row(rarity=r, star=s, percent=p) for r, s, p in rows]


def config(doc):
    known = {r["itemId"] for r in doc["ItemConfig"]}
    doc["ItemConfig"] += [item_row(c, k, r) for c, k, r, _ in SUMMON_CURRENCIES if c not in known]
    doc["ItemConfig"] += [item_row(c, "Consumable", r) for c, r, _ in LUCKY_ITEMS if c not in known]
    doc["GachaCost"] = [mc.row(id="1", item1=mc.items(("CUR12", 1), ("HG", 300)),
                               item10=mc.items(("CUR12", 10), ("HG", 2700)),
                               factionSummon=mc.items(("CUR13", 1)),
                               friendSummon=mc.items(("CUR4", 10)),
                               empowered=mc.items(("HG", 400)),
                               changeFaction=mc.items(("HG", 200)))] + doc["GachaCost"]
    doc["GachaPercentage"] = rates([("Common", 1, 51.5), ("Common", 2, 20.0), ("Elite", 3, 24.0),
                                    ("Legendary", 4, 4.5)])
    # Every table lists the same four lines in the same order, as the rate panel shows them.
    doc["GachaFactionPercentage"] = rates([("Common", 1, 0.0), ("Common", 2, 60.0),
                                           ("Elite", 3, 34.5), ("Legendary", 4, 5.5)])
    doc["GachaFriendPercentage"] = rates([("Common", 1, 70.0), ("Common", 2, 22.0),
                                          ("Elite", 3, 7.5), ("Legendary", 4, 0.5)])
    doc["GachaEmpoweredPercentage"] = rates([("Common", 1, 0.0), ("Common", 2, 0.0),
                                             ("Elite", 3, 80.0), ("Legendary", 4, 20.0)])
    breed_config(doc)
    doc["GachaConstant"] = [mc.row(wishlistWeight=3, rewardRetire="CUR1-100", priceReset="HG-50",
                                   defaultCostIds="CUR12", optionCostIds="HG", feeReset="CUR2-20",
                                   minStarOfBasicRetire=1, maxStarOfBasicRetire=1)]


def breed_config(doc):
    # Row g serves heroes of stars 2g+1 and 2g+2; they pair with their own and the next group.
    doc["BreedBoxConfigs"] = [
        mc.row(group=g, starRequire=";".join(str(s) for s in range(2 * g + 1, min(2 * g + 5, 16))),
               cost=f"VELK-{10 + 10 * g};CUR2-{100 + 50 * g}",
               percenType=f"COMMON-{max(10, 70 - 10 * g)};ELITE-{100 - max(10, 70 - 10 * g) - min(40, 5 + 5 * g)};"
                          f"LEGENDARY-{min(40, 5 + 5 * g)}",
               percentX2Box=10 + 2 * g)
        for g in range(8)]
    doc["DropBoxX2Config"] = [mc.row(mintTimes=t, dropsRateExtra=5 - t) for t in range(5)]
    doc["lockingEggBoxConfig"] = [mc.row(lockingTime=24, unitVelkPerHour=4, cost=5, baseFee=5)]


def texts(put):
    for cid, _, name in LUCKY_ITEMS:
        put(f"ITEM_{cid}", name)
        put(f"TOOLTIP_NAME_{cid}", name)
        put(f"TOOLTIP_DESC_{cid}", "A reward the lucky spin shows.")
    for cid, _, _, name in SUMMON_CURRENCIES:
        put(f"ITEM_{cid}", name)
        put(f"TOOLTIP_NAME_{cid}", name)
    for cid, desc in [("CUR12", "Summons one hero in the Summon Hall."),
                      ("CUR13", "Summons one hero of the faction you choose."),
                      ("CUR4", "Sent by friends each day. Ten of them summon a hero."),
                      ("HG", "Rare gems: summon heroes, refresh shops and skip waits."),
                      ("VELK", "Pays for breeding heroes and for opening eggs early.")]:
        put(f"TOOLTIP_DESC_{cid}", desc)


def save(doc, veteran):
    items = doc["inventory"]["items"]
    held = {"CUR12": 45, "HG": 12850, "CUR13": 6, "CUR4": 240, "VELK": 2400} if veteran else \
        {"CUR12": 10, "HG": 500, "CUR13": 0, "CUR4": 20, "VELK": 60}
    items += [{"itemId": i, "number": n} for i, n in held.items()]
    wished = {"Human": ["LH11", "", "", "", ""], "Beast": ["LB06", "EB03", "", "", ""],
              "Machine": ["", "", "", "", ""]} if veteran else \
        {race: [""] * 5 for race in ("Human", "Beast", "Machine")}
    doc["gacha"] = {
        "gachaTimeCount": 32 if veteran else 0, "wishListConfig": {}, "autoRetire": False,
        "gachaTimes": 14 if veteran else 0, "enablePremiumRetire": False,
        "wishlist": [{"summonGroupType": "RegularSummon",
                      "heroes": [{"raceCharacterType": r, "followerIds": ids}
                                 for r, ids in wished.items()]}],
        # The offer changes in three days and five and a half hours.
        "factionSummon": {"currentFaction": "Beast",
                          "timeResetFaction": NOW_MS + 3 * DAY_MS + 19_800_000,
                          "nextFaction": "Human", "factionBought": ["Beast"]},
        "empoweredSummon": {"heroesSelected": ["LH12"] if veteran else [],
                            "resetTime": NOW_MS + 6 * DAY_MS,
                            "timesGachaHeroSelected": 3 if veteran else 0,
                            "maxTimeGachaHeroSelected": 3},
        "maxProgress": 30,
        "gachaRewards": [{"itemId": "HG", "number": 300}, {"itemId": "CUR12", "number": 2}],
    }
    if veteran:
        # One egg ready to open, two still locked; a stack of each box grade.
        doc["inventory"]["eggBoxes"] = [
            {"eggBoxId": 9001, "timeOpen": NOW_MS},
            {"eggBoxId": 9002, "timeOpen": NOW_MS + 366 * DAY_MS + 5 * 3_600_000},
            {"eggBoxId": 9003, "timeOpen": NOW_MS + 400 * DAY_MS}]
        doc["inventory"]["itemBoxResponseDtos"] = [
            {"id": 7000 + i, "numberBox": n,
             "box": {"name": f"{grade} Box", "boxId": i,
                     "typeBoxResponseDto": {"id": i, "type": grade, "desc": f"{grade} hero box"}}}
            for (i, grade), n in zip(BOX_GRADES, (3, 2, 1))]
