"""Heroes: star-upgrade requirements, the unlocks of the hero screens, the level-up offer levels,
the hero screens' texts and, in the veteran save, heroes to merge and library rewards to claim."""
import make_content as mc

# Target star -> (same hero id?, star of every material, number of materials). Two and four
# stars merge with copies of the same hero; three stars with two heroes of the same people.
ORDINARY = {2: (True, 1, 1), 3: (True, 2, 1), 4: (False, 3, 2), 5: (True, 4, 2)}
SPECIAL = {2: (True, 1, 1), 3: (True, 2, 1), 4: (True, 3, 1), 5: (True, 4, 2)}


def requirement_rows(table, later_same_id):
    rows = []
    for star in range(2, 16):
        same, need, count = table.get(star, (later_same_id, min(star - 1, 5), 2))
        rows.append(mc.row(star=star, typeRequire="SameId" if same else "SameRace",
                           starRequire=need, quantityRequire=count))
    return rows


def level_cost(level):
    """Gold, which idle loot, fast rewards and stages bring, and power essence from level 200."""
    pairs = [("CUR1", 30 * level ** 1.35)]
    if level >= mc.ESSENCE_LEVEL:
        pairs.append(("CUR6", 8 * level ** 1.2))
    return mc.items(*pairs)


def config(doc):
    doc["LevelUpCost"] = [mc.row(level=level, cost=level_cost(level))
                          for level in range(1, mc.MAX_LEVEL + 1)]
    doc["StarUpgradeConfig"] = requirement_rows(ORDINARY, False)
    doc["SpecialStarUpgradeConfig"] = requirement_rows(SPECIAL, True)
    doc["UnlockConfig"] += [mc.row(feature=f, require=r, showPopup=False, ItemShowPopup="",
                                   loadResource="")
                            for f, r in (("roster", 0), ("starUpgrade", 1002),
                                         ("autoMergeHero", 1004), ("popularity", 2005),
                                         ("spiritLodge", 3001))]
    doc.setdefault("FlashSaleTriggerConfig", [])
    doc["FlashSaleTriggerConfig"] += [
        mc.row(id=f"hero_level_{level}", triggerType="ReachHeroLevel", requireNumber=level,
               offerIds="", localizeKey="STRING_BOOSTER_BUNDLE_MERGE_TEXT")
        for level in (30, 60)]




def texts(put):
    # The screens' own texts, the sample heroes' names and stories included, are in
    # assets/text/heroes.json; the item names of the currencies belong to the content.
    for item, _kind, _rarity, name in mc.CURRENCIES:
        put(f"TOOLTIP_NAME_{item}", name)


def save(doc, veteran):
    held = doc["inventory"]["items"]
    held.append({"itemId": "CUR5", "number": 2_000_000 if veteran else 3000})
    if not veteran:
        return
    heroes = doc["inventory"]["heroResponseDtos"]
    start = 1001
    # Copies to merge: three 2-star Seleners and three 4-star Ursas (automatic ascend), four
    # 3-star heroes of the iron foundries (smart ascend, once the copies are merged), and a
    # locked 3-star Kestrel that must stay.
    extra = ([("EH04", 2, 12)] * 3 + [("EB03", 4, 30)] * 3 +
             [("EM03", 3, 25), ("EM04", 3, 8), ("EM03", 3, 40), ("LM05", 3, 1)] +
             [("EH03", 3, 20)])
    for i, (hid, star, level) in enumerate(extra, start=start):
        card = mc.hero_card(f"h{i:08d}", hid, star, level)
        card["createdAt"] = 1_700_000_000_000 + i
        heroes.append(card)
    heroes[-1]["locked"] = True
    library = doc["library"]["unlockedCharacters"]
    for n, hero in enumerate(heroes):
        hid = hero["followerId"]
        entry = library.setdefault(hid, {"followerId": hid, "claimedReward": n % 4 != 1,
                                         "maxStarReach": 0})
        entry["maxStarReach"] = max(entry["maxStarReach"], hero["star"])
