"""The guild: its constants, levels, emblems and regions, and the veteran's guild. The sandbox
keeps the same fees and member limits, as a server keeps its own copy of the rules."""
import make_content as mc

MAX_LEVEL = 10
# Emblem id and the guild level that offers it.
EMBLEMS = [(1, 1), (2, 1), (3, 1), (4, 1), (5, 2), (6, 3), (7, 4), (8, 6)]
REGIONS = ["English", "Vietnamese", "Japanese", "French", "German"]


def config(doc):
    doc["GuildConstant"] = [mc.row(
        avatar=len(EMBLEMS), createGuildFee=mc.items(("HG", 300)), viewGuildListAmount=6,
        viewGuildInfoAmount=5, changeNameFee=mc.items(("HG", 200)), minLevel=0,
        limitJoinRequest=100, minRequireLevel=10, maxRequireLevel=100,
        requestDonateCDInSeconds=43200, guildListAmount=10, minNameLength=6, maxNameLength=20,
        requestJoinGuildCDInSeconds=3600, openGuildTeamBossPoint=9000,
        resetTwistedTicketCost="CUR2-100")]
    doc["GuildLevel"] = [mc.row(level=l, requireExp=800 * l + 400, maxMember=18 + 2 * l,
                                maxLevelSkills=10 * l) for l in range(1, MAX_LEVEL + 1)]
    doc["GuildAvatar"] = [mc.row(id=i, levelUnlock=u) for i, u in EMBLEMS]
    doc["GuildRegion"] = [{"name": r} for r in REGIONS]


def save(doc, veteran):
    guild = doc.setdefault("guild", {})
    # The sandbox's sample guild 1001 takes the first veteran in as its leader.
    guild["guildId"] = "1001" if veteran else ""
    guild.setdefault("leaveCooldown", 0)
    guild.setdefault("notifications", [])
    # A long-standing member has seals saved from donations and missions, so the guild's
    # headers and store show a purse rather than zero.
    held = {i["itemId"] for i in doc["inventory"]["items"]}
    if veteran and "CUR10" not in held:
        doc["inventory"]["items"].append({"itemId": "CUR10", "number": 1850})
    # And the coins its donations, letters and guild quests paid over the weeks.
    if veteran and "CUR9" not in held:
        doc["inventory"]["items"].append({"itemId": "CUR9", "number": 940})
