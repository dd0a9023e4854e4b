#!/usr/bin/env bash
# Fails when a tracked .cpp/.h file differs from what clang-format makes of it (.clang-format at
# the root). Mend with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    xargs -0 -r -n 32 -P "${JOBS:-4}" clang-format --dry-run -Werror
