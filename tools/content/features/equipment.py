"""Equipment: tier lines from Relic to Tier4 for every slot and range, level and food tables,
hammer and tier stones, reset scrolls, texts, and worn gear in the veteran save."""
import make_content

row = make_content.row

# Critical is a chance on the heroes' scale (0.05 is 5%), not a whole number.
SLOTS = [("Weapon", "W", "Attack", 60, "Blade"), ("Headgear", "H", "Hp", 600, "Crown"),
         ("Armor", "A", "Defense", 36, "Aegis"), ("Jewelry", "J", "Critical", 0.004, "Sigil")]
RANGES = [("Close", "C"), ("Far", "F")]
# Rarity, id suffix, level cap, stat multiplier, name prefix.
TIERS = [("Relic", "R", 20, 8, "Relic"), ("Tier1", "T1", 20, 10, "Ascended"),
         ("Tier2", "T2", 25, 13, "Exalted"), ("Tier3", "T3", 30, 17, "Sovereign"),
         ("Tier4", "T4", 30, 22, "Eternal")]
LEVEL_RARITIES = ["Common", "Uncommon", "Rare", "RarePlus", "Elite", "ElitePlus", "Legendary",
                  "LegendaryPlus", "Relic", "Tier1", "Tier2", "Tier3", "Tier4"]
MAX_LEVEL = 50
HAMMERS = [("MAT_HTK01", 50, "Iron Hammer"), ("MAT_HTK02", 250, "Mythril Hammer")]
STONES = [("MAT_RS_T1_01", "Far Tier Stone I"), ("MAT_RS_T1_02", "Close Tier Stone I"),
          ("MAT_RS_T2_01", "Far Tier Stone II"), ("MAT_RS_T2_02", "Close Tier Stone II")]
RESET_SCROLL = "CUR_RESET_SCROLL"
# The older definitions give each tier line (the first two characters of its ids) one faction,
# so that a piece tiers up within its faction.
OLD_RACES = ["Human", "Beast", "Machine", "Immortal", "Transcended"]


def icon(letter, r, suffix):
    return f"gear_{letter}{r}{suffix}".lower()


def old_rarity(rarity):
    """The older rarity scale has no plus grades."""
    return rarity.replace("Plus", "")


def tier_rows():
    rows = []
    for s, (slot, letter, stat, base, _) in enumerate(SLOTS):
        for range_name, r in RANGES:
            for rarity, suffix, cap, mult, _ in TIERS:
                multi = ""
                if rarity in ("Tier3", "Tier4"):
                    multi = f"Attack-{0.04 if rarity == 'Tier3' else 0.07};Hp-{0.05 if rarity == 'Tier3' else 0.08}"
                rows.append(row(
                    equipmentId=f"{letter}{r}{suffix}", fragmentId="", typeEquip=slot,
                    range=range_name, rarity=rarity,
                    typeBonus="Hero" if rarity in ("Tier3", "Tier4") else "Faction",
                    maxLevel=cap, race="Unknown", listStats=f"{stat}-{round(base * mult, 4)}",
                    statPerLevel=f"{stat}-0.08", multiStats=multi,
                    itemIcon=icon(letter, r, suffix), levelUnlockSkill=""))
    return rows


def config(doc):
    # Ranged heroes have the attack distance -1, which is what "Far" pieces serve; the common
    # gear is theirs. The tier lines come in both ranges.
    # Growth is a rate of the base stat per level.
    for r in doc["EquipmentConfigP3"]:
        r["range"] = "Far"
        r["statPerLevel"] = r["listStats"].split("-")[0] + "-0.1"
    doc["EquipmentConfigP3"] += tier_rows()
    doc["EquipmentConfigP2"] = [
        row(equipmentId=r["equipmentId"], typeEquip=r["typeEquip"], range=r["range"],
            rarity=old_rarity(r["rarity"]),
            race=OLD_RACES[sum(map(ord, r["equipmentId"][:2])) % len(OLD_RACES)],
            listStats=r["listStats"],
            statPerLevel=r["statPerLevel"], multiStats="", listPercentHeroStats="",
            listPercentHeroStatsPerLevel="", multiPercentHeroStats="", itemIcon=r["itemIcon"],
            maxLevel=r["maxLevel"])
        for r in doc["EquipmentConfigP3"]]
    levels, food = [], []
    for g, rarity in enumerate(LEVEL_RARITIES):
        for level in range(1, MAX_LEVEL + 1):
            levels.append(row(id=f"{rarity}-{level}", rarity=rarity, level=level,
                              exp=40 * (g + 1) + 15 * level, costPerExp=f"CUR2-{1 + g // 4}"))
        for level in range(0, MAX_LEVEL + 1):
            food.append(row(id=f"{rarity}-{level}", rarity=rarity, level=level,
                            exp=30 * (g + 1) + 10 * level))
    doc["EquipmentLevelUpConfig"] = levels
    doc["EquipmentMaterialConfig"] = food
    doc["EquipmentItemMaterialConfig"] = [row(itemId=i, exp=e) for i, e, _ in HAMMERS]
    doc["TierUpConfig"] = [
        row(tier="Relic", typeFar="MAT_RS_T1_01-1", typeClose="MAT_RS_T1_02-1"),
        row(tier="Tier1", typeFar="MAT_RS_T1_01-3", typeClose="MAT_RS_T1_02-3"),
        row(tier="Tier2", typeFar="MAT_RS_T2_01-2", typeClose="MAT_RS_T2_02-2"),
        row(tier="Tier3", typeFar="MAT_RS_T2_01-4", typeClose="MAT_RS_T2_02-4")]
    for item_id, name in [(i, n) for i, _, n in HAMMERS] + STONES + [(RESET_SCROLL, "Reset Scroll")]:
        doc["ItemConfig"].append(row(itemId=item_id, typeItem="Material", rarity="Purple",
                                     ignoreInInventory=False, overrideIcon="", privePerItem="",
                                     activeBuy=False, tier="", race="Unknown",
                                     animationPosition=""))


def texts(put):
    for slot, letter, _, _, noun in SLOTS:
        for range_name, r in RANGES:
            for rarity, suffix, _, _, prefix in TIERS:
                kind = {"Weapon": "Bow", "Headgear": "Hood", "Armor": "Mantle",
                        "Jewelry": "Charm"}[slot] if range_name == "Far" else noun
                put("STRING_EQUIPMENT_NAME_" + icon(letter, r, suffix), f"{prefix} {kind}")
                # The older card names a piece by its icon in capitals.
                put("STRING_EQUIPMENT_NAME_" + icon(letter, r, suffix).upper(), f"{prefix} {kind}")
                # The item tooltip names an owned piece by its configuration id.
                put(f"TOOLTIP_NAME_{letter}{r}{suffix}", f"{prefix} {kind}")
    for t, (rarity, metal) in enumerate(make_content.GEAR_TIERS, start=1):
        for slot, _, letter in make_content.GEAR_SLOTS:
            piece = {"Weapon": "Sword", "Headgear": "Helm", "Armor": "Plate", "Jewelry": "Ring"}[slot]
            put(f"STRING_EQUIPMENT_NAME_icon_{slot.lower()}_{t}", f"{metal} {piece}")
            put(f"STRING_EQUIPMENT_NAME_ICON_{slot.upper()}_{t}", f"{metal} {piece}")
    for rarity, name in [("COMMON", "Common"), ("UNCOMMON", "Uncommon"), ("RARE", "Rare"),
                         ("RAREPLUS", "Rare+"), ("ELITE", "Elite"), ("ELITEPLUS", "Elite+"),
                         ("LEGENDARY", "Legendary"), ("LEGENDARYPLUS", "Legendary+"),
                         ("RELIC", "Relic"), ("TIER1", "Tier I"), ("TIER2", "Tier II"),
                         ("TIER3", "Tier III"), ("TIER4", "Tier IV"), ("ARTIFACT", "Artifact")]:
        put(f"EQUIP_RARITY_{rarity}", name)
    for item_id, _, name in HAMMERS:
        put(f"ITEM_{item_id}", name)
        put(f"TOOLTIP_NAME_{item_id}", name)
        put(f"TOOLTIP_DESC_{item_id}", "Feed it to a piece of gear to raise its level.")
    for item_id, name in STONES:
        put(f"ITEM_{item_id}", name)
        put(f"TOOLTIP_NAME_{item_id}", name)
        put(f"TOOLTIP_DESC_{item_id}", f"Raises the tier of {name.split()[0]} gear.")
    put(f"ITEM_{RESET_SCROLL}", "Reset Scroll")
    put(f"TOOLTIP_NAME_{RESET_SCROLL}", "Reset Scroll")
    put(f"TOOLTIP_DESC_{RESET_SCROLL}", "Rolls a new faction bonus for a piece of gear.")
    put("STRING_RACE_UNKNOWN", "None")


def save(doc, veteran):
    inventory = doc["inventory"]
    if not veteran:
        inventory["equipmentCards"] = [
            {"id": "e90000001", "equipmentId": "EQW1", "level": 1, "exp": 0, "bonusFaction": -1,
             "bonusHero": ""},
            {"id": "e90000002", "equipmentId": "EQH2", "level": 2, "exp": 0, "bonusFaction": -1,
             "bonusHero": ""}]
        return
    heroes = inventory["heroResponseDtos"]
    melee = [h for h in heroes if not hero_ranged(h["followerId"])]  # Close pieces
    ranged = [h for h in heroes if hero_ranged(h["followerId"])]  # distance -1: Far pieces
    pieces = []

    def piece(gen, eid, level, faction=-1, hero=""):
        pieces.append({"id": gen, "equipmentId": eid, "level": level, "exp": 0,
                       "bonusFaction": faction, "bonusHero": hero})
        return gen

    races = {letter: i for i, letter in enumerate(["M", "B", "H", "T", "I"])}
    # The first ranged hero wears a full tier set: a Tier2 blade at its cap with its own faction
    # (ready to climb), a Relic crown, a Tier3 aegis bound to it and a Tier1 sigil.
    lead = ranged[0]
    faction = races[lead["followerId"][1]]
    lead["equipmentCardIds"] = [
        piece("t0000001", "WFT2", 25, faction), piece("t0000002", "HFR", 12, (faction + 1) % 5),
        piece("t0000003", "AFT3", 8, -1, lead["followerId"]), piece("t0000004", "JFT1", 5, faction)]
    second = melee[0]
    second["equipmentCardIds"] = [piece("t0000005", "WCR", 6, races[second["followerId"][1]])]
    # Free pieces: better ones for the one-tap equip, food for the level-up screen.
    piece("t0000006", "WCT1", 9, -1)
    piece("t0000007", "HCR", 3, -1)
    piece("t0000008", "AFR", 1, 2)
    piece("t0000009", "WFT4", 30, 0, lead["followerId"])
    # The main character wears a plain Relic set of its own (weapon, armour, headgear), weaker
    # than the free pieces, so that they stay the ones the gear screens offer.
    inventory["mainCharacter"]["equipmentCardIds"] = [
        piece("m0000001", "WCR", 1), piece("m0000002", "ACR", 1), piece("m0000003", "HCR", 1), ""]
    for i, hero in enumerate(ranged[1:4]):
        hero["equipmentCardIds"] = [inventory["equipmentCards"][i]["id"]]
    inventory["equipmentCards"] += pieces
    items = inventory["items"]
    # Far stones II for both of the blade's hero steps: two into Tier3, then four into Tier4.
    items += [{"itemId": i, "number": n} for i, n in
              (("MAT_HTK01", 60), ("MAT_HTK02", 12), ("MAT_RS_T1_01", 6), ("MAT_RS_T1_02", 6),
               ("MAT_RS_T2_01", 6), ("MAT_RS_T2_02", 5), (RESET_SCROLL, 15))]
    if not doc.get("totem"):
        doc["totem"] = {"mainHeroList": [h["id"] for h in heroes[:5]], "totemSlotList": [],
                        "minLevel": 0}


def hero_ranged(hero_id):
    for people in make_content.HEROES.values():
        for hid, _name, _title, ranged in people:
            if hid == hero_id:
                return ranged
    return False
