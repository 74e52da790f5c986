"""Guild skills: five skills a range, each level paid with skill pages and gold, the last skill of
a range a ladder of passive skills; the skill pages themselves and the veteran's research. The
sandbox reads the same rows to charge research and refund a reset."""
import make_content as mc

MAX_LEVEL = 30
# id, range, name, stat per level ("" for the final skill), prerequisite of the first step
SKILLS = [
    ("CS01", "Close", "Iron Will", "Attack-0.02", ""),
    ("CS02", "Close", "Stone Skin", "Defense-0.02", "CS01-1"),
    ("CS03", "Close", "Battle Hymn", "Hp-0.03", "CS02-2"),
    ("CS04", "Close", "Keen Edge", "Critical-0.01", "CS03-2"),
    ("CS05", "Close", "Vanguard Oath", "", "CS04-1"),
    ("FS01", "Far", "Eagle Eye", "Attack-0.02", ""),
    ("FS02", "Far", "Quick Draw", "AttackRate-0.01", "FS01-1"),
    ("FS03", "Far", "Deep Focus", "CriticalDamage-0.03", "FS02-2"),
    ("FS04", "Far", "Windrunner", "Hp-0.02", "FS03-2"),
    ("FS05", "Far", "Skyfall Pact", "", "FS04-1"),
]
GLYPHS = {"CS01": "🛡️", "CS02": "🪨", "CS03": "🥁", "CS04": "🗡️", "CS05": "⚔️",
          "FS01": "🦅", "FS02": "🏹", "FS03": "🎯", "FS04": "🌪️", "FS05": "☄️"}
# The passive ladder of each final skill, level 1 first.
PASSIVES = {"CS05": [("GSC1", "Shield Wall", "Close heroes take 5% less damage."),
                     ("GSC2", "Hold the Line", "Close heroes take 8% less damage and heal 2% a turn."),
                     ("GSC3", "Unbroken", "Close heroes take 12% less damage and heal 4% a turn.")],
            "FS05": [("GSF1", "Volley", "Far heroes deal 5% more damage."),
                     ("GSF2", "Rain of Arrows", "Far heroes deal 8% more damage to the back line."),
                     ("GSF3", "Starfall", "Far heroes deal 12% more damage and strike first.")]}
DESCRIPTIONS = {
    "CS01": "Raises the attack of close heroes.", "CS02": "Raises the defence of close heroes.",
    "CS03": "Raises the health of close heroes.", "CS04": "Raises the critical chance of close heroes.",
    "CS05": "Unlocks the passive skills of the vanguard.",
    "FS01": "Raises the attack of far heroes.", "FS02": "Raises the attack speed of far heroes.",
    "FS03": "Raises the critical damage of far heroes.", "FS04": "Raises the health of far heroes.",
    "FS05": "Unlocks the passive skills of the archers.",
}
VETERAN_LEVELS = {"CS01": 12, "CS02": 9, "CS03": 3, "CS05": 1, "FS01": 4, "FS02": 1}


def cost(final):
    steps = [(("CUR18", 5 + 5 * i), ("CUR1", 20_000 * (i + 1))) for i in range(3)]
    if final:
        steps = [(("CUR18", 60 * (i + 1)), ("CUR1", 200_000 * (i + 1))) for i in range(3)]
    return "|".join(mc.items(*s) for s in steps)


def config(doc):
    doc["GuildSkillConfig"] = [
        mc.row(id=i, icon="", descriptionKey="", sliderLength=10,
               unlockCondition=pre, maxLevel=3 if not stat else MAX_LEVEL, cost=cost(not stat),
               bonusCostTenLevel=mc.items(("CUR2", 50)), statPerLevel=stat,
               skills=";".join(p for p, *_ in PASSIVES.get(i, [])), range=r)
        for i, r, _n, stat, pre in SKILLS]
    if not any(r["itemId"] == "CUR18" for r in doc["ItemConfig"]):
        doc["ItemConfig"].append(mc.row(itemId="CUR18", typeItem="Currency", rarity="Purple",
                                        ignoreInInventory=False, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition="bag"))


def texts(put):
    put("TOOLTIP_NAME_CUR18", "Skill Pages")
    put("TOOLTIP_DESC_CUR18", "Pages of guild lore, spent to research guild skills.")
    for i, _r, name, *_ in SKILLS:
        put(f"STRING_SKILL_TITLE_{i}", DESCRIPTIONS[i])
        put(f"STRING_SKILL_NAME_{i}", name)
    for ladder in PASSIVES.values():
        for pid, name, desc in ladder:
            put(f"SKILL_PASSIVE_{pid}", name)
            put(f"DESC_SKILL_PASSIVE_{pid}", desc)


def save(doc, veteran):
    guild = doc.setdefault("guild", {})
    guild["guildSkills"] = ([{"id": i, "level": VETERAN_LEVELS.get(i, 0)} for i, *_ in SKILLS]
                            if veteran else [])
    if veteran:
        doc["inventory"]["items"].append({"itemId": "CUR18", "number": 600})
