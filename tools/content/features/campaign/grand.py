"""Grand adventure: three levels of 5 x 7 maps, the seven cell types, the enemies the server
places on enemy cells, and the relics (shared with the maze) that a victory offers."""
import make_content as mc

COLUMNS, ROWS = 5, 7
START = (2, 0)

# Cell letters: . empty, N normal enemy, L elite enemy, B boss, C campsite, H healing potion,
# R small reward. Rows are written top row first; row 0 is the bottom row on screen.
MAPS = {
    "GA1_1": ["R.B.R",
              ".H.C.",
              "..N..",
              "R.H..",
              "..R..",
              "H...R",
              "....."],
    "GA1_2": ["R.B.H",
              "N.L.N",
              ".H.R.",
              "C.N..",
              ".R.H.",
              "N...N",
              "R...."],
    "GA2_1": ["H.L.R",
              ".N.N.",
              "R.C.H",
              ".N.N.",
              "H.R..",
              ".N.N.",
              "R...C"],
    "GA2_2": ["R.B.R",
              "L.H.L",
              ".N.N.",
              "C.R.H",
              ".L.N.",
              "N.R.N",
              "H...R"],
    "GA2_3": ["H.B.C",
              "L.R.L",
              "N.N.N",
              ".H.R.",
              "L.N.L",
              "R.C.R",
              "N...H"],
    "GA3_1": ["R.L.H",
              "N.C.N",
              ".R.R.",
              "L.N.L",
              ".H.C.",
              "N.R.N",
              "H...R"],
    "GA3_2": ["C.B.R",
              "L.L.L",
              "H.R.H",
              "N.B.N",
              ".L.L.",
              "R.C.R",
              "L...H"],
}
TYPES = {".": "Empty", "N": "NormalEnemy", "L": "EliteEnemy", "B": "Boss", "C": "Campsite",
         "H": "HealingPotion", "R": "SmallReward"}
# Level id, maps, campaign stage that unlocks it, the earlier level and the share of it done.
LEVELS = [("1", ["GA1_1", "GA1_2"], 10001, ""),
          ("2", ["GA2_1", "GA2_2", "GA2_3"], 11001, "1-0.5"),
          ("3", ["GA3_1", "GA3_2"], 13001, "2-0.8")]
# Type, sprite of its tile icon, whether the list of levels must be fetched again after it.
CELL_TYPES = [("Empty", "grand_tile_empty", False), ("NormalEnemy", "grand_tile_enemy", False),
              ("EliteEnemy", "grand_tile_elite", False), ("Boss", "grand_tile_boss", True),
              ("Campsite", "grand_tile_campsite", False),
              ("HealingPotion", "grand_tile_potion", False),
              ("SmallReward", "grand_tile_chest", False)]
# Enemy teams by enemy cell type in the first level: hero, star, level. Each later level's
# enemies are LEVEL_STEP levels and one star stronger.
ENEMIES = {
    "NormalEnemy": [("CB01", 3, 40), ("CM02", 3, 40), ("CI01", 3, 42)],
    "EliteEnemy": [("EB03", 4, 60), ("EM04", 4, 60), ("EI04", 4, 62), ("CT02", 3, 58)],
    "Boss": [("LB05", 5, 80), ("LI05", 5, 80), ("EM03", 5, 76), ("ET04", 5, 76), ("LM06", 5, 78)],
}
LEVEL_STEP = 20
# id, rarity, icon glyph sprite, combat-power increase, heroes concerned
RELICS = [("RELIC_LIONHEART", "Legendary", "relic_icon_lionheart", 0.12, "All"),
          ("RELIC_STORMGLASS", "Legendary", "relic_icon_stormglass", 0.10, "Far"),
          ("RELIC_IRONBARK", "Elite", "relic_icon_ironbark", 0.08, "Close"),
          ("RELIC_EMBERSEED", "Elite", "relic_icon_emberseed", 0.07, "Human"),
          ("RELIC_MOONDEW", "Elite", "relic_icon_moondew", 0.06, "Beast"),
          ("RELIC_COGWORK", "Rare", "relic_icon_cogwork", 0.05, "Machine"),
          ("RELIC_GRAVEBLOOM", "Rare", "relic_icon_gravebloom", 0.04, "Immortal"),
          ("RELIC_HALO", "Rare", "relic_icon_halo", 0.05, "Transcended")]
RARITY_COLOURS = [("Legendary", "#F9A125"), ("Elite", "#FA86FD"), ("Rare", "#23D0FB")]


def cell_rewards(letter, level, row):
    if letter == "R":
        return mc.items(("CUR1", 20000 * level + 2000 * row), ("CUR2", 20 * level))
    if letter in "NLB":
        return mc.items(("CUR1", {"N": 8000, "L": 15000, "B": 30000}[letter] * level),
                        ("CUR5", {"N": 4000, "L": 8000, "B": 20000}[letter] * level))
    return ""


def enemy_rows():
    rows = []
    for level_index in range(1, len(LEVELS) + 1):
        for kind, team in ENEMIES.items():
            for i, (hero, star, level) in enumerate(team, start=1):
                rows.append(mc.row(id=f"GAE{level_index}_{kind}_{i}", enemyId=hero,
                                   star=star + level_index - 1,
                                   level=level + LEVEL_STEP * (level_index - 1),
                                   equipments="", signature="", artifact=""))
    return rows


def map_rows():
    maps, cells = [], []
    for level_index, (_level, map_ids, _stage, _prev) in enumerate(LEVELS, start=1):
        for order, map_id in enumerate(map_ids, start=1):
            grid = MAPS[map_id]
            assert len(grid) == ROWS and all(len(line) == COLUMNS for line in grid), map_id
            maps.append(mc.row(mapId=map_id, row=ROWS, col=COLUMNS, campsiteStar=4 + level_index,
                               campsiteLevel=60 + 20 * level_index,
                               relic="Legendary-10;Elite-35;Rare-55",
                               rewards=mc.items(("CUR2", 150 * level_index + 50 * order),
                                                ("CUR1", 100000 * level_index), ("CUR8", order)),
                               startColumn=START[0], startRow=START[1]))
            for top_index, line in enumerate(grid):
                row = ROWS - 1 - top_index
                for col, letter in enumerate(line):
                    kind = TYPES[letter]
                    team = [f"GAE{level_index}_{kind}_{i}" for i in range(1, len(ENEMIES[kind]) + 1)] \
                        if kind in ENEMIES else []
                    cells.append(mc.row(mapId=map_id, column=col, row=row, type=kind,
                                        listEnemy=";".join(team),
                                        percentHealing=0.3 if letter == "H" else 0,
                                        rewards=cell_rewards(letter, level_index, row)))
    return maps, cells


def config(doc):
    maps, cells = map_rows()
    doc["AdventureMap"] = maps
    doc["AdventureCell"] = cells
    doc["AdventureEnemy"] = enemy_rows()
    doc["AdventureEquipment"] = []
    doc["AdventureSignature"] = []
    doc["AdventureArtifact"] = []
    doc["GrandLevelConfig"] = [mc.row(level=l, mapId=";".join(m), unlockStage=s, unlockLevel=p)
                               for l, m, s, p in LEVELS]
    doc["GrandCellTypeConfig"] = [
        mc.row(cellType=kind, callServerWhenUnlock=True,
               checkReceivedRewardWhenUnlock=kind == "SmallReward",
               statusWhenReceivedReward="Completed" if kind == "SmallReward" else "",
               callServerIfReceivedRewardWhenUnlock=False,
               statusAfterUnlock="Completed" if kind == "Empty" else "Ready",
               title=f"STRING_GRAND_CELL_{kind.upper()}",
               content=f"STRING_GRAND_CELL_{kind.upper()}_DESC",
               isNeedReloadLevelListWhenUnlock=reload, sprite=sprite)
        for kind, sprite, reload in CELL_TYPES]
    if not doc.get("MazeRelicConfig"):
        doc["MazeRelicConfig"] = [mc.row(id=i, rarity=r, icon=icon, cpIncrease=cp, targetIcon=t)
                                  for i, r, icon, cp, t in RELICS]
    if not doc.get("RelicRarityConfig"):
        doc["RelicRarityConfig"] = [mc.row(id=r, nameColor=c) for r, c in RARITY_COLOURS]
    # The potion a healing cell gives is shown like an item, though it stays in the level.
    doc["ItemConfig"].append(mc.row(itemId="CUR_HEALING_POTION", typeItem="Currency", rarity="Green",
                                    ignoreInInventory=True, overrideIcon="", privePerItem="",
                                    activeBuy=False, tier="", race="Unknown",
                                    animationPosition=""))
