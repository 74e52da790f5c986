#!/usr/bin/env python3
"""Writes the sample game content the sandbox serves: the configuration, the skills, the English
texts and the two saves. The long regular tables (levels, stages, accounts) come from formulas
here, so that only this script is committed.

    make_content.py --out DIR [--texts sandbox/content/config/LOCALIZATION.json]

Each feature adds its own tables, texts and save sections in tools/content/features/<feature>.py
(or <feature>/<topic>.py), which may define any of these hooks; they run in file-name order after
the common content:

    def config(doc): ...               # add or extend tables of ALL_CONFIG.json
    def skills(doc): ...               # extend ALL_SKILL_CONFIG.json
    def texts(put): ...                # put(key, english) adds a text unless the key exists and
                                       # returns the row (other language columns go into it)
    def save(doc, veteran): ...        # extend the fresh (veteran=False) or veteran save

A feature module reads the shared lists (heroes, areas, currencies) with `import make_content`.
"""
import argparse
import glob
import importlib.util
import json
import math
import os
import sys

RACES = [  # letter, enum name, display name, colour, people
    ("H", "Human", "Human", "F2C14E", "the free cities"),
    ("B", "Beast", "Beast", "6FCF4A", "the wild packs"),
    ("M", "Machine", "Machine", "4AB8F2", "the iron foundries"),
    ("I", "Immortal", "Immortal", "E04AF2", "the undying court"),
    ("T", "Transcended", "Transcended", "F2F2F2", "the ascended"),
]
ARENA_TICKET, ARENA_TICKET_PRICE = "CUR7", "CUR2-50"
RARITIES = {"C": ("Common", 1, 5), "E": ("Elite", 2, 9), "L": ("Legendary", 3, 15)}

# Six heroes per people: two common, two elite, two legendary. id, name, title, ranged.
HEROES = {
    "H": [("CH01", "Rowan", "Shieldbearer", False), ("CH02", "Mira", "Hedge Archer", True),
          ("EH03", "Kestrel", "Blade of the Watch", False), ("EH04", "Selene", "Lantern Mage", True),
          ("LH11", "Aldric", "Lion of Drumvale", False), ("LH12", "Isolde", "Stormcaller", True)],
    "B": [("CB01", "Grum", "Tusk Brawler", False), ("CB02", "Pip", "Thorn Slinger", True),
          ("EB03", "Ursa", "Den Mother", False), ("EB04", "Fennek", "Sand Stalker", True),
          ("LB05", "Garruk", "King of Fangs", False), ("LB06", "Sylva", "Moon Huntress", True)],
    "M": [("CM01", "Bolt", "Rivet Guard", False), ("CM02", "Sprocket", "Spark Gunner", True),
          ("EM03", "Anvil", "Siege Frame", False), ("EM04", "Volta", "Coil Sniper", True),
          ("LM05", "Titanus", "Foundry Colossus", False), ("LM06", "Nova", "Prism Engine", True)],
    "I": [("CI01", "Morrow", "Grave Squire", False), ("CI02", "Wisp", "Ash Caller", True),
          ("EI03", "Vesper", "Night Duelist", False), ("EI04", "Lilith", "Blood Weaver", True),
          ("LI05", "Draven", "Undying Lord", False), ("LI06", "Nyx", "Queen of Shades", True)],
    "T": [("CT01", "Orin", "Sky Novice", False), ("CT02", "Luma", "Star Acolyte", True),
          ("ET03", "Seraph", "Dawn Warden", False), ("ET04", "Aurel", "Sun Oracle", True),
          ("LT05", "Elyon", "The Radiant", False), ("LT06", "Astra", "Voice of Heaven", True)],
}

# Each hero's skills by name: the first active and passive; the later ones are their ranks.
SKILL_NAMES = {
    "CH01": ("Shield Bash", "Iron Door"), "CH02": ("Hedge Volley", "Keen Eye"),
    "EH03": ("Quiet Bell", "Night Watch"), "EH04": ("Old Flame", "Guiding Light"),
    "LH11": ("Lion's Charge", "Royal Banner"), "LH12": ("Chain Lightning", "Gathering Storm"),
    "CB01": ("Tusk Rush", "Thick Hide"), "CB02": ("Thorn Shot", "Bramble Skin"),
    "EB03": ("Maul", "Warmth of the Den"), "EB04": ("Dune Ambush", "Desert Senses"),
    "LB05": ("Savage Roar", "Pack Leader"), "LB06": ("Moonlit Arrow", "Lunar Grace"),
    "CM01": ("Rivet Slam", "Plated Frame"), "CM02": ("Spark Burst", "Overclock"),
    "EM03": ("Battering Ram", "Reinforced Core"), "EM04": ("Coil Shot", "Static Charge"),
    "LM05": ("Molten Fist", "Foundry Heart"), "LM06": ("Prism Beam", "Refraction"),
    "CI01": ("Grave Swing", "Cold Blood"), "CI02": ("Ashfall", "Smoulder"),
    "EI03": ("Dusk Riposte", "Shadow Step"), "EI04": ("Blood Thread", "Crimson Pact"),
    "LI05": ("Deathless Cleave", "Undying Will"), "LI06": ("Shade Storm", "Veil of Night"),
    "CT01": ("Gust Strike", "Light Feet"), "CT02": ("Starlight", "Quiet Prayer"),
    "ET03": ("Dawn Blade", "Morning Ward"), "ET04": ("Solar Flare", "Foresight"),
    "LT05": ("Radiant Judgement", "Halo"), "LT06": ("Heavenly Choir", "Blessing"),
}
SKILL_RANKS = ["", " II", " III"]

AREAS = ["Greenmarch", "Whispering Woods", "Saltmere Coast", "Redrock Canyon", "Frostpeak",
         "Emberfall", "Sunken Bazaar", "Ironworks", "Moonlit Marsh", "Crystal Caves",
         "Dunes of Ash", "Skyreach", "Thornwild", "Obsidian Gate", "Glass Desert",
         "Stormspire", "Bone Hollow", "Starfall Plateau", "Heart of Drumvale"]
STAGES_PER_AREA = 20
MAX_LEVEL = 300
# Heroes pay power essence beside gold for their levels from this level on.
ESSENCE_LEVEL = 200
MAX_ACCOUNT_LEVEL = 100
MAX_VIP = 12

CURRENCIES = [  # id, type, rarity, name
    ("CUR1", "Currency", "Yellow", "Gold"),
    ("CUR2", "Currency", "Purple", "Shiny Ore"),
    ("CUR3", "Currency", "Green", "Account XP"),
    ("CUR5", "Currency", "Blue", "Totem Points"),
    ("CUR6", "Currency", "Blue", "Power Essence"),
    ("CUR7", "Currency", "Red", "Arena Ticket"),
    ("CUR8", "Currency", "Purple", "Hero Essence"),
    ("CUR9", "Currency", "Yellow", "Guild Coin"),
    ("ITEM005", "Material", "Blue", "Human Emblem"),
    ("ITEM007", "Material", "Green", "Beast Emblem"),
    ("ITEM009", "Material", "Blue", "Machine Emblem"),
]

GEAR_SLOTS = [("Weapon", "Attack", "W"), ("Headgear", "Hp", "H"), ("Armor", "Defense", "A"),
              ("Jewelry", "Critical", "J")]
GEAR_TIERS = [("Common", "Iron"), ("Uncommon", "Steel"), ("Rare", "Runed"), ("Elite", "Mythril"),
              ("Legendary", "Dragonforged")]


def text(value):
    """Every number of the configuration is written as text, as the server writes it."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return ("%.4f" % value).rstrip("0").rstrip(".")
    return str(value)


def row(**fields):
    return {k: (text(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v)
            for k, v in fields.items()}


def items(*pairs):
    return ";".join(f"{i}-{int(n)}" for i, n in pairs if int(n) > 0)


def all_heroes():
    for letter, race, *_ in RACES:
        for hero in HEROES[letter]:
            yield race, hero


# What a level adds, as a share of the level-1 stat: the tables hold the amount itself, which
# the stat formula adds once a level (times the star multiplier).
HP_GROWTH, ATTACK_GROWTH, DEFENCE_GROWTH = 0.08, 0.07, 0.06


def per_level(base, share):
    return round(base * share, 2)


def hero_rows():
    rows = []
    for race, (hid, name, title, ranged) in all_heroes():
        rarity, tier, _ = RARITIES[hid[0]]
        power = {"Common": 1.0, "Elite": 1.35, "Legendary": 1.8}[rarity]
        tank = not ranged
        hp = int((1400 if tank else 900) * power)
        attack = int((90 if tank else 130) * power)
        defence = int((60 if tank else 30) * power)
        rows.append(row(
            followerId=hid, race=race, rarity=rarity, baseRarity=rarity,
            skillId=f"{hid}-A1", passiveSkillId=f"{hid}-P1",
            size=2.2, realSize=1.0, flyCharacter=False,
            maxHp=hp, hpGrowth=per_level(hp, HP_GROWTH),
            attack=attack, attackGrowth=per_level(attack, ATTACK_GROWTH),
            defence=defence, defenceGrowth=per_level(defence, DEFENCE_GROWTH),
            critical=0.05 if tank else 0.12, criticalDamage=1.5,
            speedRun=3.0, distanceAttack=-1 if ranged else 4, delayAttack=1.2 if ranged else 1.0,
            attackTime=0.6, attackDealDmgTime=0.3, skillTime=1.2,
            projectileSpeed=12.0 if ranged else 0.0,
            attackType=ATTACK_TYPES.get(hid, "Pierce" if ranged else "Slash"), skillType="Blunt",
            sex="Female" if name in FEMALE else "Male",
            rank={"Common": "B", "Elite": "A", "Legendary": "S"}[rarity], flag="Active"))
    return rows


# How a hero fights, where it is not a bow or gun from afar or a blade up close: casters cast,
# shield-bearers and heavy frames strike blunt, the duelist pierces. Their figures follow it.
ATTACK_TYPES = {
    "EH04": "Magic", "LH12": "Magic", "LM06": "Magic", "CI02": "Magic", "EI04": "Magic",
    "LI06": "Magic", "CT02": "Magic", "ET04": "Magic", "LT06": "Blunt",
    "CH01": "Blunt", "EB03": "Blunt", "CM01": "Blunt", "EM03": "Blunt", "LM05": "Blunt",
    "ET03": "Blunt", "EI03": "Pierce",
}

FEMALE = {"Mira", "Kestrel", "Selene", "Isolde", "Pip", "Ursa", "Sylva", "Volta", "Nova", "Wisp",
          "Lilith", "Nyx", "Luma", "Seraph", "Aurel", "Astra", "Vesper"}


def stage_rows():
    rows = []
    heroes = [h for _, h in all_heroes()]
    for a, _ in enumerate(AREAS, start=1):
        for s in range(1, STAGES_PER_AREA + 1):
            n = (a - 1) * STAGES_PER_AREA + s  # stage number over the whole campaign
            # About the level of a player's heroes who reached the stage.
            level = min(MAX_LEVEL, 1 + n // 2)
            star = min(15, 1 + n // 40)
            count = min(5, 2 + n // 8)
            team = []
            for slot in range(5):
                if slot < count:
                    hid = heroes[(n * 7 + slot * 5) % len(heroes)][0]
                    team.append(f"{hid}-{level}-{star}-1")
                else:
                    team.append("")
            # The stage's own fight: the same team, every tenth stage with a boss in the middle.
            fight = list(team)
            if s % 10 == 0:
                bid = heroes[(a * 11) % len(heroes)][0]
                fight[2] = f"{bid}-{level + 5}-{star}-2"
            boss = ";".join(fight)
            rows.append(row(
                id=a * 1000 + s, listFollowerId=";".join(team), listFollowerIdBoss=boss,
                idleReward=items(("CUR1", 10 + n * 2), ("CUR3", 2 + n // 4), ("CUR6", 3 + n // 3)),
                bossReward=items(("CUR1", 40 + n * 4), ("CUR6", 15 + n * 2),
                                 ("CUR2", 20 if s % 10 == 0 else 0)),
                typeCinematic=1 if s == STAGES_PER_AREA else 0,
                rewardMap=items(("CUR1", 200 + n * 20), ("CUR2", 10 if s % 5 == 0 else 0)),
                enviromentId=(a - 1) % 6 + 1))
    return rows


def level_cost_rows():
    return [row(level=level, cost=items(("CUR1", 40 * level ** 1.35), ("CUR6", 8 * level ** 1.2)))
            for level in range(1, MAX_LEVEL + 1)]


def gear_rows():
    rows = []
    for t, (rarity, metal) in enumerate(GEAR_TIERS, start=1):
        for slot, stat, letter in GEAR_SLOTS:
            # Critical is a chance, on the scale of the heroes' own (0.05 is 5%).
            base = round({"Attack": 20, "Hp": 200, "Defense": 12, "Critical": 0.002}[stat] * t * t, 4)
            growth = round(base / 10, 5) if stat == "Critical" else max(1, base // 10)
            rows.append(row(
                equipmentId=f"EQ{letter}{t}", fragmentId=f"EF{letter}{t}", typeEquip=slot,
                range="Unknown", rarity=rarity, typeBonus="", maxLevel=10 * t, race="Unknown",
                listStats=f"{stat}-{base}", statPerLevel=f"{stat}-{growth}",
                multiStats="", itemIcon=f"icon_{slot.lower()}_{t}", levelUnlockSkill=""))
    return rows


def gear_names():
    names = {}
    for t, (rarity, metal) in enumerate(GEAR_TIERS, start=1):
        for slot, _, letter in GEAR_SLOTS:
            piece = {"Weapon": "Sword", "Headgear": "Helm", "Armor": "Plate", "Jewelry": "Ring"}[slot]
            names[f"EQ{letter}{t}"] = f"{metal} {piece}"
    return names


def config(tables):
    doc = {name: [] for name in tables["lists"]}
    heroes = hero_rows()
    doc["FollowerCharacter"] = heroes
    doc["LevelUpCost"] = level_cost_rows()
    doc["LevelLimit"] = [row(star=s, maxLevel=level_cap(s), baseMultiplier=1 + 0.1 * (s - 1),
                             additionalIncrease=0.05 * (s - 1)) for s in range(1, 16)]
    doc["StarLimit"] = [row(rarity=r, minStar=lo, maxStar=hi) for r, lo, hi in RARITIES.values()]
    doc["RacePoint"] = [row(star=s, point=s * s) for s in range(1, 16)]
    doc["WorldMapConfig"] = stage_rows()
    doc["EnvironmentConfig"] = [row(area=a, environmentId=f"env_{(a - 1) % 6 + 1}")
                                for a in range(1, len(AREAS) + 1)]
    doc["AccountConfig"] = [row(level=l, expNeed=int(100 * l ** 1.5)) for l in range(1, MAX_ACCOUNT_LEVEL + 1)]
    doc["VipConfig"] = [row(vip=v, point=0 if v == 0 else 100 * v * v, idleMetalShard=1 + 0.1 * v,
                            idleShinyOre=0.02 * v, idleExp=1 + 0.05 * v, idlePowerEssence=1 + 0.1 * v,
                            godSpeed=1 + v // 3, arenaTicket=5 + v // 2, bonusHeroInventory=5 * v,
                            maxIdleTime=12 + v, totalBountyDaily=3 + v // 4, dungeonTicket=2 + v // 4,
                            reward=items(("CUR2", 50 * v)), guildSoloBossTicket=2,
                            guildTeamBossTicket=2, guildTwistedBossTicket=1)
                        for v in range(0, MAX_VIP + 1)]
    item_rows = []
    for cid, kind, rarity, _ in CURRENCIES:
        # Arena tickets are the item the game sells by amount: at the price of the arena's own
        # ticket purchase.
        price = ARENA_TICKET_PRICE if cid == ARENA_TICKET else ""
        item_rows.append(row(itemId=cid, typeItem=kind, rarity=rarity, ignoreInInventory=cid == "CUR3",
                             overrideIcon="", privePerItem=price, activeBuy=bool(price), tier="",
                             race="Unknown",
                             animationPosition="bag" if cid != "CUR3" else ""))
    for race, (hid, *_rest) in all_heroes():
        item_rows.append(row(itemId=f"HS_{hid}", typeItem="ShardConsumable",
                             rarity={"C": "Green", "E": "Purple", "L": "Yellow"}[hid[0]],
                             ignoreInInventory=False, overrideIcon="", privePerItem="",
                             activeBuy=False, tier="", race=race, animationPosition="bag"))
    doc["ItemConfig"] = item_rows
    doc["EquipmentConfigP3"] = gear_rows()
    unlocks = [("gacha", 1003), ("shop", 1005), ("fastReward", 1008), ("battleSpeedx2", 1006),
               ("bounty", 1015), ("tower", 2001), ("appearTriggerOffer", 2001), ("library", 2005),
               ("totem", 2010), ("arena", 3001), ("guild", 4001), ("dungeon", 5001),
               ("challenge", 6001), ("heroTrial", 7001), ("maze", 8001), ("grandAdventure", 10001)]
    doc["UnlockConfig"] = [row(feature=f, require=r, showPopup=True, ItemShowPopup="", loadResource="")
                           for f, r in unlocks]
    # Team buffs in the order the battle looks them up: three, full house, four and five of a
    # race, one row per number of Transcended heroes, then the rows for one or two Immortal
    # heroes fighting alone (the only sides that ask for so few).
    doc["TeamBuff"] = [
        row(id="SameRace3", totalHeroes=3, condition="SameRace", stat="Attack-0.05;HpPercent-0.05"),
        row(id="FullHouse", totalHeroes=5, condition="FullHouse", stat="Attack-0.08;HpPercent-0.08"),
        row(id="SameRace4", totalHeroes=4, condition="SameRace", stat="Attack-0.1;HpPercent-0.1"),
        row(id="SameRace5", totalHeroes=5, condition="SameRace", stat="Attack-0.15;HpPercent-0.15"),
    ] + [row(id=f"Transcended{n}", totalHeroes=n, condition="Transcended",
             stat=f"Defence-{0.02 * n:.2f};Critical-{0.01 * n:.2f}") for n in range(1, 6)] + [
        row(id="SameRace1", totalHeroes=1, condition="SameRace", stat="Attack-0.02;HpPercent-0.02"),
        row(id="SameRace2", totalHeroes=2, condition="SameRace", stat="Attack-0.03;HpPercent-0.03"),
    ]
    doc["GachaCost"] = [row(id="normal", item1=items(("CUR8", 1)), item10=items(("CUR8", 10)),
                            factionSummon="", friendSummon="", empowered="", changeFaction=""),
                        row(id="premium", item1=items(("CUR2", 300)), item10=items(("CUR2", 2700)),
                            factionSummon=items(("CUR2", 500)), friendSummon="", empowered="",
                            changeFaction="")]
    doc["GachaPercentage"] = [row(rarity="Common", star=1, percent=70.0),
                              row(rarity="Elite", star=2, percent=25.0),
                              row(rarity="Legendary", star=3, percent=5.0)]
    doc["NormalDropRate"] = [row(id=f"N{hid}", characterId=hid, star=RARITIES[hid[0]][1], charWeight=10)
                             for _, (hid, *_r) in all_heroes()]
    doc["FirstTimeGacha"] = [row(id="first1", rarity="Elite", star=2, number=1)]
    doc["FirstTimeDropRate"] = [row(id=f"F{hid}", characterId=hid, star=2, charWeight=10)
                                for _, (hid, *_r) in all_heroes() if hid[0] == "E"]
    doc["FastRewardConfig"] = [row(times=t, cost=f"CUR2-{0 if t == 1 else 50 * (t - 1)}", watchAds=1 if t == 1 else 0)
                               for t in range(1, 6)]
    doc["IdleRewardConfig"] = [row(id="chestGold", reward="CUR1", type="no_random"),
                               row(id="chestGear", reward="EQW1;EQH1;EQA1;EQJ1", type="random")]
    doc["IdleChestRewardConfig"] = [row(stage=s["id"], item="chestGold-1-3600;chestGear-1-7200")
                                    for s in doc["WorldMapConfig"]]
    doc["ArtifactConfig"] = [row(artifactId=f"ART{i}", fragmentId=f"ARF{i}", maxLevel=30,
                                 statPerLevel=f"{stat}-{v}", levelUnlockSkill="5;15;30")
                             for i, (stat, v) in enumerate([("Attack", 4), ("Hp", 40), ("Defense", 3),
                                                            ("Critical", 1), ("CriticalDamage", 2),
                                                            ("AttackRate", 1), ("Attack", 6)], start=1)]
    doc["RaceCharacterConfig"] = [row(race=race, color=colour) for _, race, _, colour, _ in RACES]
    doc["StarUpgradeConfig"] = [row(star=s, typeRequire="SameId" if s < 6 else "SameRace",
                                    starRequire=max(1, s - 2), quantityRequire=1 + s // 5)
                                for s in range(2, 16)]
    doc["OpenTowerConfig"] = [row(type="all", dayOpen="0;1;2;3;4;5;6"), row(type="human", dayOpen="1;4;0"),
                              row(type="beast", dayOpen="2;5;0"), row(type="machine", dayOpen="3;6;0")]
    doc["TowerConfig"] = [row(id=f"{kind}-{floor}",
                              enemy=";".join(f"{h[0]}-{floor * 3}-{1 + floor // 20}-1" for h in
                                             [x for _, x in all_heroes()][floor % 25:floor % 25 + 5]),
                              reward=items(("CUR1", 100 * floor), ("CUR2", 5 if floor % 10 == 0 else 0)))
                          for kind in ("all", "human", "beast", "machine") for floor in range(1, 51)]
    doc["IAPConfig"] = [row(id=f"bundle_{name}", bundleId=f"drumvale.{name}", price=f"${price}",
                            priceInGame="", item=items(("CUR2", gems)), timesPurchase=100000,
                            conditionBonus="", bonusReward="", shop="ShinyOre", saleOffTag=0,
                            bundleId_iOS=f"drumvale.ios.{name}", paymentType="Low")
                        for name, price, gems in (("gems_s", 0.99, 100), ("gems_m", 4.99, 550),
                                                  ("gems_l", 19.99, 2400))]
    doc["IAPNewbieConfig"] = [row(id="bundle_newbie", bundleId="drumvale.newbie", price="0.99",
                                  priceInGame="", item=items(("CUR2", 300), ("CUR12", 5)), shop="DailyDeal",
                                  paymentType="Low", bundleId_iOS="drumvale.ios.newbie")]
    doc["IAPPlayerProgressConfig"] = []
    doc["IAPPlayerHeroProgressConfig"] = []
    doc["ErrorCodeConfig"] = [row(errorCode=code, localizationKey=key, titleKey="STRING_NOTICE",
                                  dontNeedCloseScene="")
                              for code, key in ((1001, "STRING_NOT_ENOUGH_RESOURCES"),
                                                (1002, "ERROR_INVENTORY_FULL"),
                                                (1003, "ERROR_FEATURE_LOCKED"))]
    doc["BanWords"] = [row(word=w) for w in ("cheat", "scam", "hack")]
    doc["HyperLink"] = [row(platform="community", link="https://drumvale.example/community")]
    # The 21 constant tables, each as a one-row array.
    consts = {name: [{}] for name in tables["consts"]}
    consts["GameplayConfig"] = [row(atkConstant=1.0, defConstant=1.0, hpConstant=1.0, battleTime=90.0,
                                    levelActiveSkill="1;40;100", levelPassiveSkill="20;80;160",
                                    defaultFollower="CH01", defaultItem="", defaultEquipment="EQW1-1;EQH1-1",
                                    atkCPModifier=1.0, defCPModifier=1.0, hpCPModifier=0.1,
                                    critCPModifier=1.0, buyLimitCharInventory=10, defaultLimitChar=100,
                                    maxLimitChar=300, defaultLimitEquip=300, costLimitChar="CUR2-100",
                                    idleEveryTime=60, overlayItems="CUR1;CUR2", enablePlusItems="CUR2",
                                    cellWidth=1.0, cellHeight=1.0, targetFrameRate=60.0,
                                    equipmentRaceBuff=0.1, multipleStatByLevel20=0.15,
                                    revivePrice="CUR2-20", buyArenaTicketCost=ARENA_TICKET_PRICE,
                                    revertHeroCost="CUR2-100")]
    consts["GachaConstant"] = [row(wishlistWeight=3, rewardRetire="CUR1-100", priceReset="CUR2-20",
                                   defaultCostIds="CUR8", optionCostIds="CUR2", feeReset="CUR2-20")]
    consts["FeatureConstant"] = [row(bountyRefreshCost="CUR2-20", totemCooldownMinute=60,
                                     resetHeroCost="CUR2-50", revertHeroCost="CUR2-100",
                                     libraryReward="CUR2-20", profileRenameCost="CUR2-200",
                                     totemRemoveCooldownCost="CUR2-30", resetEquipmentCost="CUR2-20",
                                     ratingInAppStageTrigger=2010)]
    consts["TowerConstant"] = [row(priceReset="CUR2-50", limit=10)]
    consts["PiggyBankConfig"] = [row(maxAmount=2000)]
    consts["AdConstConfig"] = [row(reviveDaily=3, reviveInSeconds=10)]
    consts["TotemConstant"] = [row(constraintApply=80, constraint=4, constraintLevel=20)]
    consts["BattleConst"] = [row(normalSpeed=1.0, normalBattleSpeed=1.5, doubleBattleSpeed=2.0)]
    consts["GuildConstant"] = [row(minNameLength=4, maxNameLength=16)]
    consts["MainCharacter"] = [row(id="main00", maxHp=1500, hpGrowth=per_level(1500, HP_GROWTH),
                                   attack=120, attackGrowth=per_level(120, ATTACK_GROWTH),
                                   defence=50, defenceGrowth=per_level(50, DEFENCE_GROWTH),
                                   critical=0.1, criticalDamage=1.5, speedRun=3.0)]
    doc.update(consts)
    return doc


def skills():
    active, passive = {}, {}
    for _, (hid, *_r) in all_heroes():
        for n in (1, 2, 3):
            sid = f"{hid}-A{n}"
            active[sid] = {"$type": "Velkar.Game.Model.SkillModel, Assembly-CSharp", "Id": sid, "Cooldown": 10 - n,
                           "ListGroupInstance": {"$type": "GroupInstanceActionList", "$values": []}}
            pid = f"{hid}-P{n}"
            passive[pid] = {"$type": "Velkar.Game.Model.PassiveSkillModel, Assembly-CSharp", "Id": pid, "BaseTriggerSkill": None,
                            "ListGroupInstance": {"$type": "GroupInstanceActionList", "$values": []}}
    return {"DictActiveSkill": active, "DictPassiveSkill": passive, "DictStatus": {}}


def texts(base, features=(), config_doc=None):
    rows = {r["key"]: r for r in base.get("LocalizationConfigData", [])}

    def put(key, english):
        return rows.setdefault(key, {"key": key, "english": english})

    for feature in features:
        if hasattr(feature, "texts"):
            feature.texts(put)

    for _, race, name, _, people in RACES:
        put(f"STRING_RACE_{race.upper()}", name)
    for race, (hid, name, title, ranged) in all_heroes():
        put(f"CHARACTER_{hid}", name)
        put(f"TITLE_{hid}", title)
        for n in (1, 2, 3):
            active, passive = SKILL_NAMES[hid]
            put(f"SKILL_ACTIVE_{hid}_A{n}", active + SKILL_RANKS[n - 1])
            put(f"SKILL_PASSIVE_{hid}_P{n}", passive + SKILL_RANKS[n - 1])
            put(f"SKILL_ACTIVE_{hid}_A{n}_DESC",
                f"Deals {100 + 40 * n}% attack as damage to {'the farthest enemy' if ranged else 'the nearest enemy'}.")
            put(f"SKILL_PASSIVE_{hid}_P{n}_DESC", f"Raises {name}'s attack by {5 * n}%.")
            # The skill tooltip's keys of the same texts.
            put(f"DESC_SKILL_ACTIVE_{hid}_A{n}",
                f"Deals {100 + 40 * n}% attack as damage to {'the farthest enemy' if ranged else 'the nearest enemy'}.")
            put(f"DESC_SKILL_PASSIVE_{hid}_P{n}", f"Raises {name}'s attack by {5 * n}%.")
    for cid, _, _, name in CURRENCIES:
        put(f"ITEM_{cid}", name)
    for eid, name in gear_names().items():
        put(f"ITEM_{eid}", name)
    for a, name in enumerate(AREAS, start=1):
        put(f"AREA_{a}", name)
    put("ERROR_INVENTORY_FULL", "Your hero roster is full.")
    put("ERROR_FEATURE_LOCKED", "Clear more stages to unlock this.")
    # Every currency the player can hold has a hold tip: its description, else its name.
    for item in (config_doc or {}).get("ItemConfig", []):
        cid = item["itemId"]
        said = next((rows[k] for k in (f"TOOLTIP_DESC_{cid}", f"TOOLTIP_NAME_{cid}", f"ITEM_{cid}")
                     if k in rows), None)
        if item.get("typeItem") == "Currency" and said:
            put(f"TOOLTIP_FLOAT_{cid}", said["english"])
    # The sample content's own texts in the other languages, found by their English text: the
    # shipped texts keep the translations they came with.
    for path in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "languages", "*.json"))):
        column = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as f:
            by_english = json.load(f)
        for r in rows.values():
            if column not in r and r["english"] in by_english:
                r[column] = by_english[r["english"]]
    # A text not yet translated into a language that the table has shows in English there.
    columns = {c for r in rows.values() for c in r if c not in ("key", "english")}
    for r in rows.values():
        for c in columns:
            r.setdefault(c, r["english"])
    return {"LocalizationConfigData": list(rows.values())}


VETERAN_HERO_LEVEL = 120
# The veteran's power as the client works it out from the heroes above; the server keeps this
# figure for guildmates, friends and boards, and the client never sends its own.
VETERAN_POWER = 334_190


def level_cap(star):
    return min(MAX_LEVEL, 20 * star)


def hero_card(gen, hid, star, level):
    return {"id": gen, "followerId": hid, "star": star, "level": level, "createdAt": 0,
            "breedTimes": 0, "locked": False, "equipmentCardIds": [], "signature": None,
            "artifactId": "", "isTrialHero": False}


def save(veteran):
    if veteran:
        # Grown heroes, each at most at the level its stars allow.
        heroes = [hero_card(f"h{i:08d}", hid, star, min(VETERAN_HERO_LEVEL, level_cap(star)))
                  for i, (_, (hid, *_r)) in enumerate(all_heroes(), start=1) if i % 3 != 0
                  for star in [RARITIES[hid[0]][2] - 1]]
        stage = 12012
        items_held = [("CUR1", 2_500_000), ("CUR2", 48_000), ("CUR6", 900_000), ("CUR7", 12),
                      ("CUR8", 60), ("ITEM005", 40), ("ITEM007", 40), ("ITEM009", 40)]
        items_held += [(f"HS_{h['followerId']}", 30) for h in heroes[:6]]
        equipment = [{"id": f"e{i:08d}", "equipmentId": f"EQ{l}{t}", "level": 5 * t, "exp": 0,
                      "bonusFaction": -1, "bonusHero": ""}
                     for i, (l, t) in enumerate([(l, t) for t in (3, 4, 5) for _, _, l in GEAR_SLOTS], start=1)]
    else:
        heroes = [hero_card("h00000001", "CH01", 1, 1), hero_card("h00000002", "EH03", 2, 1)]
        stage = 0
        items_held = [("CUR1", 5000), ("CUR2", 300)]
        equipment = []
    formation = [h["id"] for h in heroes[:5]] + [""] * (5 - min(5, len(heroes)))
    return {
        "banlockUser": {"isBan": False}, "totem": {}, "quest": {},
        "formationHeroes": {"mainFormation": formation}, "progress": {
            "currentLevel": 46 if veteran else 1, "currentExp": 1200 if veteran else 0,
            "currentLevelVip": 6 if veteran else 0, "piggyBank": 450 if veteran else 0,
            "currentIdleReward": {"startIdleTime": 0, "totalIdleTime": 0, "remainRewards": [],
                                  "claimedNumber": 12 if veteran else 0, "chests": [{}, {}]}},
        "inventory": {
            # The veteran chose the name "Veteran" long ago, as every arena champion does.
            "mainCharacter": {"equipmentCardIds": ["", "", "", ""], "sexIndex": 0,
                              "isShowHeadGear": True, "level": 46 if veteran else 1,
                              "renameTime": 1 if veteran else 0},
            "items": [{"itemId": i, "number": n} for i, n in items_held],
            "characterCards": [], "equipmentCards": equipment,
            "maxSlotChar": 200 if veteran else 100, "timeBuySlotChar": 0, "eggBoxes": [],
            "itemBoxResponseDtos": [], "heroResponseDtos": heroes,
            "lockRelicMaterial": False, "avatarFrames": []},
        "combatPower": VETERAN_POWER if veteran else 0, "tower": {"towerInfos": [
            {"type": t, "floors": 18 if veteran else 0, "lstHeroId": formation if veteran else [], "times": 0}
            for t in ("all", "human", "beast", "machine")]},
        "bounty": {}, "dungeon": {}, "store": {}, "library": {"unlockedCharacters": {}},
        "wallOfHonor": {}, "eventData": {}, "vipPointLoginReward": {},
        # The veteran has been through the intro and the spirit lodge's first visits.
        "tutorial": [{"feature": f, "part": p} for f, p in (
            ("intro", 99), ("firstGachaReset", 999), ("firstGachaRetire", 999),
            ("firstGachaRevert", 999))] if veteran else [],
        "id": "", "tokenAccess": "", "serverId": 1, "name": "Veteran" if veteran else "",
        "other": {}, "lb": {"currentAreaStage": stage}, "currRegion": "EU", "playFabMasterId": "",
        "challenge": {}, "pvp": {"attackFormation": formation, "defenceFormation": formation,
                                 "freeTicket": 5, "equipmentCardIds": ["", "", "", ""]},
        "prizeHunt": {}, "firstLogin": 0, "lastLogin": 0, "dailyLogin": [],
        "currentServerTimeWhenRequest": 0, "currentServerTimeWhenRequestByTimezone": 0,
        "isMaintenace": False, "iapData": {}, "gacha": {}, "accountId": "", "marketplaceId": "",
        "env": "live",
        "accountLogin": {"googleId": "", "gameCenterId": "", "facebookId": "", "drumvalePass": None},
        "profile": {"primaryHeroes": formation},
        "randomPool": {"gachaRates": [], "consumableEquipmentRates": [], "consumableHeroRates": [],
                       "consumableHeroTableRates": [], "idPool": []},
        "redDot": {}, "artifacts": {},
    }


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text_out = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    aside = path + ".part"
    with open(aside, "w", encoding="utf-8") as out:
        out.write(text_out)
    os.replace(aside, path)


# The built-in icon that the map rewards' preview shows beside each feature it unlocks: the
# hero, the battle or the shop icon (any other feature keeps the cell's padlock).
UNLOCK_ICONS = {
    "Hero": ("gacha", "starUpgrade", "autoMergeHero", "totem", "library", "spiritLodge",
             "elderTree", "union", "roster", "popularity", "blacksmith", "communityHouse"),
    "Battle": ("battleSpeedx2", "bounty", "tower", "generalTower", "raceTower", "arena",
               "dungeon", "challenge", "heroTrial", "maze", "arcanemaze", "mazeHardGate",
               "grandAdventure", "grandAdventures", "trainingCamp", "tokensHunter",
               "immortalIsland", "twistedboss", "mode", "wallOfHonor", "guild"),
    "Shop": ("shop", "heroStore", "mazeStore", "piggyBank", "battlePass", "mazeBattlePass",
             "fastReward", "godspeed", "idleLoot", "event", "sevendayEvent", "onlineReward"),
}


def unlock_icons(doc):
    icon_of = {feature: icon for icon, features in UNLOCK_ICONS.items() for feature in features}
    for unlock in doc.get("UnlockConfig", []):
        if not unlock.get("loadResource") and unlock["feature"] in icon_of:
            unlock["loadResource"] = icon_of[unlock["feature"]]
    return doc


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--texts", default="")
    parser.add_argument("--tables", default=os.path.join(os.path.dirname(__file__), "tables.json"))
    args = parser.parse_args()
    with open(args.tables, encoding="utf-8") as f:
        tables = json.load(f)
    base = {}
    if args.texts and os.path.exists(args.texts):
        with open(args.texts, encoding="utf-8") as f:
            base = json.load(f)
    features = load_features()

    def each(hook, doc, *more):
        for feature in features:
            if hasattr(feature, hook):
                getattr(feature, hook)(doc, *more)
        return doc

    config_doc = unlock_icons(each("config", config(tables)))
    write(os.path.join(args.out, "config", "ALL_CONFIG.json"), config_doc)
    write(os.path.join(args.out, "config", "ALL_SKILL_CONFIG.json"), each("skills", skills()))
    write(os.path.join(args.out, "config", "LOCALIZATION.json"), texts(base, features, config_doc))
    write(os.path.join(args.out, "saves", "fresh.json"), each("save", save(False), False))
    write(os.path.join(args.out, "saves", "veteran.json"), each("save", save(True), True))


def load_features():
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    modules = []
    # A feature's topics sit in its own folder; the order stays that of the file names.
    found = glob.glob(os.path.join(here, "features", "**", "*.py"), recursive=True)
    for path in sorted(found, key=os.path.basename):
        name = "content_" + os.path.splitext(os.path.basename(path))[0]
        source = importlib.util.spec_from_file_location(name, path)
        module = importlib.util.module_from_spec(source)
        source.loader.exec_module(module)
        modules.append(module)
    return modules


if __name__ == "__main__":
    main()
