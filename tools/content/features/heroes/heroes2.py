"""Account-wide hero progression and the spirit lodge: the elder tree, the union combos, the
totem's slots, the revert rules, the hero slot price and, in the veteran save, a grown tree with
spirits to claim, bought totem slots with a blessed hero, and a spare copy of a 14-star hero
to revert."""
import make_content as mc

BRANCHES = [("H", "Human", 1005), ("B", "Beast", 2010), ("M", "Machine", 3001),
            ("I", "Immortal", 4001), ("T", "Transcended", 5001)]
POOL_ID = "ELDER_POOL"
TREE_LEVELS = 30
SKILL_NAMES = {  # per people: three branch skills
    "H": ["Banner of the Cities", "Steady Shields", "Rallying Horn"],
    "B": ["Pack Instinct", "Thick Hide", "Howl of the Moon"],
    "M": ["Overclock", "Plated Core", "Targeting Array"],
    "I": ["Grave Hunger", "Undying Will", "Shade Step"],
    "T": ["Radiant Aura", "Sky Ward", "Choir of Dawn"],
}

# Totem slots, numbered from 0 as the list runs: price in totem points, in gems when the points
# are short, cooldown seconds. Slot n prices the purchase made while the player owns n slots.
TOTEM_SLOTS = [(0, 200, 50, 900), (1, 400, 100, 1800), (2, 800, 200, 3600), (3, 1600, 400, 7200),
               (4, 3200, 800, 14400), (5, 6400, 1600, 28800)]

# Union combos: id, name, heroes, bonus per step (flat).
COMBOS = [
    ("UC_CITIES", "Guardians of the Cities", ["CH01", "EH03", "EH04", "LH11"]),
    ("UC_WILD", "Call of the Wild", ["CB01", "EB03", "LB05", "LB06"]),
    ("UC_FOUNDRY", "Foundry Masters", ["CM01", "EM03", "LM05"]),
    ("UC_SHADES", "Court of Shades", ["EI03", "LI05", "LI06"]),
]


def tree_rows():
    rows = []
    for level in range(1, TREE_LEVELS + 1):
        rows.append(mc.row(
            level=level,
            poolCost=mc.items(("CUR1", 4000 * level), ("CUR6", 60 * level)),
            branchCost=mc.items(("CUR1", 2500 * level), ("CUR6", 40 * level)),
            maxLevelFaction=5 if level == 1 else 2,
            bonusStat=f"Attack-{6};Hp-{60};Defense-{3}",
            bonusStatOfBranch=f"Attack-{12 * level};Hp-{120 * level};Defense-{6 * level}",
            percentBonusStatOfBranch=(f"Attack-{0.01 * level:.2f};Hp-{0.01 * level:.2f};"
                                      f"Defense-{0.005 * level:.3f}")))
    return rows


# A banner's heroes stand this far left and right of its middle, so that the outer ones stay
# inside the combo screen's banner when a tall screen scales it by 1.5; a little below the
# middle.
BANNER_SPREAD = 240
BANNER_HEIGHT = -10


def placement_number(value):
    # Placements write a minus as "*", the "-" parting keys from values.
    return f"{value:g}".replace("-", "*")


def banner_place(hero, index, count, scale=1):
    # Spread evenly over the banner; those right of the middle turn round to face the others.
    at = round(BANNER_SPREAD * (2 * index / max(1, count - 1) - 1)) if count > 1 else 0
    return (f"heroId-{hero};positionX-{placement_number(at)};"
            f"positionY-{placement_number(BANNER_HEIGHT)};scale-{scale:g};"
            f"flip-{'True' if at > 0 else 'False'}")


def config(doc):
    doc["ElderTreeConfig"] = [mc.row(id=POOL_ID, type="All", skills="", unlockSkillStageRequire=0,
                                     race="Unknown")]
    doc["ElderTreeConfig"] += [
        mc.row(id=f"ELDER_{race.upper()}", type="Faction",
               skills=";".join(f"ETS_{letter}{n}" for n in (1, 2, 3)),
               unlockSkillStageRequire=stage, race=race)
        for letter, race, stage in BRANCHES]
    doc["ElderTreeSkill"] = [mc.row(id=f"ETS_{letter}{n}",
                                    unlockLevel=";".join(str(n * 3 + 5 * k) for k in range(3)))
                             for letter, _, _ in BRANCHES for n in (1, 2, 3)]
    doc["ElderTreeLevelConfig"] = tree_rows()
    doc["ElderTreeSpiritConfig"] = [mc.row(star=star, reward=mc.items(("CUR2", 10 * star), ("CUR1", 2000 * star)))
                                    for star in (5, 7, 9, 10, 12, 14)]
    doc["ElderTreeConst"] = [mc.row(maxDistanceLevelFaction=10, levelPoolToUnlockFaction=1,
                                    levelPoolToLevelUpFaction=2,
                                    feeResetBranchLevel=mc.items(("CUR2", 200)))]
    doc["TotemSlotCost"] = [mc.row(slot=s, totemPointRequire=p, hardCurrencyRequire=g, cooldown=c)
                            for s, p, g, c in TOTEM_SLOTS]
    doc["RevertHeroConfig"] = [mc.row(star=s, returnHero=2, returnHeroStar=max(1, s - 3),
                                      returnItem=10 * s) for s in range(3, 10)]
    doc["SpecialRevertHeroConfig"] = [mc.row(star=s, returnHero=1, returnHeroStar=max(1, s - 2),
                                             returnItem=0) for s in range(3, 10)]
    doc["RosterConstant"] = [mc.row(price=mc.items(("CUR2", 100)),
                                    priceIncrease=mc.items(("CUR2", 50)), maxPrice=300,
                                    expandTime=2)]
    doc["UnionBonus"] = [mc.row(id=f"{cid}_{n}",
                                detail=f"Attack-{20 * n};Hp-{200 * n};Defense-{10 * n}")
                         for cid, _, heroes in COMBOS for n in range(1, len(heroes) + 1)]
    doc["UnionCombo"] = [mc.row(
        id=cid, customBanner="", customBannerBackground="", heroes=";".join(heroes),
        heroesDetail="|".join(banner_place(h, i, len(heroes)) for i, h in enumerate(heroes)),
        bonusId=";".join(f"{cid}_{n}" for n in range(1, len(heroes) + 1)),
        collectionRewards=mc.items(("CUR2", 300), ("CUR8", 5)), flag="Active",
        # The combo screen's heroes are larger: four of them stand a little smaller to keep apart.
        heroesComboDetail="|".join(banner_place(h, i, len(heroes), 1 if len(heroes) < 4 else 0.85)
                                   for i, h in enumerate(heroes))) for cid, _, heroes in COMBOS]
    doc["UnionConst"] = [mc.row(defaultBanner="union_banner_{id}",
                                defaultBannerBackground="union_background_{id}")]
    doc["GameplayConfig"][0].update(mc.row(revertHeroCost=mc.items(("HG", 100)),
                                           costLimitChar="CUR2-100-5"))
    doc["FeatureConstant"][0].update(mc.row(totemRemoveCooldownCost=mc.items(("HG", 30))))
    doc["UnlockConfig"] += [mc.row(feature=f, require=r, showPopup=False, ItemShowPopup="",
                                   loadResource="")
                            for f, r in (("elderTree", 3001), ("communityHouse", 3001))]


def texts(put):
    for letter, _, _ in BRANCHES:
        for n, name in enumerate(SKILL_NAMES[letter], start=1):
            put(f"ETS_{letter}{n}", name)
    for cid, name, _ in COMBOS:
        put(f"STRING_TITLE_{cid}", name)


def save(doc, veteran):
    held = doc["inventory"]["items"]
    doc["gacha"].update({"autoRetire": False, "enablePremiumRetire": False})
    if not veteran:
        doc["progress"]["elderTrees"] = []
        doc["progress"]["notClaimedElderTreeSpirits"] = []
        return
    progress = doc["progress"]
    progress["elderTrees"] = [{"id": POOL_ID, "level": 4}] + [
        {"id": f"ELDER_{race.upper()}", "level": level}
        for (_, race, _), level in zip(BRANCHES, (6, 4, 3, 0, 0))]
    # Five spirits: more than one row of the claim popup.
    progress["notClaimedElderTreeSpirits"] = [
        {"followerId": "LH11", "stars": [10, 12]}, {"followerId": "EB03", "stars": [7]},
        {"followerId": "LB05", "stars": [5, 9]}]
    heroes = doc["inventory"]["heroResponseDtos"]
    # A spare copy of a 14-star hero, which the lodge can revert, and a one-star hero to retire.
    spare = mc.hero_card("h00002001", "LH11", 5, 40)
    spare["createdAt"] = 1_700_000_100_000
    heroes.append(spare)
    for i, hid in enumerate(("CH02", "CB02", "CM02"), start=2):
        card = mc.hero_card(f"h0000200{i}", hid, 1, 1 + 4 * (i - 2))
        card["createdAt"] = 1_700_000_100_000 + i
        heroes.append(card)
    formation = set(doc["formationHeroes"]["mainFormation"])
    blessed = next(h for h in heroes if h["id"] not in formation and h["star"] >= 4)
    # The blessed hero stands at the totem's level; its own, which the slot gives back when it
    # leaves, is lower.
    own_level = max(1, blessed["level"] // 4)
    doc["totem"] = {"mainHeroList": [], "minLevel": 0, "totemSlotList": [
        {"originalLevel": own_level, "characterCardId": blessed["id"], "cooldown": 0},
        {"originalLevel": 1, "characterCardId": "", "cooldown": 0}]}
