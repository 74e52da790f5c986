#!/usr/bin/env bash
# Coroutines must take parameters by value, and a lambda that captures must not be a coroutine:
# both would dangle once the coroutine is suspended. clang-tidy checks the files that use co_await.
set -euo pipefail
build="$1"
jobs="$2"
files=$(git ls-files -co --exclude-standard -- 'src/*.cpp' 'sandbox/*.cpp' 'tools/*.cpp' \
    | xargs -r grep -lE 'co_(await|return|yield)' || true)
[ -z "$files" ] && exit 0
checks='-*,cppcoreguidelines-avoid-capturing-lambda-coroutines,cppcoreguidelines-avoid-reference-coroutine-parameters'
echo "$files" | xargs -r -P "$jobs" -n 8 clang-tidy-19 -quiet -p "$build" --checks="$checks" \
    --warnings-as-errors='*' 2>/dev/null
