#!/bin/sh
# Several fights in one autoplay run on a fresh save: the run ends without an error, prints the
# tutorial's report line first, then one JSON report per fight with every member in its documented order, and a fight follows the
# one before it as a player's would (a lost map again, a won one the next, the last one again),
# each fight's upgrades counting its attempt on the map.
# Usage: autoplay_maps.sh GRIMWARD FIGHTS [SEED [LAST_MAP]] (LAST_MAP: the shipped 7)
set -eu
bin=$1
fights=$2
seed=${3:-3}
last_map=${4:-7}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --autoplay --maps "$fights" --report json --seed "$seed" --save "$dir/a.db" \
  >"$dir/out" 2>"$dir/err" || { echo "the run failed:"; tail -20 "$dir/err"; exit 1; }
grep '^{"map"' "$dir/out" >"$dir/lines" || true
cat "$dir/lines"
first=$(grep '^{' "$dir/out" | head -n 1)
echo "$first" | grep -Eq '^\{"tutorial":"done","gameSeconds":[0-9]+(\.[0-9]+)?,"kills":3\}$' ||
  { echo "the first line is not the tutorial's report: $first"; exit 1; }
[ "$(wc -l <"$dir/lines")" -eq "$fights" ] || { echo "expected $fights report lines"; exit 1; }
boss='(null|\{"type":"Boss[A-Za-z]+","secondsToKill":(null|[0-9]+(\.[0-9]+)?),"damageBySkill":\{("[A-Za-z]+":[0-9]+(,"[A-Za-z]+":[0-9]+)*)?\}\})'
bought='\[(\{"station":"[a-z]+","action":"[a-z]+","target":-?[0-9]+,"level":-?[0-9]+,"price":-?[0-9]+,"coin":(null|"Gold"|"Gem")(,"prize":\{"kind":"(Gem|Key|Equid)","value":-?[0-9]+\})?\}(,\{"station":"[a-z]+","action":"[a-z]+","target":-?[0-9]+,"level":-?[0-9]+,"price":-?[0-9]+,"coin":(null|"Gold"|"Gem")(,"prize":\{"kind":"(Gem|Key|Equid)","value":-?[0-9]+\})?\})*)?\]'
upgrades='\{"attempt":[0-9]+,"playerLevel":[0-9]+,"hero":"[A-Za-z]*","heroLevel":[0-9]+,"master":\[[0-9]+(,[0-9]+){7}\],"items":\[(\{"slot":"[A-Za-z]+","item":[0-9]+,"level":[0-9]+\}(,\{"slot":"[A-Za-z]+","item":[0-9]+,"level":[0-9]+\})*)?\],"dragon":(null|\{"type":"[A-Za-z]+","level":[0-9]+\}),"eye":(null|\[[0-9]+,[0-9]+,[0-9]+\]),"gold":-?[0-9]+,"gems":-?[0-9]+,"keys":[0-9]+,"spins":[0-9]+,"souls":[0-9]+,"dps":[0-9]+(\.[0-9]+)?,"ehp":[0-9]+(\.[0-9]+)?,"fp":[0-9]+(\.[0-9]+)?\}'
pattern='^\{"map":[0-9]+,"result":"(won|lost|timeout)","turns":[0-9]+,"gameSeconds":[0-9]+(\.[0-9]+)?,"kills":[0-9]+,"damageTaken":[0-9]+,"gold":-?[0-9]+,"exp":-?[0-9]+,"boss":'"$boss"',"bought":'"$bought"',"upgrades":'"$upgrades"',"allies":\{"dragonKills":[0-9]+,"eyeDamage":[0-9]+,"droneDamage":[0-9]+\},"stateHash":"[0-9a-f]{16}"\}$'
n=0
while IFS= read -r line; do
  n=$((n + 1))
  echo "$line" | grep -Eq "$pattern" || { echo "line $n is not in the documented shape"; exit 1; }
done <"$dir/lines"
# The map order: the first fight plays the stored map 0; then a loss replays, a win moves on,
# and past the last map the last one is played again. The upgrades' attempt counts the fights
# on a map: 1 after a win, one more after a loss.
awk -v last="$last_map" '
  { match($0, /"map":[0-9]+/); m = substr($0, RSTART + 6, RLENGTH - 6) + 0
    match($0, /"attempt":[0-9]+/); a = substr($0, RSTART + 10, RLENGTH - 10) + 0
    won = ($0 ~ /"result":"won"/)
    if (NR == 1 && m != 0) { print "the first fight is not map 0"; exit 1 }
    if (NR > 1 && m != expect) { print "fight " NR " played map " m ", expected " expect; exit 1 }
    if (a != want) { print "fight " NR " is attempt " a ", expected " want; exit 1 }
    expect = won && m < last ? m + 1 : m
    want = won ? 1 : a + 1 }
' want=1 "$dir/lines"
