"""The currency stores' shelves and refresh prices, the gold pack and the VIP log-in rewards.
A shelf row's id is its store index times 100 plus its place."""
import make_content as mc

STORES = {  # store index: (normal rows: item, price, limit), (special rows ...)
    # The black market's shelves sell once each until its next refresh. Its tier stone points
    # itself out: the veteran's lead wears a capped Tier2 blade of its own faction that it climbs.
    # A scroll is 270 ore and essence 150 ore the thousand; the special shelves take the 20 %
    # they show off that (an empowered scroll is worth three scrolls).
    0: ([(("CUR5", 20000), ("CUR1", 8000), 1), (("CUR6", 300), ("CUR1", 15000), 1),
         (("CUR12", 1), ("CUR2", 270), 1), (("MAT_RS_T2_01", 1), ("CUR1", 12000), 1),
         (("CUR6", 1200), ("CUR2", 180), 1), (("CUR4", 2), ("CUR1", 30000), 1),
         (("CUR6", 800), ("CUR2", 120), 1), (("CUR1", 50000), ("CUR2", 60), 1)],
        [(("CUR12", 5), ("CUR2", 1080), 1), (("CUR6", 1500), ("CUR2", 180), 1),
         (("CUR12", 3), ("CUR2", 648), 1), (("CUR13", 1), ("CUR2", 648), 1)]),
    1: ([(("CUR1", 50000), ("CUR7", 5), 5), (("CUR12", 1), ("CUR7", 20), 2)],
        [(("CUR2", 200), ("CUR7", 40), 1)]),
    2: ([(("CUR12", 1), ("CUR8", 40), 3), (("CUR6", 500), ("CUR8", 20), 5),
         (("CUR13", 1), ("CUR8", 120), 1), (("CUR4", 3), ("CUR8", 30), 2),
         (("ITEM005", 10), ("CUR8", 25), 3), (("ITEM007", 10), ("CUR8", 25), 3),
         (("ITEM009", 10), ("CUR8", 25), 3), (("CUR5", 40000), ("CUR8", 15), 5)], []),
    3: ([(("CUR12", 1), ("CUR15", 60), 2), (("CUR8", 2), ("CUR15", 40), 3),
         (("CUR6", 600), ("CUR15", 25), 5), (("CUR1", 80000), ("CUR15", 15), 5),
         (("CUR13", 1), ("CUR15", 150), 1), (("CUR4", 2), ("CUR15", 30), 3),
         (("ITEM005", 8), ("CUR15", 20), 3), (("CUR5", 30000), ("CUR15", 10), 5)], []),
    4: ([(("CUR8", 3), ("CUR10", 200), 2), (("CUR12", 1), ("CUR10", 300), 1),
         (("CUR6", 400), ("CUR10", 80), 5), (("CUR5", 30000), ("CUR10", 100), 3),
         (("CUR13", 1), ("CUR10", 500), 1), (("CUR4", 2), ("CUR10", 120), 2),
         (("ITEM007", 10), ("CUR10", 60), 3), (("CUR1", 60000), ("CUR10", 40), 5)], []),
    5: ([(("CUR8", 2), ("CUR_MAZE_COIN", 150), 2), (("CUR12", 1), ("CUR_MAZE_COIN", 250), 1),
         (("CUR6", 700), ("CUR_MAZE_COIN", 90), 4), (("CUR4", 1), ("CUR_MAZE_COIN", 120), 3),
         (("CUR13", 1), ("CUR_MAZE_COIN", 400), 1), (("ITEM009", 10), ("CUR_MAZE_COIN", 70), 3),
         (("CUR5", 30000), ("CUR_MAZE_COIN", 60), 4), (("CUR1", 60000), ("CUR_MAZE_COIN", 50), 5)],
        []),
}
# The client reads each store's slots from its own table; the dungeon store has none.
STORE_TABLES = {0: "BlackMarketStoreSetConfig", 2: "HeroStoreSetConfig",
                3: "ArenaStoreSetConfig", 4: "GuildStoreSetConfig", 5: "MazeStoreSetConfig"}
# Deeper in the campaign each store offers one more row.
LATE_STAGE = 15001
GOLD_PACK = [(1, 1005, (("CUR1", 50000),)), (2, 1010, (("CUR2", 100),)),
             (3, 1020, (("CUR12", 2),)), (4, 2010, (("CUR2", 300),)), (5, 3010, (("CUR12", 5),))]
VIP_POINTS = [(1, 1, (("CUR1", 20000),)), (2, 3, (("CUR2", 50),)), (3, 7, (("CUR12", 1),)),
              (4, 14, (("CUR2", 200),)), (5, 30, (("CUR12", 3),))]


CURRENCY = {0: "CUR2", 1: "CUR7", 2: "CUR8", 3: "CUR15", 4: "CUR10", 5: "CUR_MAZE_COIN"}
# What the veteran has saved up of the stores' currencies that nothing else hands out at the
# start: most of each shelf within reach, its dearest rows not yet.
VETERAN_STORE_COINS = {"CUR15": 95, "CUR10": 260, "CUR_MAZE_COIN": 210}
REFRESH = {0: (50, 100, 200), 1: (10, 20), 2: (20, 40), 3: (20, 40), 4: (50, 100), 5: (30, 60)}


def config(doc):
    rows = []
    for store, shelves in STORES.items():
        count = 0
        for kind, shelf in zip(("Normal", "Special"), shelves):
            for place, (item, price, limit) in enumerate(shelf):
                count += 1
                rows.append(mc.row(id=store * 100 + count, stage=0,
                                   limitedBuy=limit, slot=place, item=mc.items(item),
                                   price=mc.items(price), type=kind,
                                   sale=20 if kind == "Special" else 0))
    for store, table in STORE_TABLES.items():
        doc[table] = [r for r in rows if int(r["id"]) // 100 == store]
    # A row for later: its stage is beyond the veteran's, so the store tells when it comes.
    late = mc.row(id=99, stage=LATE_STAGE, limitedBuy=1, slot=9, item=mc.items(("CUR13", 2)),
                  price=mc.items(("CUR2", 1296)), type="Normal", sale=20)
    doc["BlackMarketStoreSetConfig"].append(late)
    doc["StoreSetConfig"] = rows
    # Each paid refresh of a day costs the next price row; past the last, the last.
    doc["StoreRefreshConfig"] = [mc.row(store=str(s), refreshTime="24",
                                        refreshPrice="|".join(mc.items((CURRENCY[s], p))
                                                              for p in REFRESH[s]))
                                 for s in sorted(STORES)]
    doc["GoldPackConfig"] = [mc.row(id=i, map=m, reward=mc.items(*r)) for i, m, r in GOLD_PACK]
    doc["VipPointRewardConfig"] = [mc.row(id=i, requirePoint=p, reward=mc.items(*r))
                                   for i, p, r in VIP_POINTS]


def texts(put):
    put("TOOLTIP_NAME_CUR15", "Arena Key")
    put("TOOLTIP_DESC_CUR15", "The Arena Store takes these keys for its goods.")


def save(doc, veteran):
    doc["vipPointLoginReward"] = {"totalClaimed": 2 if veteran else 0,
                                  "totalPointLogin": 9 if veteran else 1}
    iap = doc.setdefault("iapData", {})
    iap["goldPackUnlock"] = bool(veteran)
    iap["goldPackClaimed"] = 1005 if veteran else 0
    if veteran:
        items = doc["inventory"]["items"]
        held = {entry["itemId"] for entry in items}
        items += [{"itemId": i, "number": n} for i, n in VETERAN_STORE_COINS.items()
                  if i not in held]
