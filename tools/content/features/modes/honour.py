"""The wall of honour: the milestones of its five ladders (campaign stages and the floors of the
race towers and the world tower) and the veteran's own ladder scores and claims."""
import make_content as mc

# Campaign stages (area x 1000 + stage) that the first players to reach them are carved for.
STAGES = [1020, 3020, 5020, 8020, 10020, 12010, 14020, 17020, 19020]
# Floors of each tower; every tower has its own steps.
FLOORS = {
    "HumanProgression": [5, 10, 15, 20, 25, 30, 40, 50],
    "BeastProgression": [5, 10, 20, 30, 45, 60],
    "MachineProgression": [4, 8, 12, 20, 30, 40, 55],
    "WorldTowerProgression": [5, 10, 20, 30, 40, 50],
}


def reward(step):
    """Gems grow with the step; every third step adds summon scrolls, the others gold."""
    extra = ("CUR8", 1 + step // 3) if step % 3 == 2 else ("CUR1", 20000 * (step + 1))
    return mc.items(("CUR2", 50 * (step + 1)), extra)


def config(doc):
    doc["StageProgression"] = [mc.row(stage=s, reward=reward(i)) for i, s in enumerate(STAGES)]
    for table, floors in FLOORS.items():
        doc[table] = [mc.row(score=f, reward=reward(i)) for i, f in enumerate(floors)]


def save(doc, veteran):
    stage = doc["lb"]["currentAreaStage"]
    floors = {t["type"]: t["floors"] for t in doc["tower"]["towerInfos"]}
    doc["lb"].update({"humanScore": floors.get("human", 0), "beastScore": floors.get("beast", 0),
                      "machineScore": floors.get("machine", 0),
                      "worldTowerScore": floors.get("all", 0), "currentAreaStage": stage})
    # The veteran took the first two campaign rewards and the first human one already.
    doc["wallOfHonor"] = {"humanProgression": 1 if veteran else 0, "beastProgression": 0,
                          "machineProgression": 0, "stageProgression": 2 if veteran else 0,
                          "worldTowerProgression": 0}
