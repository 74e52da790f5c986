"""Battle presentation content: the scenery of every area and special battle, and what the sample
skills do (damage, heals, statuses) with the statuses they lay."""
import make_content

# Campaign areas walk through six sceneries in turn, each with two colour groups.
SCENERIES = ["meadow", "forest", "coast", "canyon", "snow", "ember"]
# Towers, the boss dungeon and the arena stand on one fixed piece.
SPECIAL = {-1: "tower-0-1", -2: "tower-1-1", -3: "forest-1-1", -4: "tower-0-1",
           -5: "dungeon-0-1", -6: "arena-0-1"}

MODEL = "Velkar.Game.Model.{}, Assembly-CSharp"

# id, record type, behaviour, status kind, extra fields
STATUSES = [
    ("STATUS_BURN", "DpsStatus", "Negative", "Dps", {"PercentDamage": 0.15, "PerTime": 1}),
    ("STATUS_POISON", "DpsStatus", "Negative", "Dps", {"PercentDamage": 0.1, "PerTime": 0.5}),
    ("STATUS_STUN", "StunStatus", "Negative", "Stun", {}),
    ("STATUS_DEF_DOWN", "DebuffDefenceStatus", "Negative", "DebuffDefence",
     {"PercentDecrease": 0.2}),
    ("STATUS_SHIELD", "ShieldStatus", "Positive", "Shield", {"PercentAttack": 1.5}),
    ("STATUS_ATK_UP", "BuffAttackStatus", "Positive", "BuffAttack", {"PercentIncrease": 0.25}),
    ("STATUS_REGEN", "HpRecoveryStatus", "Positive", "HpRecovery",
     {"PercentHp": 0.04, "PerTime": 1}),
]
STATUS_NAMES = {"STATUS_BURN": "Burning", "STATUS_POISON": "Poisoned", "STATUS_STUN": "Stunned",
                "STATUS_DEF_DOWN": "Armor Break", "STATUS_SHIELD": "Shielded",
                "STATUS_ATK_UP": "Rallied", "STATUS_REGEN": "Regeneration"}


def config(doc):
    rows = [make_content.row(area=a, environmentId=f"{SCENERIES[(a - 1) % 6]}-{((a - 1) // 6) % 2}-0")
            for a in range(1, len(make_content.AREAS) + 1)]
    rows += [make_content.row(area=a, environmentId=e) for a, e in sorted(SPECIAL.items())]
    doc["EnvironmentConfig"] = rows


def status(sid, duration):
    _, kind, behaviour, _, extra = next(s for s in STATUSES if s[0] == sid)
    return dict({"$type": MODEL.format(kind), "IdStatus": sid, "Duration": duration,
                 "StatusBehavior": behaviour, "MaxMultiple": 3}, **extra)


def group(target, count, *instances, delay=0.0):
    return {"GroupIndex": 0, "DelayActive": delay,
            "Target": {"MultiTarget": count, "TargetType": target},
            "ListInstanceSkill": list(instances)}


def damage(percent):
    return {"$type": MODEL.format("DealDamageInstance"), "PercentDamage": percent,
            "Target": "Enemies"}


def heal(percent):
    return {"$type": MODEL.format("HealInstance"), "HealPercent": percent}


def add(*statuses):
    return {"$type": MODEL.format("AddStatusInstance"), "ListBaseStatus": list(statuses)}


# Four kinds of active skill, dealt out over the heroes in turn.
def active_groups(kind, n):
    power = 1.4 + 0.3 * (n - 1)
    if kind == 0:
        return [group("Enemies", 1, damage(power), add(status("STATUS_BURN", 4)))]
    if kind == 1:
        return [group("Enemies", 3, damage(power * 0.6), add(status("STATUS_DEF_DOWN", 5)))]
    if kind == 2:
        return [group("Alliance", 3, heal(0.8 * power), add(status("STATUS_REGEN", 5)))]
    return [group("Enemies", 1, damage(power * 1.2), add(status("STATUS_STUN", 1.5)), delay=0.3)]


def passive_groups(kind):
    if kind % 2 == 0:
        return [group("Self", 1, add(status("STATUS_SHIELD", 6)))]
    return [group("Alliance", 5, add(status("STATUS_ATK_UP", 6)))]


def skills(doc):
    for index, (_, (hid, *_r)) in enumerate(make_content.all_heroes()):
        kind = index % 4
        for n in (1, 2, 3):
            active = doc["DictActiveSkill"].get(f"{hid}-A{n}")
            if active is not None:
                active["ListGroupInstance"] = {"$type": "GroupInstanceActionList",
                                               "$values": active_groups(kind, n)}
            passive = doc["DictPassiveSkill"].get(f"{hid}-P{n}")
            if passive is not None:
                passive["ListGroupInstance"] = {"$type": "GroupInstanceActionList",
                                                "$values": passive_groups(kind + n)}
    for sid, _, behaviour, kind, _ in STATUSES:
        doc["DictStatus"][sid] = {"Id": sid, "Status": kind, "StatusBehavior": behaviour}


def texts(put):
    for sid, name in STATUS_NAMES.items():
        put(f"{sid}_NAME", name)
