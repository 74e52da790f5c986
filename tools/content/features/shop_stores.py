"""The currency stores' shelves and refresh prices, the gold pack and the VIP log-in rewards.
A shelf row's id is its store index times 100 plus its place."""
import make_content as mc

STORES = {  # store index: (normal rows: item, price, limit), (special rows ...)
    0: ([(("CUR5", 20000), ("CUR1", 8000), 3), (("CUR6", 300), ("CUR1", 15000), 2),
         (("CUR8", 1), ("CUR2", 270), 1), (("ITEM005", 5), ("CUR1", 12000), 3)],
        [(("CUR8", 5), ("CUR2", 1200), 1), (("CUR6", 1500), ("CUR2", 300), 1)]),
    1: ([(("CUR1", 50000), ("CUR7", 5), 5), (("CUR8", 1), ("CUR7", 20), 2)],
        [(("CUR2", 200), ("CUR7", 40), 1)]),
}
GOLD_PACK = [(1, 1005, (("CUR1", 50000),)), (2, 1010, (("CUR2", 100),)),
             (3, 1020, (("CUR8", 2),)), (4, 2010, (("CUR2", 300),)), (5, 3010, (("CUR8", 5),))]
VIP_POINTS = [(1, 1, (("CUR1", 20000),)), (2, 3, (("CUR2", 50),)), (3, 7, (("CUR8", 1),)),
              (4, 14, (("CUR2", 200),)), (5, 30, (("CUR8", 3),))]


def config(doc):
    rows = []
    for store, shelves in STORES.items():
        count = 0
        for kind, shelf in zip(("Normal", "Special"), shelves):
            for place, (item, price, limit) in enumerate(shelf):
                count += 1
                rows.append(mc.row(id=store * 100 + count, stage=0,
                                   limitedBuy=limit, slot=place, item=mc.items(item),
                                   price=mc.items(price), type=kind, sale=0))
    doc["StoreSetConfig"] = rows
    doc["StoreRefreshConfig"] = [mc.row(store=str(s), refreshTime="24",
                                        refreshPrice=mc.items(("CUR2", 50)))
                                 for s in STORES]
    doc["GoldPackConfig"] = [mc.row(id=i, map=m, reward=mc.items(*r)) for i, m, r in GOLD_PACK]
    doc["VipPointRewardConfig"] = [mc.row(id=i, requirePoint=p, reward=mc.items(*r))
                                   for i, p, r in VIP_POINTS]


def save(doc, veteran):
    doc["vipPointLoginReward"] = {"totalClaimed": 2 if veteran else 0,
                                  "totalPointLogin": 9 if veteran else 1}
    iap = doc.setdefault("iapData", {})
    iap["goldPackUnlock"] = bool(veteran)
    iap["goldPackClaimed"] = 1005 if veteran else 0
