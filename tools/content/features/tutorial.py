"""The intro tutorial's sample content: the two heroes a new player starts with and the stage
the summon hall opens at, once the intro is over. The step texts ship with the client."""
import make_content as mc

# The two heroes of the first lobby step, as the configuration names them ("id-level;...").
FIRST_HEROES = ["CH01", "CH02"]
# The summon hall opens after the intro's last fight (stage 1005), so its tutorial follows it.
GACHA_STAGE = 1006
# The intro's five fights, against a few weak common foes, so that the first heroes win them.
INTRO_TEAMS = {
    1001: ["", "", "CM01-1-1-1", "", ""],
    1002: ["CB01-1-1-1", "", "CM01-1-1-1", "", ""],
    1003: ["CB01-2-1-1", "", "CM01-2-1-1", "", ""],
    1004: ["CB01-2-1-1", "CI01-2-1-1", "CM01-2-1-1", "", ""],
    1005: ["CB01-3-1-1", "CI01-3-1-1", "CM01-3-1-1", "", ""],
}


def config(doc):
    doc["GameplayConfig"][0]["defaultFollower"] = ";".join(f"{h}-1" for h in FIRST_HEROES)
    for unlock in doc["UnlockConfig"]:
        if unlock["feature"] == "gacha":
            unlock["require"] = GACHA_STAGE
    for stage in doc["WorldMapConfig"]:
        team = INTRO_TEAMS.get(int(stage["id"]))
        if team:
            stage["listFollowerId"] = stage["listFollowerIdBoss"] = ";".join(team)


def save(doc, veteran):
    if veteran:
        return
    # A new player owns just the two heroes of the first lobby step; the intro's others arrive
    # with its progress (the server grants them as the parts are saved).
    heroes = [mc.hero_card(f"h{i:08d}", hid, 1, 1) for i, hid in enumerate(FIRST_HEROES, start=1)]
    doc["inventory"]["heroResponseDtos"] = heroes
    doc["formationHeroes"]["mainFormation"] = [h["id"] for h in heroes] + [""] * 3
    # The profile's team is chosen at the first look at the profile, from the strongest heroes
    # owned by then: a new account has none yet.
    doc["profile"]["primaryHeroes"] = []
    doc["pvp"]["attackFormation"] = doc["formationHeroes"]["mainFormation"]
    doc["pvp"]["defenceFormation"] = doc["formationHeroes"]["mainFormation"]
    # The library knows every hero the player owns, so that a summon marks only new ones.
    doc["library"]["unlockedCharacters"] = {
        h["followerId"]: {"followerId": h["followerId"], "claimedReward": False,
                          "maxStarReach": h["star"]} for h in heroes}
