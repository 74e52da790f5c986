"""Items: usable items and chests with their consumable rows, artifacts with their level table and
fragments, signature weapons with their prices, and what the veteran holds of them."""
import make_content

row = make_content.row

# Where the plus of a currency sends the player: item, screen, how it opens, label key and text.
# Only screens can be named: the world map is a scene of its own, reached from the home.
ITEM_SOURCES = [
    ("CUR1", "s_fastRewards", "Popup", "STRING_FIND_FAST_REWARDS", "Fast rewards from the camp"),
    ("CUR1", "s_bounty", "Scene", "STRING_FIND_BOUNTY", "Bounty board quests"),
    ("CUR1", "s_tower", "Scene", "STRING_FIND_TOWER", "Tower floors"),
    ("CUR6", "s_fastRewards", "Popup", "STRING_FIND_FAST_REWARDS", "Fast rewards from the camp"),
]

# Item id, item type, consumable type, units per use, reward detail, rarity, name, description.
CONSUMABLES = [
    ("CHEST_GOLD2H", "Consumable", "IdleReward", 1, "CUR1-2", "Blue", "Gold Pouch",
     "Holds two hours of idle gold."),
    ("CHEST_GEAR", "Consumable", "EquipmentChest", 1, "", "Purple", "Gear Crate",
     "Opens to one random piece of gear."),
    ("CHEST_HERO", "Consumable", "HeroRandomTable", 1, "", "Purple", "Hero Scroll",
     "Calls one random hero to your side."),
    ("CHEST_CHOICE_GEAR", "ChoiceReward", "ChoiceReward", 1, "EQW5-1;EQH5-1;EQA5-1;EQJ5-1",
     "Yellow", "Dragonforged Cache", "Choose one Dragonforged piece."),
    ("CHEST_CHOICE_GOLD", "ChoiceReward", "ChoiceReward", 1, "CUR1-50000;CUR2-100;CUR5-20000",
     "Blue", "Treasurer's Box", "Choose one of three purses."),
    ("CHEST_CHOICE_HERO", "ChoiceReward", "ChoiceHeroReward", 1, "LH11-1;LB05-1;LM05-1",
     "Yellow", "Legend's Summons", "Choose one legendary hero."),
    ("CHEST_FACTION", "ChooseHeroFactionChest", "ChooseHeroFactionChest", 1, "FG_TRIO",
     "Purple", "Banner of Kin", "Choose a faction; a hero of that faction joins you."),
    ("CHEST_RELIC", "ChoiceReward", "ChooseHeroEquipmentChest", 1, "", "Yellow",
     "Relic Armoury", "Choose a hero, then a Relic piece made for that hero."),
    ("CHEST_RANDOM_HERO", "Consumable", "RandomHeroChest", 1, "EH03-1;EB03-1;EM03-1;LH11-1",
     "Purple", "Sealed Reliquary", "Holds one of the heroes shown."),
    ("CUR_MAZE_BLESSING", "Currency", "Material", 1, "CUR2-5", "Green", "Maze Blessing",
     "A blessing of the arcane maze. Outside the maze it sells for Shiny Ore."),
]
FACTION_GROUPS = [("FG_TRIO", "Human;Beast;Machine")]
SHARDS_PER_HERO = {"C": 10, "E": 30, "L": 60}

ARTIFACT_MAX_LEVEL = 5
# Level, fragments, gold, blessing slots.
ARTIFACT_LEVELS = [(0, 10, 0, 1), (1, 20, 20000, 2), (2, 30, 40000, 2), (3, 40, 80000, 3),
                   (4, 60, 120000, 3), (5, 80, 200000, 4)]
ARTIFACT_NAMES = ["Sunblade Idol", "Heartwood Totem", "Bastion Seal", "Eye of the Hunt",
                  "Ember Crown", "Gale Feather", "Warlord's Horn"]
ARTIFACT_SKILLS = [("Dawn", "Raises the team's attack by 3% at the start of battle."),
                   ("Zenith", "Allies heal 2% of their health every 5 seconds."),
                   ("Apex", "The first ally to fall rises once with 30% health.")]

SIGNATURE_MAX = 30
SIGNATURE_UNLOCKS = "10;20;30"
SIGNATURE_STONE = "MAT_SIG_{race}"


def config(doc):
    for item_id, kind, _, _, _, rarity, _, _ in CONSUMABLES:
        if any(r["itemId"] == item_id for r in doc["ItemConfig"]):
            continue
        doc["ItemConfig"].append(row(itemId=item_id, typeItem=kind, rarity=rarity,
                                     ignoreInInventory=False, overrideIcon="", privePerItem="",
                                     activeBuy=False, tier="", race="Unknown",
                                     animationPosition=""))
    rows = [row(itemId=i, requireQuantity=q, typeConsumableItem=t, rewardDetail=d)
            for i, _, t, q, d, _, _, _ in CONSUMABLES]
    for _, (hid, *_r) in make_content.all_heroes():
        rows.append(row(itemId=f"HS_{hid}", requireQuantity=SHARDS_PER_HERO[hid[0]],
                        typeConsumableItem="UniqueHeroCard", rewardDetail=hid))
    doc["ConsumableItemConfig"] = rows
    doc["ChooseHeroFactionGroupConfig"] = [row(id=g, race=r) for g, r in FACTION_GROUPS]
    doc["ItemFindConfig"] = [row(itemId=i, sceneName=scene, sceneType=kind, titleKey=key)
                             for i, scene, kind, key, _ in ITEM_SOURCES]

    for i, artifact in enumerate(doc["ArtifactConfig"], start=1):
        artifact["fragmentId"] = f"MAT_ART{i}"
        artifact["maxLevel"] = ARTIFACT_MAX_LEVEL
        artifact["levelUnlockSkill"] = "1;3;5"
        # Artifact stats are fractions of the hero's own: 0.04 reads as 4% per level.
        stat, value = artifact["statPerLevel"].split("-")
        artifact["statPerLevel"] = f"{stat}-{float(value) / 100:g}"
        doc["ItemConfig"].append(row(itemId=f"MAT_ART{i}", typeItem="Material", rarity="Yellow",
                                     ignoreInInventory=False, overrideIcon="", privePerItem="",
                                     activeBuy=False, tier="", race="Unknown",
                                     animationPosition=""))
    doc["ArtifactLevelUpConfig"] = [
        row(level=level, resource=f"FRAGMENT-{fragments};CUR1-{gold}", slot=slots)
        for level, fragments, gold, slots in ARTIFACT_LEVELS]
    doc["ArtifactConstantConfig"] = [row(artifactFragmentPrice="CUR2-20", requireArea=1005)]

    weapons = []
    for _, (hid, *_r) in make_content.all_heroes():
        if hid[0] != "L":
            continue
        weapons.append(row(id=f"SIG_{hid}", followerId=hid,
                           defaultBonus="Attack-0.004;Hp-0.004",
                           specialBonus="Critical-0.01", requireLevelBonus="10;20;30",
                           levelUnlockSkill=SIGNATURE_UNLOCKS))
    doc["SignatureSystemConfig"] = weapons
    # Prices from the activation (level 0) to one past the top level.
    doc["SignatureSystemLevelUpConfig"] = [
        row(level=level, price=f"{SIGNATURE_STONE}-{5 if level == 0 else 1 + level // 10}")
        for level in range(0, SIGNATURE_MAX + 2)]
    doc["SignatureSystemConstantConfig"] = [row(
        signatureMaxLevel=";".join(f"{race}-{SIGNATURE_MAX}" for _, race, *_r in make_content.RACES),
        requiredStarUnlockSignature=9, requiredAreaUnlockSignature=1010)]
    for _, race, _, _, _ in make_content.RACES:
        doc["ItemConfig"].append(row(itemId=SIGNATURE_STONE.format(race=race[0]),
                                     typeItem="Material", rarity="Red", ignoreInInventory=False,
                                     overrideIcon="", privePerItem="", activeBuy=False, tier="",
                                     race=race, animationPosition=""))


def texts(put):
    for _, _, _, key, text in ITEM_SOURCES:
        put(key, text)
    for item_id, _, _, _, _, _, name, desc in CONSUMABLES:
        put(f"TOOLTIP_NAME_{item_id}", name)
        put(f"TOOLTIP_DESC_{item_id}", desc)
        put(f"ITEM_{item_id}", name)
    for race, (hid, name, _title, _ranged) in make_content.all_heroes():
        put(f"TOOLTIP_NAME_HS_{hid}", f"{name} Shard")
        put(f"TOOLTIP_DESC_HS_{hid}",
            f"Gather {SHARDS_PER_HERO[hid[0]]} to call {name} to your side.")
        if hid[0] == "L":
            put(f"SIGNATURE_NAME_SIG_{hid}", f"{name}'s Oath")
            put(f"SIGNATURE_OWNER_SIG_{hid}", f"Bound to {name}")
            put(f"SIGNATURE_DESCRIPTION_SIG_{hid}",
                f"The weapon {name} swore upon. It grows with every tempering.")
            put(f"SIGNATURE_SKILL_NAME_SIG_{hid}", "Sworn Strike")
            for stage, text in enumerate(["Attacks deal 5% more damage.",
                                          "Attacks deal 10% more damage.",
                                          "Attacks deal 15% more damage and stun briefly.",
                                          "Attacks deal 20% more damage and stun briefly."]):
                put(f"SIGNATURE_SKILL_PASSIVE_SIG_{hid}_P{stage}", text)
    for i, name in enumerate(ARTIFACT_NAMES, start=1):
        put(f"STRING_EQUIPMENT_NAME_ART{i}", name)
        put(f"ARTIFACT_DESCRIPTION_ART{i}", f"{name}: a relic of the old kingdom, found in the "
                                            "ruins. Its blessing strengthens every hero it names.")
        put(f"TOOLTIP_NAME_MAT_ART{i}", f"{name} Fragment")
        put(f"TOOLTIP_DESC_MAT_ART{i}", f"Raises the level of {name}.")
        for k, (stage, text) in enumerate(ARTIFACT_SKILLS):
            put(f"ARTIFACT_SKILL_PASSIVE_ART{i}_P{k}", f"{stage}: {text}")
    for _, race, name, _, _ in make_content.RACES:
        stone = SIGNATURE_STONE.format(race=race[0])
        put(f"TOOLTIP_NAME_{stone}", f"{name} Oath Stone")
        put(f"TOOLTIP_DESC_{stone}", f"Tempers the signature weapons of {name} heroes.")


def save(doc, veteran):
    inventory = doc["inventory"]
    items = inventory["items"]
    if not veteran:
        items += [{"itemId": "CHEST_GOLD2H", "number": 2}]
        return
    held = {entry["itemId"]: entry for entry in items}
    for i, n in (
        ("CHEST_GOLD2H", 7), ("CHEST_GEAR", 3), ("CHEST_HERO", 2), ("CHEST_CHOICE_GEAR", 1),
        ("CHEST_CHOICE_GOLD", 3), ("CHEST_CHOICE_HERO", 2), ("CHEST_FACTION", 2),
        ("CHEST_RELIC", 2), ("CHEST_RANDOM_HERO", 2), ("CUR_MAZE_BLESSING", 40),
        ("HS_LB06", 75), ("HS_EH04", 12), ("MAT_ART1", 60), ("MAT_ART2", 140), ("MAT_ART3", 8),
        ("MAT_SIG_H", 40), ("MAT_SIG_B", 40), ("MAT_SIG_M", 12)):
        # The save lists each item once; an item held already gains the amount.
        if i in held:
            held[i]["number"] += n
        else:
            held[i] = {"itemId": i, "number": n}
            items.append(held[i])
    heroes = inventory["heroResponseDtos"]
    # Blessed: the first artifact names two heroes, the second (at its top level) one.
    doc["artifacts"] = {
        "a0000001": {"id": "a0000001", "level": 2, "artifactId": "ART1",
                     "heroes": [heroes[0]["id"], heroes[1]["id"]], "totalSlot": 2},
        "a0000002": {"id": "a0000002", "level": ARTIFACT_MAX_LEVEL, "artifactId": "ART2",
                     "heroes": [heroes[2]["id"]], "totalSlot": 4},
        "a0000003": {"id": "a0000003", "level": 0, "artifactId": "ART3", "heroes": [],
                     "totalSlot": 1},
    }
    for artifact in doc["artifacts"].values():
        for hero in heroes:
            if hero["id"] in artifact["heroes"]:
                hero["artifactId"] = artifact["id"]
    # Legendary heroes carry their weapon: one active and tempered, the others still asleep.
    legends = [h for h in heroes if h["followerId"][0] == "L"]
    for n, hero in enumerate(legends):
        hero["signature"] = {"id": f"SIG_{hero['followerId']}", "level": 9 if n == 0 else 0,
                             "active": n == 0}
