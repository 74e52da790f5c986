#!/usr/bin/env python3
"""Lists the English texts that a shipped language does not translate yet, feature file by
feature file, ready to be translated and added to assets/languages/<language>.json.

    tools/missing_texts.py [LANGUAGE] [FEATURE...]

LANGUAGE is the column of the text table (french by default); FEATUREs are names of
assets/text/<feature>.json (all of them by default). Each missing text is printed as a line
"KEY": "English text", and a count per file and in all closes the list. A translation whose
placeholders differ from its English text fails the tests (ShippedLanguages)."""

import glob
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main(args):
    language = args[0] if args else "french"
    wanted = set(args[1:])
    with open(os.path.join(ROOT, "assets", "languages", language + ".json"), encoding="utf-8") as f:
        translated = json.load(f)
    total = 0
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "text", "*.json"))):
        feature = os.path.splitext(os.path.basename(path))[0]
        if wanted and feature not in wanted:
            continue
        with open(path, encoding="utf-8") as f:
            english = json.load(f)
        missing = [key for key in english if key not in translated]
        if not missing:
            continue
        print(f"## {feature}: {len(missing)}")
        for key in missing:
            print(f"{json.dumps(key)}: {json.dumps(english[key], ensure_ascii=False)},")
        total += len(missing)
    print(f"{total} texts without a {language} text")


if __name__ == "__main__":
    main(sys.argv[1:])
