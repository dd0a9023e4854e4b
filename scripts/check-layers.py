#!/usr/bin/env python3
"""Fails when a source file includes something its area may not include.

The rules (the top CMakeLists.txt repeats them in short):

1. Areas are ordered; an area includes only itself and the areas below it:
       platform/host < platform < playfile < leaguedb < Game/sndlib < Game < front < program
   A lower area that must reach a higher one gets a function pointer that the higher area
   registers (program/main.cpp registers every such link at start-up).
2. Leaves sit above every area and nothing in the areas includes them:
       datakit/, editor/   may include any area above, not the other leaves
       tests/, bench/, fuzz/   may include anything in the repository
3. Only platform/host/ includes SDL (<SDL.h>, <SDL2/...>) and operating-system headers (the
   list in OS_HEADERS below: POSIX and Linux headers that are not part of standard C++).
   tests/, bench/ and fuzz/ may use OS headers (they fork the program under test and make
   temporary folders); they never include SDL either.
4. Only editor/ and its tests include Qt (so playfile/, which the game shares, never does).
5. A quoted include names a file from the repository root ("platform/heap.h", not "heap.h"),
   so that this check can tell which area it belongs to.

Run from the repository root, or give the root as the first argument. Lists every offending
line as path:line: reason and exits 1 when there is one.
"""
import os
import re
import subprocess
import sys

RANKED = ["platform/host/", "platform/", "playfile/", "leaguedb/", "Game/sndlib/", "Game/", "front/", "program/"]
LEAVES = ["datakit/", "editor/"]
HARNESSES = ["tests/", "bench/", "fuzz/"]
AREAS = sorted(RANKED + LEAVES + HARNESSES, key=len, reverse=True)  # longest prefix first

# Operating-system headers: POSIX and Linux interfaces outside the C and C++ standard libraries.
OS_HEADERS = {
    "unistd.h", "dirent.h", "spawn.h", "signal.h", "fcntl.h", "dlfcn.h", "pthread.h", "ucontext.h",
    "termios.h", "poll.h", "sched.h", "semaphore.h", "mqueue.h", "pwd.h", "grp.h", "glob.h",
    "fnmatch.h", "wordexp.h", "libgen.h", "strings.h", "execinfo.h", "link.h", "elf.h", "syslog.h",
    "utime.h", "err.h", "malloc.h", "alloca.h", "netdb.h", "ifaddrs.h", "aio.h", "ftw.h", "iconv.h",
    "langinfo.h", "spawn.h", "utmp.h", "windows.h",
}
OS_PREFIXES = ("sys/", "linux/", "asm/", "bits/", "netinet/", "arpa/", "net/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = re.compile(r"^(Q[A-Z]\w*|Qt\w*)(/|$)")
SDL = re.compile(r"^(SDL2?/|SDL[_.\w]*\.h$|SDL$)")


def area_of(path):
    for a in AREAS:
        if path.startswith(a):
            return a
    return None


def rank(area):
    return RANKED.index(area) if area in RANKED else None


def is_os_header(name):
    return name in OS_HEADERS or name.startswith(OS_PREFIXES)


def check_include(area, kind, name):
    """The reason why `area` may not include `name`, or None."""
    if SDL.match(name):
        return None if area == "platform/host/" else "SDL is included only in platform/host/"
    if kind == "<" and is_os_header(name):
        if area == "platform/host/" or area in HARNESSES:
            return None
        return f"<{name}> is an OS header: only platform/host/ uses the OS (add a small host function)"
    if kind == "<" and QT.match(name):
        if area == "editor/" or area == "tests/":
            return None
        return "Qt is included only in editor/"
    target = area_of(name)
    if target is None:
        if kind == '"':
            return f'"{name}": quoted includes name a file from the repository root, e.g. "platform/heap.h"'
        return None
    if area in HARNESSES or target == area:
        return None
    if target in HARNESSES:
        return f"{target} is a test/bench/fuzz folder: no area includes it"
    if target in LEAVES:
        return f"{target} is a leaf: no area includes it"
    if area in LEAVES:
        return None
    if rank(target) > rank(area):
        return f"{area} sits below {target} and may not include it (register a function pointer instead)"
    return None


def source_files(root):
    try:
        out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"], cwd=root,
                             check=True, capture_output=True, text=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        out = []
        for d, dirs, files in os.walk(root):
            dirs[:] = [x for x in dirs if not x.startswith((".", "build"))]
            out += [os.path.relpath(os.path.join(d, f), root) for f in files]
    return sorted(p for p in out if p.endswith((".c", ".cc", ".cpp", ".h", ".hpp")) and os.path.isfile(
        os.path.join(root, p)))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    bad = 0
    for path in source_files(root):
        area = area_of(path)
        if area is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                reason = check_include(area, m.group(1), m.group(2).strip())
                if reason:
                    print(f"{path}:{n}: {reason}")
                    bad += 1
    if bad:
        print(f"check-layers: {bad} include(s) across the layers (rules at the top of scripts/check-layers.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
