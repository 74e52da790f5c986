"""The battle pass season: its store products, its unlock stage and the veteran's season record
with the quests of its pages (the level rows and pages themselves come from the sandbox's
formulas, sandbox/events/battlepass_routes.cpp); and the two point passes of the shop, the regal
pass and the twisted bounty, with their sets, reward rows, points and premium unlocks."""
import make_content as mc

UNLOCK_STAGE = 1010
# id, shop tab, price, name: the premium pass, each quest page, and both together.
PRODUCTS = [("BPPM", "BattlePassPremium", "$9.99", "Premium Battle Pass")] + [
    (f"BPP_0{p}", "BattlePassPage", "$2.99", f"Quest Page {p}") for p in (1, 2, 3)] + [
    (f"BPPM_BPP_0{p}", "BattlePassPremium", "$11.99", f"Premium Pass with Quest Page {p}")
    for p in (1, 2, 3)]
# What a quest page's bundle gives at once, beside opening the page.
PAGE_BUNDLE = [("HG", 300), ("CUR12", 3)]
# The veteran's pass quests: id, type, progress, needed (the sandbox's page quests).
VETERAN_QUESTS = [("BPQ1", "CollectLoot", 5, 5), ("BPQ2", "UseFastReward", 3, 3),
                  ("BPQ3", "LevelUpHero", 20, 20), ("BPQ4", "SummonHero", 4, 10),
                  ("BPQ5", "StartBountyQuest", 6, 6), ("BPQ6", "WinBossBattle", 5, 5),
                  ("BPQ7", "LevelUpEquipment", 0, 10), ("BPQ8", "WinArenaBattle", 1, 5),
                  ("BPQ9", "StartCampaignBattle", 0, 2)]

# The points items of the shop passes.
# The battle pass's own points come from the quests' chests.
POINTS = [("RPB", "Purple", "Regal Points"), ("CUR_HEROIC_TWISTED_SIGIL", "Red", "Twisted Sigil"),
          ("CUR17", "Yellow", "Pass Points")]
# Sets of each shop pass: set number, unlocking stage, item shown for the set.
REGAL_SETS = [(1, 1001, "CUR8"), (2, 5001, "CUR6"), (3, 99001, "HG")]
TWISTED_SETS = [(1, 1001, "CUR9"), (2, 8001, "CUR7")]
# Each set's rows: points needed, then free and premium rewards scaled by the set.
REGAL_STEPS = [50, 100, 200, 300, 450, 600]
TWISTED_STEPS = [20, 40, 60, 90, 120]
SET_REWARDS = {"CUR8": ("CUR1", 20000), "CUR6": ("CUR6", 400), "HG": ("HG", 40),
               "CUR9": ("CUR9", 60), "CUR7": ("CUR7", 2)}
PREMIUMS = [("RBP_PREMIUM", "RegalBattlePass", "$4.99", "Regal Pass Premium"),
            ("TBP_PREMIUM", "TwistedBountyPremium", "$4.99", "Twisted Bounty Premium")]


def pass_rows(sets, steps, first_id):
    rows = []
    for set_number, _, shown in sets:
        item, amount = SET_REWARDS[shown]
        for i, need in enumerate(steps):
            last = i == len(steps) - 1
            rows.append(mc.row(id=first_id + set_number * 100 + i + 1, setNumber=set_number,
                               requirePoint=need, freeReward=mc.items((item, amount * (i + 1))),
                               premiumReward=mc.items(("CUR2", 20 * (i + 1)),
                                                      ("CUR8", 2 if last else 1)),
                               showEffect=last, showEffectPremium=last))
    return rows


def config(doc):
    rows = doc.setdefault("UnlockConfig", [])
    if "battlePass" not in {r["feature"] for r in rows}:
        rows.append(mc.row(feature="battlePass", require=UNLOCK_STAGE, showPopup=False,
                           ItemShowPopup="", loadResource=""))
    for item_id, rarity, _ in POINTS:
        doc["ItemConfig"].append(mc.row(itemId=item_id, typeItem="Currency", rarity=rarity,
                                        ignoreInInventory=True, overrideIcon="", privePerItem="",
                                        activeBuy=False, tier="", race="Unknown",
                                        animationPosition=""))
    doc["RegalBattlePassSetConfig"] = [mc.row(setNumber=n, stage=s, reward=r)
                                       for n, s, r in REGAL_SETS]
    doc["RegalBattlePassSetRewardConfig"] = pass_rows(REGAL_SETS, REGAL_STEPS, 0)
    doc["TwistedBountySetRewardConfig"] = [mc.row(setNumber=n, stage=s, reward=r)
                                           for n, s, r in TWISTED_SETS]
    doc["TwistedBountyRewardConfig"] = pass_rows(TWISTED_SETS, TWISTED_STEPS, 1000)
    doc["RegalBattlePassConstantConfig"] = [mc.row(seasonDuration=42, daysAfterFirstLogin=3)]
    for bid, shop, price, _ in PRODUCTS + PREMIUMS:
        doc["IAPConfig"].append(mc.row(
            id=bid, bundleId=f"drumvale.{bid.lower()}", price=price, priceInGame="",
            item=mc.items(*PAGE_BUNDLE) if shop == "BattlePassPage" else "",
            timesPurchase=1, conditionBonus="None", bonusReward="", shop=shop, saleOffTag=0,
            bundleId_iOS=f"drumvale.ios.{bid.lower()}", paymentType="Low", conditionUnlock="",
            endTimeNumber=0, bundleNameColor="", overrideIcon=""))


def texts(put):
    for bid, _, _, name in PRODUCTS + PREMIUMS:
        put(f"IAP_BUNDLE_NAME_{bid}", name)
    for page in (1, 2, 3):
        put(f"STRING_CONTENT_DESCRIPTION_BPP_0{page}",
            f"Opens quest page {page} of the battle pass, with its quests and rewards.")
    for item_id, _, name in POINTS:
        put(f"ITEM_{item_id}", name)
        put(f"TOOLTIP_NAME_{item_id}", name)
    put("TOOLTIP_DESC_CUR17", "Fills the battle pass: every 100 points open its next level.")
    put("TOOLTIP_DESC_RPB", "Fills the regal pass: each step of points opens its rewards.")
    put("TOOLTIP_DESC_CUR_HEROIC_TWISTED_SIGIL",
        "Fills the twisted bounty pass: each step of sigils opens its rewards.")


def save(doc, veteran):
    if not veteran:
        return
    doc["inventory"]["items"] += [{"itemId": "RPB", "number": 260},
                                  {"itemId": "CUR_HEROIC_TWISTED_SIGIL", "number": 70}]
    pages = [{"quests": [{"id": q[0]} for q in VETERAN_QUESTS[p * 3:p * 3 + 3]],
              "isUnlock": False, "isClaimed": False} for p in range(3)]
    # The sandbox gives a sample season (no end yet) its four weeks at the first sign-in.
    doc["battlePass"] = {"pages": pages, "isUnlockPremium": False, "level": 12, "point": 1250,
                         "endTime": 0, "freeClaimed": 9, "premiumClaimed": 0}
    doc.setdefault("allQuest", {"quests": []})["quests"] += [
        {"id": i, "type": t, "group": "BattlePass", "progress": p, "requiredNumber": n,
         "requires": [], "isClaimed": False} for i, t, p, n in VETERAN_QUESTS]
