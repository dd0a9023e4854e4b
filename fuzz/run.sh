#!/usr/bin/env bash
# Runs the fuzz targets of a GM_FUZZ build on the data kit's files and the corpus of fuzz/corpus.
#
#   fuzz/run.sh BUILD DATA short   each target for FUZZ_RUNS runs after its seeds (CI; default 500)
#   fuzz/run.sh BUILD DATA long    each target for FUZZ_SECONDS seconds (default 60)
#
# BUILD is the GM_FUZZ build folder, DATA the data kit's output. Further arguments name the
# targets to run (default: all). New inputs that libFuzzer finds go to BUILD/fuzz-work/<target>,
# crashes to BUILD/fuzz-crashes/; fuzz/corpus stays as committed.
set -euo pipefail
# The targets work in a folder of their own: every path given to them is absolute.
build=$(cd "$1" && pwd)
data=$(cd "$2" && pwd)
mode=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)

# target | largest input | the kit's seed files (globs below DATA)
table="
pcx          70000  -
pcx_packed   70000  -
lzss         16384  -
font         65536  game/art/*.fnt front/font/*.fnt
archive      16384  -
joystick_def  4096  -
anim          4096  game/anims/*.def
playfile      4096  game/plays/*.ply
playdb        4096  game/plays/*.ply
playbook      1024  game/plays/*.plb
teamfile     81920  -
teamsource   20000  teamdat/*.dat
playerlist   16384  -
prefs         1024  -
season       16384  -
season_resume 16384 -
wav          32768  front/sound/*.wav game/samples/*.wav
settings      4096  -
announce      1024  -
blkfile      65536  front/pfaces/*.blk
keyscript     4096  -
stadium     131072  game/teams/*.std
fieldpal     16384  game/palettes/field.pal
avi           8192  -
sprite_bank  16384  -
freeagent_pool 16384 102.fpf
"

wanted=" $* "
failed=()
ran=0
while read -r name max_len seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ] && [[ "$wanted" != *" $name "* ]]; then continue; fi
  bin="$build/fuzz/fuzz_$name"
  if [ ! -x "$bin" ]; then
    echo "fuzz: $bin is missing" >&2
    exit 1
  fi
  work="$build/fuzz-work/$name"
  seed_dir="$build/fuzz-seeds/$name"
  mkdir -p "$work" "$seed_dir" "$build/fuzz-crashes"
  rm -f "$seed_dir"/*
  if [ "$seeds" != "-" ]; then
    for glob in $seeds; do
      # Names of the kit's files are matched without regard to case.
      find "$data" -ipath "$data/$glob" -type f -size -"$max_len"c -exec cp -t "$seed_dir" {} + 2>/dev/null || true
    done
  fi
  corpus=()
  [ -d "$here/corpus/$name" ] && corpus+=("$here/corpus/$name")
  if [ "$mode" = long ]; then
    limit=(-max_total_time="${FUZZ_SECONDS:-60}")
  else
    limit=(-runs="${FUZZ_RUNS:-500}")
  fi
  echo "fuzz: $name ($(ls "$seed_dir" | wc -l) kit seeds)"
  start=$(date +%s)
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$bin" "${limit[@]}" -max_len="$max_len" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-crashes/$name-" "$work" "${corpus[@]}" "$seed_dir" \
      > "$build/fuzz-work/$name.log" 2>&1; then
    echo "fuzz: $name passed in $(( $(date +%s) - start )) s ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-work/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FAILED; the log: $build/fuzz-work/$name.log" >&2
    grep -E "ERROR|runtime error|==fuzz==|Test unit written|SUMMARY" "$build/fuzz-work/$name.log" | head -20 >&2 || true
    failed+=("$name")
  fi
  ran=$((ran + 1))
done <<< "$table"

echo "$((ran - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
