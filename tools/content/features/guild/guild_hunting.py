"""Guild hunting: the solo boss, the team boss and the three twisted-realm bosses with their skills,
the damage ladders of each kind, the chest milestones, the twisted realm's mastery rewards, the
boss chests shown as a fight's rewards, and the veteran's standing against every boss. The
sandbox reads the same tables to pay out fights and raids."""
import make_content as mc

# id, name, race, active skill glyph name, passive names, size, attack, defence, star.
BOSSES = [
    ("B3", "Gorehide the Tyrant", "Beast", ("Tusk Quake", "Thick Hide", "Blood Frenzy"), 2.2, 900, 400, 5),
    ("B5", "Ironmaw Colossus", "Machine", ("Furnace Breath", "Steel Plating", "Overdrive"), 2.4, 1300, 600, 6),
    ("B1", "The Hollow King", "Human", ("Crown of Ash", "Royal Guard", "Endless Court"), 2.0, 1100, 500, 6),
    ("B2", "Thornmother", "Beast", ("Bramble Storm", "Regrowth", "Poison Bloom"), 2.1, 1150, 520, 6),
    ("B4", "Seraph of Ruin", "Transcended", ("Fallen Light", "Halo Shield", "Judgement"), 2.0, 1250, 560, 6),
]
# How each boss strikes and who it is: the tyrant's blades, the colossus's blunt fists, the king's
# shadow daggers, the thornmother's spells and the seraph's blade.
BOSS_LOOKS = {"B3": ("Slash", "Male"), "B5": ("Blunt", "Male"), "B1": ("Pierce", "Male"),
              "B2": ("Magic", "Female"), "B4": ("Slash", "Female")}
BOSS_STORIES = {
    "B1": "A king who ruled an empty city for a thousand years. His court of shadows fights for him.",
    "B2": "The mother of every thorn in the wild. Her brambles heal her while they bleed you.",
    "B4": "Once a guardian of the skies, now a blade of judgement that spares no one.",
}

# The damage ladders: level n's threshold is also the boss's health at that level. A veteran's
# fight deals some four million to the solo boss, so the ladders climb well past that: a best
# damage always has a chest above it to reach.
SOLO_LADDER = [20_000, 50_000, 100_000, 180_000, 300_000, 600_000, 1_200_000, 2_400_000,
               4_800_000, 8_000_000]
TEAM_LADDER = [40_000, 100_000, 200_000, 360_000, 600_000, 1_200_000, 2_400_000, 4_800_000,
               9_600_000, 16_000_000]
TWISTED_LADDER = [30_000, 80_000, 160_000, 300_000, 500_000, 800_000, 1_200_000, 1_800_000]
# The mastery rewards of the twisted realm's levels; the last two levels pay nothing extra.
TWISTED_REWARDS = {1: (("HG", 20), ("CUR10", 100)), 2: (("HG", 40), ("CUR10", 200)),
                   3: (("HG", 60), ("CUR10", 300), ("CUR8", 1)),
                   4: (("HG", 80), ("CUR10", 400), ("CUR8", 2)),
                   5: (("HG", 120), ("CUR10", 600), ("CUR8", 3)),
                   6: (("HG", 160), ("CUR10", 800), ("CUR8", 5))}
# The chest of each milestone: the ladder level it stands for and its picture.
CHESTS = [(1, "guild_boss_chest_wood"), (2, "guild_boss_chest_wood"),
          (3, "guild_boss_chest_silver"), (4, "guild_boss_chest_silver"),
          (5, "guild_boss_chest_gold"), (6, "guild_boss_chest_gold"),
          (7, "guild_boss_chest_crystal"), (8, "guild_boss_chest_crystal"),
          (9, "guild_boss_chest_crystal"), (10, "guild_boss_chest_crystal")]
# The boss chests a fight can bring, shown on the hunting page.
BOSS_CHESTS = [("WC03", "Purple", "Hunter's Weapon Crate"), ("HC03", "Purple", "Hunter's Helm Crate"),
               ("AC03", "Purple", "Hunter's Armour Crate"), ("WF04", "Purple", "Hunter's Relic Shard"),
               ("WC04", "Yellow", "Tyrant's Weapon Crate"), ("HC04", "Yellow", "Tyrant's Helm Crate"),
               ("AC04", "Yellow", "Tyrant's Armour Crate"), ("WF06", "Yellow", "Tyrant's Relic Shard")]


def ladder(thresholds, rewards=None):
    return [mc.row(bossLevel=level, heal=0, dmg=dmg,
                   rewardDungeon=mc.items(*(rewards or {}).get(level, ())))
            for level, dmg in enumerate(thresholds, start=1)]


def config(doc):
    doc["DungeonBossConfig"] = [
        mc.row(bossId=bid, race=race, skillId=f"{bid}-A1", passiveSkillId=f"{bid}-P1;{bid}-P2",
               size=size, maxHp=SOLO_LADDER[0], hpGrowth=0, attack=attack, attackGrowth=40,
               defenseGrowth=20, critical=0.1, criticalDamage=1.5, speedRun=2, distanceAttack=2.5,
               delayAttack=1.6, attackTime=1, attackDealDmgTime=0.5, skillTime=1.5,
               projectileSpeed=8, star=star, defence=defence, attackType=BOSS_LOOKS[bid][0],
               skillType=BOSS_LOOKS[bid][0], sex=BOSS_LOOKS[bid][1])
        for bid, _name, race, _skills, size, attack, defence, star in BOSSES]
    doc["GuildSoloBossRewardConfig"] = ladder(SOLO_LADDER)
    doc["GuildTeamBossRewardConfig"] = ladder(TEAM_LADDER)
    doc["GuildTwistedBossRewardConfig"] = ladder(TWISTED_LADDER, TWISTED_REWARDS)
    doc["GuildBossChestConfig"] = [mc.row(bossLevel=level, chestId=chest) for level, chest in CHESTS]
    doc["DungeonConstant"] = [mc.row(atkConstant=1, defConstant=1)]
    doc["UnlockConfig"] += [mc.row(feature="twistedboss", require=5001, showPopup=False,
                                   ItemShowPopup="", loadResource="")]
    # The guild store's coin, which the bosses pay out.
    chests = [("CUR10", "Yellow", "Guild Seal")] + BOSS_CHESTS
    for item_id, rarity, _name in chests:
        if any(r["itemId"] == item_id for r in doc["ItemConfig"]):
            continue
        doc["ItemConfig"].append(mc.row(itemId=item_id, typeItem="Currency" if item_id == "CUR10" else "Material",
                                        rarity=rarity,
                                        ignoreInInventory=False, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition="bag"))


def skills(doc):
    for bid, *_ in BOSSES:
        doc["DictActiveSkill"][f"{bid}-A1"] = {
            "$type": "Velkar.Game.Model.SkillModel, Assembly-CSharp", "Id": f"{bid}-A1",
            "Cooldown": 7, "ListGroupInstance": {"$type": "GroupInstanceActionList", "$values": []}}
        for n in (1, 2):
            doc["DictPassiveSkill"][f"{bid}-P{n}"] = {
                "$type": "Velkar.Game.Model.PassiveSkillModel, Assembly-CSharp", "Id": f"{bid}-P{n}",
                "BaseTriggerSkill": None,
                "ListGroupInstance": {"$type": "GroupInstanceActionList", "$values": []}}


def texts(put):
    for bid, name, _race, (active, passive1, passive2), *_ in BOSSES:
        put(f"CHARACTER_{bid}", name)
        # What a tap on the boss in its lobby names, as the heroes' own tips do.
        put(f"TOOLTIP_ICON_{bid}", name)
        put(f"SKILL_ACTIVE_{bid}_A1", active)
        put(f"DESC_SKILL_ACTIVE_{bid}_A1", f"{name} strikes the whole front line for 180% attack.")
        put(f"SKILL_PASSIVE_{bid}_P1", passive1)
        put(f"DESC_SKILL_PASSIVE_{bid}_P1", f"{name} takes 15% less damage from every blow.")
        put(f"SKILL_PASSIVE_{bid}_P2", passive2)
        put(f"DESC_SKILL_PASSIVE_{bid}_P2", f"Each time {name} grows angrier, its attack rises by 10%.")
    for bid, story in BOSS_STORIES.items():
        put(f"STRING_TWISTED_BOSS_NEXT_BOSS_DES_{bid}", story)
    for item_id, _rarity, name in [("CUR10", "Yellow", "Guild Seal")] + BOSS_CHESTS:
        put(f"TOOLTIP_NAME_{item_id}", name)
        put(f"TOOLTIP_DESC_{item_id}", "Won from the guild's bosses. Open it for a piece of its kind.")
    put("TOOLTIP_DESC_CUR10", "Earned by guild donations and missions.")


def save(doc, veteran):
    guild = doc.setdefault("guild", {})
    for member in ("soloBossTicket", "teamBossTicket", "twistedBossTicket"):
        guild.setdefault(member, 0)
    # The sandbox rolls the reset times on at the first sign-in.
    guild.setdefault("resetSoloBossTime", 0)
    guild.setdefault("endTeamBossTime", 0)
    guild.setdefault("nextTwistedBossResetTime", 0)
    guild.setdefault("currentTwistedBoss", "B1" if veteran else "")

    # The veteran has fought every boss already, each time with the campaign's team; the lobby
    # of a boss opens on the team last sent against it.
    team = list((doc.get("formationHeroes") or {}).get("mainFormation") or []) if veteran else []

    def record(boss, damage=0, last=0, level=0):
        return {"bossId": boss, "damage": damage, "levelReward": level, "formations": list(team),
                "lastDamage": last, "lastLevelReward": level}
    if veteran:
        guild["soloBoss"] = record("B3", 186_400, 172_000)
        guild["teamBoss"] = record("B5")
        guild["twistedBosses"] = [record("B1", 640_000, 640_000, 5), record("B2", 95_000, 95_000, 2)]
    else:
        guild.setdefault("soloBoss", None)
        guild.setdefault("teamBoss", None)
        guild.setdefault("twistedBosses", [])
