#!/bin/sh
# One autoplay map on a fresh save (the tutorial first), recorded, then replayed on another
# fresh save: both must print the same tutorial and map reports, in their JSON shapes. A replay with one input changed (one
# move of the finger, halfway through) must end on another stateHash.
# Usage: autoplay_replay.sh GRIMWARD
set -eu
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --autoplay --seed 7 --report json --save "$dir/a.db" --record "$dir/inputs" \
  >"$dir/played" 2>"$dir/played.err"
"$bin" --headless --replay "$dir/inputs" --report json --save "$dir/b.db" \
  >"$dir/replayed" 2>"$dir/replayed.err"
grep '^{"map"' "$dir/played" >"$dir/p"
grep '^{"map"' "$dir/replayed" >"$dir/r"
cat "$dir/p"
tutorial='^\{"tutorial":"done","gameSeconds":[0-9]+(\.[0-9]+)?,"kills":3\}$'
grep '^{"tutorial"' "$dir/played" >"$dir/tp" || true
grep '^{"tutorial"' "$dir/replayed" >"$dir/tr" || true
grep -Eq "$tutorial" "$dir/tp" || { echo "no tutorial report before the map's"; exit 1; }
cmp "$dir/tp" "$dir/tr" || { echo "the replayed tutorial ended elsewhere:"; cat "$dir/tr"; exit 1; }
bought='\[(\{"station":"[a-z]+","action":"[a-z]+","target":-?[0-9]+,"level":-?[0-9]+,"price":-?[0-9]+,"coin":(null|"Gold"|"Gem")(,"prize":\{"kind":"(Gem|Key|Equid)","value":-?[0-9]+\})?\}(,\{"station":"[a-z]+","action":"[a-z]+","target":-?[0-9]+,"level":-?[0-9]+,"price":-?[0-9]+,"coin":(null|"Gold"|"Gem")(,"prize":\{"kind":"(Gem|Key|Equid)","value":-?[0-9]+\})?\})*)?\]'
upgrades='\{"attempt":[0-9]+,"playerLevel":[0-9]+,"hero":"[A-Za-z]*","heroLevel":[0-9]+,"master":\[[0-9]+(,[0-9]+){7}\],"items":\[(\{"slot":"[A-Za-z]+","item":[0-9]+,"level":[0-9]+\}(,\{"slot":"[A-Za-z]+","item":[0-9]+,"level":[0-9]+\})*)?\],"dragon":(null|\{"type":"[A-Za-z]+","level":[0-9]+\}),"eye":(null|\[[0-9]+,[0-9]+,[0-9]+\]),"gold":-?[0-9]+,"gems":-?[0-9]+,"keys":[0-9]+,"spins":[0-9]+,"souls":[0-9]+,"dps":[0-9]+(\.[0-9]+)?,"ehp":[0-9]+(\.[0-9]+)?,"fp":[0-9]+(\.[0-9]+)?\}'
pattern='^\{"map":[0-9]+,"result":"(won|lost|timeout)","turns":[0-9]+,"gameSeconds":[0-9]+(\.[0-9]+)?,"kills":[0-9]+,"damageTaken":[0-9]+,"gold":-?[0-9]+,"exp":-?[0-9]+,"boss":(null|\{"type":"Boss[A-Za-z]+","secondsToKill":(null|[0-9]+(\.[0-9]+)?),"damageBySkill":\{("[A-Za-z]+":[0-9]+(,"[A-Za-z]+":[0-9]+)*)?\}\}),"bought":'"$bought"',"upgrades":'"$upgrades"',"allies":\{"dragonKills":[0-9]+,"eyeDamage":[0-9]+,"droneDamage":[0-9]+\},"stateHash":"[0-9a-f]{16}"\}$'
[ "$(wc -l <"$dir/p")" -eq 1 ] || { echo "expected one report line"; exit 1; }
grep -Eq "$pattern" "$dir/p" || { echo "report line not in the documented shape"; exit 1; }
cmp "$dir/p" "$dir/r" || { echo "the replay ended elsewhere:"; cat "$dir/r"; exit 1; }

# The middle move event, pushed 40 pixels to the side.
moves=$(grep -c '^[0-9]* M ' "$dir/inputs")
[ "$moves" -gt 0 ] || { echo "the record has no move to change"; exit 1; }
awk -v want=$((moves / 2 + 1)) '$2 == "M" && ++n == want { $4 = $4 + 40; changed = $0 } { print }
  END { if (changed) print "changed: " changed > "/dev/stderr" }' \
  "$dir/inputs" >"$dir/changed"
"$bin" --headless --replay "$dir/changed" --report json --save "$dir/c.db" \
  >"$dir/strayed" 2>"$dir/strayed.err"
hash() { grep -o '"stateHash":"[0-9a-f]*"' "$1"; }
[ -n "$(hash "$dir/strayed")" ] || { echo "the changed replay printed no report"; exit 1; }
if [ "$(hash "$dir/strayed")" = "$(hash "$dir/p")" ]; then
  echo "a replay with one input changed ended on the same stateHash"
  exit 1
fi
