"""The tokens hunter: its hunter tokens and milestone points, the token exchange, the milestones,
the price of each extra attempt, the premium milestone pass and the mode's offers, and the
veteran's tokens and running event."""
import make_content as mc

TOKENS = [  # id, rarity
    ("CUR_TOKEN_H_001", "Yellow"), ("CUR_TOKEN_B_001", "Green"), ("CUR_TOKEN_M_001", "Blue"),
    ("CUR_TOKEN_I_001", "Purple"), ("CUR_TOKEN_T_001", "Red"),
]
POINTS = "CUR_MILESTONE_001"
# id, reward, price, exchanges allowed
EXCHANGE = [
    ("THS1", ("CUR8", 2), (("CUR_TOKEN_H_001", 60),), 5),
    ("THS2", ("CUR6", 1500), (("CUR_TOKEN_B_001", 40),), 10),
    ("THS3", ("CUR1", 80000), (("CUR_TOKEN_M_001", 30),), 10),
    ("THS4", ("HS_LH11", 10), (("CUR_TOKEN_H_001", 100), ("CUR_TOKEN_I_001", 20)), 2),
    ("THS5", ("CUR12", 3), (("CUR_TOKEN_T_001", 25),), 3),
    ("THS6", ("CUR2", 300), (("CUR_TOKEN_B_001", 50), ("CUR_TOKEN_M_001", 50)), 4),
]
# id, points needed, rewards; ids 5, 10, 15... glow (their rows are the big ones)
MILESTONES = [(i, 10 * i + (i // 5) * 10, (("CUR2", 20 * i),) + ((("CUR8", 1 + i // 5),) if i % 5 == 0 else (("CUR1", 15000 * i),)))
              for i in range(1, 11)]
ATTEMPT_PRICES = [20, 40, 60, 100, 150]


def config(doc):
    for item_id, rarity in TOKENS + [(POINTS, "Yellow")]:
        doc["ItemConfig"].append(mc.row(itemId=item_id, typeItem="Currency", rarity=rarity,
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))
    doc["TokensHunterShopConfig"] = [mc.row(id=i, rewards=mc.items(r), price=mc.items(*p),
                                            purchaseLimit=n) for i, r, p, n in EXCHANGE]
    doc["TokensHunterMilestoneConfig"] = [mc.row(id=i, milestone=m, rewards=mc.items(*r))
                                          for i, m, r in MILESTONES]
    doc["TokensHunterBuyMoreChanceConfig"] = [mc.row(times=t, price=mc.items(("HG", p)))
                                              for t, p in enumerate(ATTEMPT_PRICES)]
    for bid, price, reward, shop in (
            ("SEDPM_01", "$9.99", (("HG", 100),), "TokensHunterPremium"),
            ("bundle_hunter_s", "$1.99", (("CUR_TOKEN_H_001", 120), ("CUR_TOKEN_B_001", 120)),
             "TokensHunter"),
            ("bundle_hunter_m", "$4.99", (("CUR_TOKEN_M_001", 200), ("CUR_TOKEN_I_001", 60),
                                          ("CUR_TOKEN_T_001", 60)), "TokensHunter")):
        doc["IAPConfig"].append(mc.row(
            id=bid, bundleId=f"drumvale.{bid.lower()}", price=price, priceInGame="",
            item=mc.items(*reward), timesPurchase=1 if shop == "TokensHunterPremium" else 5,
            conditionBonus="None", bonusReward="", shop=shop, saleOffTag=0,
            bundleId_iOS=f"drumvale.ios.{bid.lower()}", paymentType="Low", conditionUnlock="",
            endTimeNumber=0, bundleNameColor="", overrideIcon=""))
    rows = doc.setdefault("UnlockConfig", [])
    if "tokensHunter" not in {r["feature"] for r in rows}:
        rows.append({"feature": "tokensHunter", "require": 2010, "showPopup": False,
                     "ItemShowPopup": "", "loadResource": ""})


def texts(put):
    put("IAP_BUNDLE_NAME_SEDPM_01", "Hunter's Premium Pass")
    put("IAP_BUNDLE_NAME_bundle_hunter_s", "Hunter's Pouch")
    put("IAP_BUNDLE_NAME_bundle_hunter_m", "Hunter's Chest")
    put("STRING_CONTENT_DESCRIPTION_BUNDLE_HUNTER_S",
        "Human and Beast Hunter Tokens for the hunt. At most {0} while the hunt lasts.")
    put("STRING_CONTENT_DESCRIPTION_BUNDLE_HUNTER_M",
        "Machine, Immortal and Transcended Hunter Tokens. At most {0} while the hunt lasts.")


def save(doc, veteran):
    if not veteran:
        return
    held = {i["itemId"]: i for i in doc["inventory"]["items"]}
    for item_id, number in (("CUR_TOKEN_H_001", 140), ("CUR_TOKEN_B_001", 85),
                            ("CUR_TOKEN_M_001", 45), ("CUR_TOKEN_I_001", 12), (POINTS, 45)):
        if item_id not in held:
            doc["inventory"]["items"].append({"itemId": item_id, "number": number})
    doc["events"]["eventList"].append({"eventId": "TokensHunter", "eventType": "Adventure",
                                       "endTime": 1, "dailyRewards": []})
