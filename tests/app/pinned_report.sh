#!/bin/sh
# Two autoplay maps on a fresh save with seed 3 must print exactly the pinned report lines,
# stateHash included. The dev, release and bench builds print the same lines, so all three
# share the one pin (tests/app/pinned_report.jsonl).
#
# A deliberate gameplay change (rules, data, the bot, what the hash covers) moves the pin:
# check the new lines are what the change should give, then rewrite the pin with
#   GRIMWARD_UPDATE_PIN=1 sh tests/app/pinned_report.sh build/dev/app/grimward
# and commit it with the change. Usage: pinned_report.sh GRIMWARD
set -eu
bin=$1
pin=$(dirname "$0")/pinned_report.jsonl
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --autoplay --maps 2 --seed 3 --report json --save "$dir/fresh.db" \
  >"$dir/out" 2>"$dir/err" || { tail -n 20 "$dir/err"; exit 1; }
grep '^{' "$dir/out" >"$dir/lines" || true
if [ "${GRIMWARD_UPDATE_PIN:-}" = 1 ]; then
  cp "$dir/lines" "$pin"
  echo "pin rewritten:"
  cat "$pin"
  exit 0
fi
if ! cmp -s "$dir/lines" "$pin"; then
  echo "the report moved from the pin (a deliberate change? see the top of this script)"
  diff "$pin" "$dir/lines" || true
  exit 1
fi
cat "$dir/lines"
