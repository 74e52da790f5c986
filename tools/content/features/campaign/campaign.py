"""The main menu and the idle campaign: the unlock stages of every feature the menu, its tabs
and the feature navigator open, the idle loot's rates and VIP caps, the fast-reward prices in
heart gems, and the currencies of the top bar."""
import make_content

# Features the menu and the navigator open by key; a row another feature writes first stays.
UNLOCKS = [("Home", 1001), ("Battle", 1001), ("idleLoot", 1002), ("quest", 1001),
           ("friends", 1001), ("heroStore", 1005), ("mazeStore", 8001),
           ("raceTower", 2010), ("grandAdventures", 10001), ("arcanemaze", 8001),
           ("union", 4010), ("sevendayEvent", 1006), ("onlineReward", 1003),
           ("chat", 1008)]

PREMIUM = "HG"
# Price of the use after n uses (n = row), and the ads that may pay for it instead.
FAST_REWARD_PRICES = [(0, 0), (50, 2), (80, 3), (100, 3), (150, 3)]
IDLE_AD_CLAIMS = 3


def config(doc):
    rows = doc.setdefault("UnlockConfig", [])
    known = {r["feature"] for r in rows}
    for feature, stage in UNLOCKS:
        if feature not in known:
            rows.append(make_content.row(feature=feature, require=stage, showPopup=False,
                                         ItemShowPopup="", loadResource=""))
    # Idle time is capped in seconds: half a day, one more hour per VIP level.
    for vip in doc.get("VipConfig", []):
        level = int(vip["vip"])
        vip["maxIdleTime"] = make_content.text((12 + level) * 3600)
        vip["idleShinyOre"] = make_content.text(1 + 0.05 * level)
    # Every stage also yields a trickle of shiny ore while idle.
    for n, stage in enumerate(doc.get("WorldMapConfig", []), start=1):
        if "CUR2-" not in stage.get("idleReward", ""):
            stage["idleReward"] = stage["idleReward"] + f";CUR2-{1 + n // 20}"
    doc["FastRewardConfig"] = [make_content.row(times=t, cost=f"{PREMIUM}-{price}", watchAds=ads)
                               for t, (price, ads) in enumerate(FAST_REWARD_PRICES, start=1)]
    # Ads double a few idle claims a day.
    for ads in doc.get("AdConstConfig", []):
        ads.setdefault("idleLimit", make_content.text(IDLE_AD_CLAIMS))
    gameplay = doc.get("GameplayConfig")
    if gameplay:
        gameplay[0]["overlayItems"] = f"CUR1;{PREMIUM}"
        gameplay[0]["enablePlusItems"] = PREMIUM


def texts(put):
    put("TOOLTIP_FLOAT_CUR1", "Gold levels up your heroes.")


def save(doc, veteran):
    progress = doc.setdefault("progress", {})
    progress.setdefault("currentFastReward", {"getRewardCount": 1 if veteran else 0,
                                              "dayResetReward": 0})
