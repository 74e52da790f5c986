#!/usr/bin/env bash
# Draws the README's pictures (docs/pictures/*.png) from the build: the veteran save at 540x960,
# played by docs/pictures/readme.drive. Beside each picture it keeps the drawn tree it was made
# from (*.tree), so that a later build can tell whether the picture still shows the game.
#   tools/readme_pictures.sh          draw them again
#   tools/readme_pictures.sh --check  fail when the game no longer draws what they show
# It uses build/check/drumvale-drive, or the one DRUMVALE_DRIVE names.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
compare=()
case "${1:-}" in
    "") ;;
    --check) compare=(--compare) ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "readme_pictures: unknown option $1" >&2; exit 2 ;;
esac
drive="${DRUMVALE_DRIVE:-build/check/drumvale-drive}"
[ -x "$drive" ] || { echo "readme_pictures: build $drive first (cmake --build --preset check)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if ! "$drive" --save veteran --size 540x960 --shots docs/pictures "${compare[@]}" \
    docs/pictures/readme.drive; then
    [ ${#compare[@]} -eq 0 ] || echo "readme_pictures: the README's pictures no longer show the game; draw them again with tools/readme_pictures.sh and look at each" >&2
    exit 1
fi
