"""The guild's shared activities: how many shards one request of each hero rarity may receive and
what a donor earns, the three morale boosts of the day, the glorious missions of three days and
the chests of mission points. The sandbox reads the same tables to serve them."""
import make_content as mc

# rarity, most shards one request receives, what the donor earns for each shard given
DONATIONS = [("Common", 10, (("CUR10", 10),)), ("Elite", 6, (("CUR10", 20),)),
             ("Legendary", 3, (("CUR10", 40),))]
# id, price (empty for free), rewards, purchases a day
MORALE = [("CommonBoost", "", (("CUR1", 50_000), ("CUR5", 20_000)), 1),
          ("EliteBoost", mc.items(("CUR2", 120)), (("CUR8", 1), ("CUR6", 20_000)), 1),
          ("LegendaryBoost", mc.items(("CUR2", 400)), (("HS_LB06", 10), ("CUR10", 300)), 2)]
# day, id, type, required, rewards, mission points
MISSIONS = [
    (1, "GGM101", "DonateGuild", 3, (("CUR10", 60), ("CUR1", 20_000)), 40),
    (1, "GGM102", "FightGuildSoloBoss", 2, (("CUR10", 80), ("CUR2", 50)), 50),
    (1, "GGM103", "CollectLoot", 5, (("CUR1", 30_000),), 30),
    (1, "GGM104", "SummonHero", 10, (("CUR8", 1), ("CUR10", 100)), 60),
    (2, "GGM201", "LevelUpHero", 20, (("CUR5", 30_000), ("CUR10", 80)), 50),
    (2, "GGM202", "FightGuildTeamBoss", 1, (("CUR10", 120), ("CUR2", 80)), 60),
    (2, "GGM203", "PurchaseFromGuildStore", 2, (("CUR1", 40_000),), 40),
    (3, "GGM301", "DonateGuild", 10, (("CUR10", 150), ("CUR8", 1)), 80),
    (3, "GGM302", "FightInArenaPvp", 5, (("CUR7", 3), ("CUR10", 100)), 60),
    (3, "GGM303", "LevelUpSkillGuild", 5, (("CUR10", 200),), 70),
]
CHESTS = [(60, (("CUR1", 50_000),)), (150, (("CUR2", 100), ("CUR10", 100))),
          (300, (("CUR8", 2), ("CUR10", 200))), (500, (("HS_LB06", 20), ("CUR2", 300)))]


def config(doc):
    doc["GuildDonate"] = [mc.row(typeShard=r, maxNumber=n, activityReward=mc.items(("CUR9", 5)),
                                 reward=mc.items(*w)) for r, n, w in DONATIONS]
    doc["GuildMoraleConfig"] = [mc.row(id=i, cost=c, reward=mc.items(*r), maxNumber=n)
                                for i, c, r, n in MORALE]
    doc["GuildGloriousMissionConfig"] = [
        mc.row(id=i, day=d, questType=t, require="", requireNumber=n, reward=mc.items(*r),
               gloriousPointReward=p) for d, i, t, n, r, p in MISSIONS]
    doc["GuildGloriousChestConfig"] = [mc.row(point=p, rewards=mc.items(*r)) for p, r in CHESTS]
    errors(doc)

# The refusals of the guild's activities the player is told of; the screens stay open.
ERRORS = [(4620, "STRING_JOIN_A_GUILD_FIRST"), (4621, "STRING_GUILD_DONATE_NOT_A_SHARD"),
          (4622, "STRING_MORALE_BOUGHT_OUT"), (4623, "STRING_GUILD_MISSION_UNKNOWN")]


def errors(doc):
    rows = doc.setdefault("ErrorCodeConfig", [])
    known = {r["errorCode"] for r in rows}
    rows.extend({"errorCode": c, "localizationKey": k, "titleKey": "STRING_NOTICE",
                 "dontNeedCloseScene": "true"} for c, k in ERRORS if c not in known)
