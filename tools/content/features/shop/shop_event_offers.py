"""The offers that timed events sell on tabs of the visiting ship: the collect-heroes event's, the
hero trial's and the deep-bottom explorer's. Each event's own offers button opens its tab."""
import make_content as mc

OFFERS = [  # id, price, items, shop, name, description
    ("collect_heroes_s", "$2.99", (("CUR12", 5), ("CUR2", 300)), "CollectHeroes",
     "Collector's Pouch", "Summon scrolls to meet new heroes. At most {0} while the event lasts."),
    ("collect_heroes_m", "$9.99", (("CUR12", 15), ("HG", 600)), "CollectHeroes",
     "Collector's Chest", "A stack of summon scrolls and Heart Gems. At most {0} while the event "
     "lasts."),
    ("hero_trial_s", "$1.99", (("CUR8", 3), ("CUR1", 60000)), "HeroTrial", "Trial Supplies",
     "Hero essence and gold for the trial's hero. At most {0} while the trial lasts."),
    ("hero_trial_m", "$6.99", (("CUR8", 10), ("CUR6", 3000)), "HeroTrial", "Trial Arsenal",
     "Hero essence and power essence for the trial. At most {0} while the trial lasts."),
    ("deep_explorer_s", "$2.99", (("CUR_MILESTONE_002", 40), ("CUR1", 50000)),
     "DeepBottomExplorer", "Diver's Kit",
     "Explorer coins and gold for the deep. At most {0} while the dive lasts."),
]
LIMIT = 3


def config(doc):
    for bid, price, reward, shop, _, _ in OFFERS:
        doc["IAPConfig"].append(mc.row(
            id=bid, bundleId=f"drumvale.{bid}", price=price, priceInGame="",
            item=mc.items(*reward), timesPurchase=LIMIT, conditionBonus="None", bonusReward="",
            shop=shop, saleOffTag=0, bundleId_iOS=f"drumvale.ios.{bid}", paymentType="Low",
            conditionUnlock="", endTimeNumber=0, bundleNameColor="", overrideIcon=""))


def texts(put):
    for bid, _, _, _, name, description in OFFERS:
        put(f"IAP_BUNDLE_NAME_{bid}", name)
        put(f"STRING_CONTENT_DESCRIPTION_{bid.upper()}", description)
