"""Badges, tutorial, player pictures and the mailbox: the unlock stages the badge gates ask
about, the mailbox limits and the frames that exist."""

import make_content as mc

# Features whose badges wait on an unlock stage; a table row another feature already wrote stays.
UNLOCKS = [("roster", 1002), ("camp", 1004), ("event", 1006), ("godspeed", 1008),
           ("mode", 1015), ("starUpgrade", 2005), ("generalTower", 2001), ("piggyBank", 2010),
           ("blacksmith", 3005), ("wallOfHonor", 3010), ("communityHouse", 4010),
           ("elderTree", 6010), ("immortalIsland", 9001)]

FRAMES = ["FRAME01", "FRAME02", "FRAME03", "FRAME04", "FRAME05"]


def config(doc):
    rows = doc.setdefault("UnlockConfig", [])
    known = {r["feature"] for r in rows}
    for feature, stage in UNLOCKS:
        if feature not in known:
            rows.append({"feature": feature, "require": stage, "showPopup": False,
                         "ItemShowPopup": "", "loadResource": ""})
    # The star-upgrade badge reads the special table for Immortal and Transcended heroes; until
    # the heroes' content brings its own, it follows the ordinary table by race.
    if not doc.get("SpecialStarUpgradeConfig"):
        doc["SpecialStarUpgradeConfig"] = [dict(r, typeRequire="SameRace")
                                           for r in doc.get("StarUpgradeConfig", [])]
    doc["MailboxConfig"] = [{"displayLimit": 30, "autoReload": 60, "readUpdate": 10,
                             "deleteUpdate": 1, "claimUpdate": 1}]
    doc["FrameConfig"] = [{"itemId": f} for f in FRAMES]


FRAME_NAMES = ["Oak Ring", "Silver Laurel", "Golden Crest", "Twilight Thorns", "Ember Crown"]


def texts(put):
    # Avatar names follow the heroes; frames have names of their own.
    for people in mc.HEROES.values():
        for hid, name, title, _ in people:
            put(f"STRING_NAME_AVATAR_{hid}", f"{name}, {title}")
    for frame, name in zip(FRAMES, FRAME_NAMES):
        put(f"STRING_NAME_{frame}", name)


def save(doc, veteran):
    inventory = doc.setdefault("inventory", {})
    inventory["avatarFrames"] = FRAMES[:3] if veteran else FRAMES[:1]
    # The picture the player chose: a hero once owned, in a frame the player holds.
    owned = doc.get("library", {}).get("unlockedCharacters", {})
    main = inventory.setdefault("mainCharacter", {})
    hero = "LH11" if "LH11" in owned else next(iter(owned), "CH01")
    main["avatarId"] = f"CHAR_{hero}"
    main["frameId"] = FRAMES[2] if veteran else FRAMES[0]
    if veteran:
        doc.setdefault("profile", {})["description"] = "Lion of Drumvale seeks brave friends"
