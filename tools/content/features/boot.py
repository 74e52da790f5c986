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
# A mistyped form stays open behind its error box, so the player can mend it.
FORM_ERRORS = {8001, 8002}

ADS = ["adsReward", "adsGodSpeed", "adsLobby", "adsRevive"]

# The main character's colours: id, type (0 skin, 1 eyes, 2 hair), six hexadecimal digits.
SKINS = [("SC01", "F6D7C3"), ("SC02", "E0AC8A"), ("SC03", "B57F5B"), ("SC04", "7A4E33"),
         ("SC05", "9FC7E8")]
EYES = [("EC01", "3B6FB6"), ("EC02", "3E8E52"), ("EC03", "6B4226"), ("EC04", "9A4FD0"),
        ("EC05", "D4A017")]
HAIRS = [("HC01", "1E1A18"), ("HC02", "6B3E1F"), ("HC03", "D9B45A"), ("HC04", "B7412E"),
         ("HC05", "E8E4DA"), ("HC06", "3E6FD8")]
# Tattoo inks offered with each skin: darker on light skin, lighter on dark skin.
INKS = {"SC01": ["1F2A44", "7A1F2B", "1F5F4A", "3A2F6B", "0F0F12"],
        "SC02": ["1F2A44", "7A1F2B", "1F5F4A", "3A2F6B", "0F0F12"],
        "SC03": ["10151F", "5A0F1A", "0F3D2E", "E8D8B0"],
        "SC04": ["E8D8B0", "F2C14E", "9FD7F2", "F29FB5"],
        "SC05": ["1F2A44", "F2F2F2", "5A2F8B"]}


def config(doc):
    links = doc.setdefault("HyperLink", [])
    known = {r["platform"] for r in links}
    links.extend({"platform": p, "link": l} for p, l in LINKS if p not in known)
    errors = doc.setdefault("ErrorCodeConfig", [])
    codes = {r["errorCode"] for r in errors}
    errors.extend({"errorCode": c, "localizationKey": k, "titleKey": "STRING_NOTICE",
                   "dontNeedCloseScene": "true" if c in FORM_ERRORS else ""}
                  for c, k in ERRORS if c not in codes)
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
            {"id": "FREEAD3", "requireNumber": 5, "reward": "CUR12-1", "unitAd": "sandbox"}]
    if not doc.get("CustomizeColor"):
        doc["CustomizeColor"] = (
            [{"id": i, "type": 0, "color": c} for i, c in SKINS]
            + [{"id": i, "type": 1, "color": c} for i, c in EYES]
            + [{"id": i, "type": 2, "color": c} for i, c in HAIRS])
    if not doc.get("TattooColor"):
        doc["TattooColor"] = [
            {"id": f"TC00{n}-{skin}", "tattooColorId": f"TC00{n}", "skinColorId": skin,
             "color": ink}
            for skin, inks in INKS.items() for n, ink in enumerate(inks, start=1)]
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
