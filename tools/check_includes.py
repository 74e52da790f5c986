#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own.

Layers, lowest first: engine and platform, records, core, net, screens, widgets, services,
features, app. A service never includes a feature. The engine knows no game; the platform sees
only the engine.

The features have an order of their own, lowest first (FEATURE_ORDER): a feature includes only
the features below it.
"""
import re
import sys
from pathlib import Path

FEATURE_ORDER = ["battle", "heroes", "equipment", "shop", "events", "summons", "social", "guild",
                 "maze", "modes", "battle_view", "campaign", "boot"]
FEATURES = set(FEATURE_ORDER)
RANK = {"engine": 0, "platform": 1, "records": 2, "core": 3, "net": 4, "screens": 5,
        "widgets": 6, "services": 7, "app": 9}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def rank(top):
    return 8 if top in FEATURES else RANK.get(top)


def main():
    root = Path(__file__).resolve().parents[1]
    faults = []
    for folder in sorted((root / "src").iterdir()):
        if folder.is_dir() and rank(folder.name) is None:
            faults.append(f"src/{folder.name}/: a folder of no layer; name it in FEATURE_ORDER or RANK")
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        own = path.relative_to(root / "src").parts[0]
        own_rank = rank(own)
        if own_rank is None:
            continue
        text = path.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            target = match[1].split("/")[0]
            target_rank = rank(target)
            if target_rank is None:
                continue
            line = text.count("\n", 0, match.start()) + 1
            where = f"{path.relative_to(root)}:{line}"
            if target_rank > own_rank:
                faults.append(f"{where}: {own}/ may not include {match[1]}")
            elif (own in FEATURES and target in FEATURES
                  and FEATURE_ORDER.index(target) > FEATURE_ORDER.index(own)):
                faults.append(f"{where}: {own}/ sits below {target}/ and may not include {match[1]}")
            elif own == "engine" and target == "platform":
                faults.append(f"{where}: the engine may not include the platform ({match[1]})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the include direction")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
