#!/usr/bin/env bash
# clang-tidy (.clang-tidy at the root) over the game's libraries and loaders, several files at a
# time, with the compile commands of a configured build folder (default build-tests). Fails on any
# finding. Tests, benchmarks, fuzz targets and the editor's Qt code are not checked. Compiler
# warnings are the build's business (GCC, with -Werror in make test), so clang's own warnings do
# not fail this run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-tests}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "run-clang-tidy: $build/compile_commands.json is missing; configure $build first" >&2
    exit 1
fi
git ls-files -z --cached --others --exclude-standard -- \
    'platform/*.cpp' 'playfile/*.cpp' 'leaguedb/*.cpp' 'Game/*.cpp' 'front/*.cpp' 'program/*.cpp' |
    xargs -0 -r -n 4 -P "${JOBS:-4}" bash -c '
        clang-tidy -p "$0" --quiet --extra-arg=-Wno-error "$@" 2>&1 | grep -v "^[0-9]* warnings\? generated\.$"
        exit "${PIPESTATUS[0]}"' "$build"
