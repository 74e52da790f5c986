#!/usr/bin/env python3
"""Coroutines must take parameters by value, and a lambda that captures must not be a coroutine:
both would dangle once the coroutine is suspended. clang-tidy checks the files that use co_await.

A file that passed is not checked again while its source, every header it includes and its
compile command are unchanged: the pass is kept in a cache beside the compiler's
(DRUMVALE_TIDY_CACHE, by default ~/.cache/drumvale-tidy), under a hash of all three with the work
tree's own path left out, so that every work tree and a fresh clone check only what differs.

Usage: check_coroutines.py BUILD_DIR JOBS
"""
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

TIDY = "clang-tidy-19"
CHECKS = ("-*,cppcoreguidelines-avoid-capturing-lambda-coroutines,"
          "cppcoreguidelines-avoid-reference-coroutine-parameters")
COROUTINE = re.compile(rb"\bco_(await|return|yield)\b")


def coroutine_files(root):
    listed = subprocess.run(
        ["git", "ls-files", "-co", "--exclude-standard", "--", "src/*.cpp", "sandbox/*.cpp",
         "tools/*.cpp"], cwd=root, capture_output=True, text=True, check=True).stdout.split()
    return [root / name for name in listed
            if (root / name).is_file() and COROUTINE.search((root / name).read_bytes())]


def object_of(command):
    words = shlex.split(command)
    return words[words.index("-o") + 1] if "-o" in words else None


def dependencies(build):
    """Each object's inputs as ninja recorded them in the last build, as absolute paths."""
    text = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True,
                          text=True).stdout
    found = {}
    current = None
    for line in text.splitlines():
        if not line.startswith(" ") and line.endswith("(VALID)"):
            current = found.setdefault(line.split(":", 1)[0], [])
        elif not line.startswith(" "):
            current = None
        elif current is not None and line.strip():
            current.append(os.path.normpath(build / line.strip()))
    return found


class Hasher:
    def __init__(self, root):
        self.root = str(root)
        self.memo = {}

    def portable(self, text):
        return text.replace(self.root, "@")

    def content(self, path):
        if path not in self.memo:
            try:
                self.memo[path] = hashlib.sha256(Path(path).read_bytes()).hexdigest()
            except OSError:
                self.memo[path] = "missing"
        return self.memo[path]

    def key(self, version, command, inputs):
        digest = hashlib.sha256()
        for part in (version, CHECKS, self.portable(command)):
            digest.update(part.encode() + b"\0")
        for path in sorted(inputs):
            digest.update(self.portable(path).encode() + b"\0" + self.content(path).encode())
        return digest.hexdigest()


def main():
    build = Path(sys.argv[1]).resolve()
    jobs = max(1, int(sys.argv[2]))
    root = Path(__file__).resolve().parents[1]
    cache = Path(os.environ.get("DRUMVALE_TIDY_CACHE",
                                Path.home() / ".cache" / "drumvale-tidy"))
    cache.mkdir(parents=True, exist_ok=True)
    files = coroutine_files(root)
    if not files:
        return 0
    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True).stdout
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        commands[os.path.normpath(Path(entry["directory"], entry["file"]))] = entry["command"]
    deps = dependencies(build)
    hasher = Hasher(root)

    todo = []
    for path in files:
        command = commands.get(os.path.normpath(path), "")
        inputs = deps.get(object_of(command) or "", [])
        # Without recorded inputs nothing can vouch for an earlier pass.
        key = hasher.key(version, command, inputs) if inputs else None
        if key is None or not (cache / key).exists():
            todo.append((path, key))

    def check(item):
        path, key = item
        run = subprocess.run([TIDY, "-quiet", "-p", str(build), f"--checks={CHECKS}",
                              "--warnings-as-errors=*", str(path)], capture_output=True,
                             text=True)
        if run.returncode == 0 and key:
            (cache / key).touch()
        return path, run

    failed = 0
    with ThreadPoolExecutor(jobs) as pool:
        for path, run in pool.map(check, todo):
            if run.returncode != 0:
                failed += 1
                sys.stdout.write(run.stdout or run.stderr)
    print(f"{len(files)} files with coroutines, {len(todo)} checked, "
          f"{len(files) - len(todo)} unchanged since they passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
