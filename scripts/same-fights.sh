#!/usr/bin/env bash
# Two builds must play the same fights: each seed's campaign from a fresh save, played by both
# programs on the same data, must print the same result and stateHash for every fight.
#   scripts/same-fights.sh [SEEDS] [MAPS] [PROGRAM_A] [PROGRAM_B]
# SEEDS is A-B (default 1-20), MAPS the maps to win (default 8), the programs default to the
# sanitizer build's and the release build's (build/dev, build/release). JOBS (default 3, at
# most 4) campaigns run at once; the data is copied first, so a checkout that changes under a
# long run does not split it. Exits 1 and prints the first fight that differs per seed.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-1-20}
maps=${2:-8}
a=${3:-build/dev/app/grimward}
b=${4:-build/release/app/grimward}
jobs=${JOBS:-3}
[ "$jobs" -le 4 ] || jobs=4
first=${seeds%-*}
last=${seeds#*-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r assets "$work/assets"

play() {  # program tag seed
  local save="$work/$2-$3.db"
  "$1" --content "$work/assets" --save "$save" --headless --autoplay --campaign --maps "$maps" \
    --seed "$3" --report json --policy basic 2>"$work/$2-$3.err" |
    grep -o '"map":[0-9]*,"result":"[a-z]*"\|"stateHash":"[0-9a-f]*"' | paste - - >"$work/$2-$3"
  rm -f "$save" "$save"-wal "$save"-shm
}
export -f play
export work maps

for s in $(seq "$first" "$last"); do
  echo "$a a $s"
  echo "$b b $s"
done | xargs -P "$jobs" -n 3 bash -c 'play "$@"' _

status=0
for s in $(seq "$first" "$last"); do
  if [ ! -s "$work/a-$s" ] || [ ! -s "$work/b-$s" ]; then
    echo "seed $s: no report (see its stderr below)"
    tail -3 "$work/a-$s.err" "$work/b-$s.err"
    status=1
  elif ! cmp -s "$work/a-$s" "$work/b-$s"; then
    n=$(cmp "$work/a-$s" "$work/b-$s" | grep -o 'line [0-9]*' | cut -d' ' -f2 || true)
    echo "seed $s: the fights part at the run's fight $n"
    diff "$work/a-$s" "$work/b-$s" | head -4 || true
    status=1
  else
    echo "seed $s: the same $(wc -l <"$work/a-$s") fight(s)"
  fi
done
exit $status
