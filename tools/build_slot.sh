#!/bin/sh
# Runs one compiler or linker command in one of a fixed number of machine-wide slots, so that
# several build trees on one machine share its memory instead of each assuming it has all of it.
# DRUMVALE_BUILD_SLOTS sets the number; the default allows one job per 2 GB of memory.
slots=${DRUMVALE_BUILD_SLOTS:-}
if [ -z "$slots" ]; then
    kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null)
    slots=$(( ${kb:-8388608} / 2097152 ))
    [ "$slots" -ge 1 ] || slots=1
fi
dir=${TMPDIR:-/tmp}/drumvale-build-slots
mkdir -p "$dir" 2>/dev/null
command -v flock >/dev/null 2>&1 || exec "$@"
while :; do
    i=0
    while [ "$i" -lt "$slots" ]; do
        exec 9>>"$dir/slot$i"
        if flock -n 9; then
            "$@"
            exit $?
        fi
        exec 9>&-
        i=$((i + 1))
    done
    sleep 0.2
done
