#!/usr/bin/env bash
# The soak: MAPS maps (default 50) of autoplay on a fresh save in the sanitizer build, with no
# sanitizer report and no crash; the reuse lists stay bounded; then the kill -9 check.
#   scripts/soak.sh [MAPS]
# SOAK_BIN runs that program instead of building the dev preset; SOAK_SEED (default 1) is the
# fight's seed; SOAK_KILL_ROUNDS (default 5, 0 for none) the kill -9 rounds; SOAK_POOL_CAP
# (default 64) the most objects one reuse list may hold. GRIMWARD_JOBS sets the build jobs.
#
# Bounded means: every fight starts from a fresh scene, so the object count back home is the
# same after every map, and each list holds at most what one fight has out at once (about a
# dozen at most here); a list that kept everything it ever handed out would pass the cap
# within a map.
set -euo pipefail
cd "$(dirname "$0")/.."
maps=${1:-50}
seed=${SOAK_SEED:-1}
cap=${SOAK_POOL_CAP:-64}
bin=${SOAK_BIN:-}
if [ -z "$bin" ]; then
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j "${GRIMWARD_JOBS:-3}" --target grimward
  bin=build/dev/app/grimward
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

echo "soak: $maps maps of autoplay, seed $seed, $bin"
status=0
"$bin" --headless --autoplay --maps "$maps" --seed "$seed" --report json --pool-stats \
  --save "$dir/soak.db" >"$dir/out" 2>"$dir/err" || status=$?
fail=0
if [ "$status" -ne 0 ]; then
  echo "soak: the program exited with $status"
  fail=1
fi
if grep -E 'runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$dir/err" >/dev/null; then
  echo "soak: sanitizer report:"
  grep -E -A 12 'runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$dir/err" | head -n 40
  fail=1
fi
played=$(grep -c '^{"map"' "$dir/out" || true)
if [ "$played" -ne "$maps" ]; then
  echo "soak: $played of $maps maps reported"
  tail -n 20 "$dir/err"
  fail=1
fi
won=$(grep -c '"result":"won"' "$dir/out" || true)
# A map still running after 600 game seconds is given up by the bot.
given_up=$(sed -n 's/.*"gameSeconds":\([0-9.]*\).*/\1/p' "$dir/out" | awk '$1 >= 600' | wc -l)
# Every map has enemies: a won map without a kill means the count went wrong.
if grep '"result":"won"' "$dir/out" | grep -q '"kills":0,'; then
  echo "soak: a map was won without a kill:"
  grep '"result":"won"' "$dir/out" | grep '"kills":0,' | head -n 3
  fail=1
fi
echo "soak: $played maps, $won won, $((played - won)) lost ($given_up given up on time)"

# Objects back home after each map: all equal.
sed -n 's/^pools map=[0-9]* objectsAtHome=\([0-9]*\).*/\1/p' "$dir/out" >"$dir/home"
first=$(head -n 1 "$dir/home")
most=$(sort -n "$dir/home" | tail -n 1)
last=$(tail -n 1 "$dir/home")
echo "soak: objects at home after each map: first ${first:-?}, last ${last:-?}, most ${most:-?}"
if [ -z "$first" ] || [ "$most" != "$first" ]; then
  echo "soak: a fight leaves objects behind at home"
  fail=1
fi
peaks=$(grep '^pool peaks' "$dir/out" || true)
echo "soak: ${peaks:-no pool peaks printed}"
[ -n "$peaks" ] || fail=1
for kv in ${peaks#pool peaks}; do
  if [ "${kv#*=}" -gt "$cap" ]; then
    echo "soak: the list ${kv%%=*} grew to ${kv#*=} objects (more than $cap)"
    fail=1
  fi
done

rounds=${SOAK_KILL_ROUNDS:-5}
if [ "$rounds" -gt 0 ]; then
  scripts/kill-check.sh "$bin" "$rounds" || fail=1
fi
if [ "$fail" -ne 0 ]; then
  echo "soak: FAILED"
  exit 1
fi
echo "soak: passed"
