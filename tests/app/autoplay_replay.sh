#!/bin/sh
# One autoplay map on a fresh save, recorded, then replayed on another fresh save: both must
# print the same report, in the report's JSON shape. Usage: autoplay_replay.sh GRIMWARD
set -eu
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --autoplay --seed 7 --report json --save "$dir/a.db" --record "$dir/inputs" \
  >"$dir/played" 2>"$dir/played.err"
"$bin" --headless --replay "$dir/inputs" --report json --save "$dir/b.db" \
  >"$dir/replayed" 2>"$dir/replayed.err"
grep '^{' "$dir/played" >"$dir/p"
grep '^{' "$dir/replayed" >"$dir/r"
cat "$dir/p"
pattern='^\{"map":[0-9]+,"result":"(won|lost)","turns":[0-9]+,"gameSeconds":[0-9]+(\.[0-9]+)?,"kills":[0-9]+,"damageTaken":[0-9]+,"gold":-?[0-9]+,"exp":-?[0-9]+,"boss":(null|\{"type":"Boss[A-Za-z]+","secondsToKill":(null|[0-9]+(\.[0-9]+)?),"damageBySkill":\{("[A-Za-z]+":[0-9]+(,"[A-Za-z]+":[0-9]+)*)?\}\}),"stateHash":"[0-9a-f]{16}"\}$'
[ "$(wc -l <"$dir/p")" -eq 1 ] || { echo "expected one report line"; exit 1; }
grep -Eq "$pattern" "$dir/p" || { echo "report line not in the documented shape"; exit 1; }
cmp "$dir/p" "$dir/r" || { echo "the replay ended elsewhere:"; cat "$dir/r"; exit 1; }
