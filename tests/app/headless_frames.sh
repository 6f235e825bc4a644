#!/bin/sh
# The windowless run with --frames N stops after N frames, also below the scripted visit's own.
# Usage: headless_frames.sh PROGRAM
set -eu
prog=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for n in 1 2 4 5 30; do
  out=$("$prog" --headless --frames "$n" --save "$dir/save$n.db" 2>/dev/null)
  echo "$out" | grep -q "^headless: $n frames," || {
    echo "--frames $n: expected \"headless: $n frames\", got:"
    echo "$out"
    exit 1
  }
done
echo "ok"
