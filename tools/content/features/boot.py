"""Start-up and account: the shipped texts as the server's text table (with the second
language), the community links, the error rows of the account forms, the ad switches and the
local-notification schedule."""
import glob
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TEXTS = os.path.join(ROOT, "assets", "text")

# Every link the client opens lives under the reserved example domain.
LINKS = [("community", "https://drumvale.example/community"),
         ("facebook", "https://drumvale.example/social"),
         ("discord", "https://drumvale.example/chat"),
         ("fanpagefacebook", "https://drumvale.example/support"),
         ("termofservice", "https://drumvale.example/terms"),
         ("facebookmeLink", "https://drumvale.example/message?text=")]

ERRORS = [(100, "STRING_API_ERROR_SYSTEM"), (8001, "STRING_NULL_PASSSCODE"),
          (8002, "STRING_EMAIL_INVALID")]

ADS = ["adsReward", "adsGodSpeed", "adsLobby", "adsRevive"]


def config(doc):
    links = doc.setdefault("HyperLink", [])
    known = {r["platform"] for r in links}
    links.extend({"platform": p, "link": l} for p, l in LINKS if p not in known)
    errors = doc.setdefault("ErrorCodeConfig", [])
    codes = {r["errorCode"] for r in errors}
    errors.extend({"errorCode": c, "localizationKey": k, "titleKey": "STRING_NOTICE",
                   "dontNeedCloseScene": ""} for c, k in ERRORS if c not in codes)
    ads = doc.setdefault("EnableAdsConfig", [])
    features = {r["feature"] for r in ads}
    ads.extend({"feature": f, "require": True} for f in ADS if f not in features)
    if not doc.get("RewardedAdsConfig"):
        doc["RewardedAdsConfig"] = [{"maxPerDay": 5, "reward": "CUR2-20", "adUnitId": "sandbox",
                                     "adUnitIDIOS": "sandbox"}]
    if not doc.get("GodspeedAdsConfig"):
        doc["GodspeedAdsConfig"] = [{"maxPerDay": 2, "adUnitId": "sandbox"}]
    if not doc.get("FreeAdRewardConfig"):
        doc["FreeAdRewardConfig"] = [
            {"id": "FREEAD1", "requireNumber": 1, "reward": "CUR2-20", "unitAd": "sandbox"},
            {"id": "FREEAD2", "requireNumber": 3, "reward": "CUR1-5000", "unitAd": "sandbox"},
            {"id": "FREEAD3", "requireNumber": 5, "reward": "CUR8-1", "unitAd": "sandbox"}]
    doc["NotificationConstant"] = [{"amountLocalPushNotification": 3, "daysOfWeek": "1;7",
                                    "hoursOfDay": "12;19.5", "afterHours": "8;24"}]


def texts(put):
    """The table the server hands out holds every text the client ships, so that replacing the
    shipped table with it loses nothing; untranslated texts stay English in the second language."""
    languages = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "languages", "*.json"))):
        with open(path, encoding="utf-8") as f:
            languages[os.path.splitext(os.path.basename(path))[0]] = json.load(f)
    rows = []
    for path in sorted(glob.glob(os.path.join(TEXTS, "*.json"))):
        with open(path, encoding="utf-8") as f:
            for key, english in json.load(f).items():
                rows.append(put(key, english))
    for row in rows:
        for column, table in languages.items():
            row.setdefault(column, table.get(row["key"], row["english"]))
