#!/usr/bin/env bash
# kill -9 at a random moment of an autoplay run, then reopen its save: it must open cleanly
# and hold exactly what the last write that went through held.
#   scripts/kill-check.sh GRIMWARD [ROUNDS] [DIR]
# The program logs every write of the save on stderr ("save: begin ..." before it, "save:
# done ..." after it), with a few totals and the SHA-1 of the whole save as `store dump`
# prints it; SQLite keeps a write whole or not at all, so the reopened save must match the
# last "done" line, every key's text included, or the "begin" line after it when the kill
# fell inside that write. All rounds play on one save, so progress piles up from round to
# round.
# Every second round is killed during the bot's shopping at home instead (the first "shop:"
# line on stderr, then 0 to 90 ms), so purchases, sales and merges are cut too; the pieces
# in the backpack and worn are compared with the rest.
# KILL_CHECK_SEED makes the moments repeat; KILL_CHECK_MIN and KILL_CHECK_MAX (seconds,
# default 2 and 12) bound them.
set -euo pipefail
bin=$1
rounds=${2:-3}
dir=${3:-$(mktemp -d)}
keep_dir=${3:+yes}
[ -n "$keep_dir" ] || trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir"
seed=${KILL_CHECK_SEED:-$$}
RANDOM=$seed
lo=${KILL_CHECK_MIN:-2}
hi=${KILL_CHECK_MAX:-12}
save=$dir/kill.db
rm -f "$save" "$save"-wal "$save"-shm
keys="Gold Gem Exp LevelPlayer turnEnemy"
echo "kill-check: $rounds rounds, moments seeded by $seed, save $save"

# "Gold=1 Gem=2 ... keys=N sha1=..." of the save as the normal load path reads it; the dump
# itself is left in $dir/reopened.json.
reopened() {
  local dump line k v
  dump=$("$bin" store dump --save "$save") || return 1
  printf '%s\n' "$dump" >"$dir/reopened.json"
  line=""
  for k in $keys; do
    v=$(printf '%s\n' "$dump" | sed -n "s/^  \"$k\": \(-\{0,1\}[0-9]*\),\{0,1\}$/\1/p")
    line="$line $k=${v:-0}"
  done
  # Pieces in the backpack and worn: the "idItem" members of the two texts.
  for k in pieces:DataItemBuy worn:DataItemUsed; do
    v=$(printf '%s\n' "$dump" | grep "^  \"${k#*:}\": " | grep -o 'idItem' | wc -l)
    line="$line ${k%%:*}=$v"
  done
  echo "${line# } keys=$(printf '%s\n' "$dump" | grep -c '^  "') sha1=$(sha1sum <"$dir/reopened.json" | cut -d' ' -f1)"
}

fail=0
prev="Gold=0 Gem=0 Exp=0 LevelPlayer=0 turnEnemy=0 pieces=0 worn=0 keys=0 sha1=$(printf '{}\n' | sha1sum | cut -d' ' -f1)"
for round in $(seq 1 "$rounds"); do
  # A moment in tenths of a second between lo and hi.
  tenths=$((lo * 10 + RANDOM % ((hi - lo) * 10 + 1)))
  moment=$((tenths / 10)).$((tenths % 10))
  "$bin" --headless --autoplay --maps 1000 --seed "$round" --log-saves --report json --save "$save" \
    >"$dir/out$round" 2>"$dir/err$round" &
  pid=$!
  if [ $((round % 2)) -eq 0 ]; then
    # Every second round is killed in the shopping at home, 0 to 90 ms after it began (the
    # bot's taps and the backpack's writes), or at the moment when there was none to catch.
    for _ in $(seq 1 300); do
      grep -q '^shop: ' "$dir/err$round" 2>/dev/null && break
      sleep 0.05
    done
    delay="0.0$((RANDOM % 10))"
    sleep "$delay"
    moment="the shopping + $delay"
  else
    sleep "$moment"
  fi
  kill -9 "$pid" 2>/dev/null || { echo "round $round: the run ended before the kill"; fail=1; }
  wait "$pid" 2>/dev/null || true
  grep '^save: ' "$dir/err$round" | sed 's/^save: //' >"$dir/saves$round" || true
  done_line=$(grep -n '^done ' "$dir/saves$round" | tail -n 1 || true)
  if [ -n "$done_line" ]; then
    n=${done_line%%:*}
    expect=${done_line#*:}
    expect=${expect#done }
  else
    # Killed before its first write went through: the save is as the last round left it.
    n=0
    expect=$prev
  fi
  pending=$(sed -n "$((n + 1))p" "$dir/saves$round")
  pending=${pending#begin }
  fights=$(grep -c '^fight: ' "$dir/err$round" || true)
  reports=$(grep -c '^{"map"' "$dir/out$round" || true)
  where="between fights"
  [ "$fights" -gt "$reports" ] && where="mid-fight (map run $fights)"
  if ! got=$(reopened); then
    echo "round $round: killed at ${moment} s $where; the save does not reopen"
    fail=1
    continue
  fi
  if ls "$save".corrupt-* >/dev/null 2>&1; then
    echo "round $round: the save was moved aside as unreadable"
    fail=1
  fi
  if [ "$got" = "$expect" ]; then
    echo "round $round: killed at ${moment} s $where; reopened with the last save: $got"
  elif [ -n "$pending" ] && [ "$got" = "$pending" ]; then
    echo "round $round: killed at ${moment} s $where, inside a write; reopened with it: $got"
  else
    echo "round $round: killed at ${moment} s $where; reopened with $got"
    echo "  the last save that went through held $expect"
    [ -n "$pending" ] && echo "  the write it was in held $pending"
    cp "$dir/reopened.json" "$dir/reopened$round.json"
    echo "  the reopened save is in $dir/reopened$round.json"
    fail=1
  fi
  # The game itself starts on it.
  if ! "$bin" --headless --frames 3 --save "$save" >"$dir/open$round" 2>&1; then
    echo "round $round: the game does not start on the reopened save"
    tail -n 5 "$dir/open$round"
    fail=1
  fi
  prev=$(reopened) || prev="?"
done
if [ "$fail" -ne 0 ]; then
  echo "kill-check: FAILED (files in $dir; KILL_CHECK_SEED=$seed repeats the moments)"
  [ -n "$keep_dir" ] || trap - EXIT
  exit 1
fi
echo "kill-check: $rounds of $rounds rounds reopened cleanly"
