"""The hero trial: ten stages of bot teams that grow stage by stage (the sandbox draws the same
teams), the heroes each stage lends, the gear of the stronger bots, and the veteran's lent hero."""
import make_content as mc

STAGES = 10
LENT_HERO = "LH11"
# A loan that outlasts any session of the sample game (2100-01-01).
LOAN_END_MS = 4_102_444_800_000


def bot_team(stage):
    """Slot by slot as the sandbox fights them: more bots on later stages, empty slots after."""
    slots = []
    for slot in range(5):
        if slot > stage // 2 + 1:
            slots.append("")
            continue
        hero = "CB01" if slot % 2 else "CH01"
        entry = f"{hero}-{10 * stage}-{1 + stage // 3}"
        if stage >= 5 and slot == 0:
            entry += "-BOTGEAR1" if stage < 8 else "-BOTGEAR2"
        slots.append(entry)
    return ";".join(slots)


def lent_heroes(stage):
    level = 30 + 10 * stage
    return f"{LENT_HERO}-{level}-12;LB06-{level}-10;EM04-{level}-8"


def config(doc):
    doc["HeroTrialStageConfig"] = [
        mc.row(stage=str(s), botFormation=bot_team(s), trialHeroes=lent_heroes(s),
               heroRequired=f"CT02-{30 + 10 * s}-5")
        for s in range(1, STAGES + 1)]
    doc["HeroTrialBotEquipmentConfig"] = [
        mc.row(groupId="BOTGEAR1", equipment="EQW2-10;EQA2-10"),
        mc.row(groupId="BOTGEAR2", equipment="EQW3-20;EQA3-20;EQH3-20"),
    ]


def save(doc, veteran):
    doc["heroTrial"] = {"followerId": LENT_HERO, "timeEndTrial": LOAN_END_MS} if veteran else {}
    # The veteran reaches the trial from its banner on the events' adventure tab.
    if veteran:
        doc["events"]["eventList"].append({"eventId": "HeroTrial", "eventType": "Adventure",
                                           "endTime": 1, "dailyRewards": []})
