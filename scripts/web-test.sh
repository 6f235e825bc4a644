#!/usr/bin/env bash
# ./grimward web-test: the web build's proof, in Debian's Chromium (headless, software WebGL).
#  - the codec's number texts and the game's maths functions give the same results in the page
#    as natively (the web build's C++ library differs);
#  - the page's autoplay fight (?autoplay=1&maps=1&seed=7, fresh save) prints the same JSON
#    report, stateHash included, as the native program: the same fight as ./grimward cross-test;
#  - a reload finds the fight's progress kept; the home screen and a fight are drawn, measured
#    and written to build/web-test/; the page's figures are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${GRIMWARD_JOBS:-$(nproc 2>/dev/null || echo 2)}
SEED=7
scripts/deps.sh web-test
scripts/web.sh
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=build/web-test
mkdir -p "$out"

echo "== number texts and maths functions, native and in WebAssembly"
same() {  # name source... : built natively and for the web, run, compared
  local name=$1
  shift
  g++ -O2 -std=c++20 -ffp-contract=off -I. "$@" -o "$work/$name-native"
  em++ -O2 -std=c++20 -ffp-contract=off -I. "$@" -sSINGLE_FILE=1 -sENVIRONMENT=node -o "$work/$name.js" 2>/dev/null
  "$work/$name-native" > "$work/$name-native.txt"
  node "$work/$name.js" > "$work/$name-web.txt"
}
same numbers tests/web/number_chars_check.cpp
diff "$work/numbers-native.txt" "$work/numbers-web.txt" ||
  { echo "web-test: number texts differ in the web build"; exit 1; }
same maths tools/mathprobe/mathprobe.cpp engine/math/Portable.cpp
diff <(grep '^p\.' "$work/maths-native.txt") <(grep '^p\.' "$work/maths-web.txt") ||
  { echo "web-test: the game's own maths functions differ in the web build"; exit 1; }

echo "== the native fight (seed $SEED, one map, fresh save)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target grimward
build/release/app/grimward --headless --autoplay --maps 1 --report json --seed "$SEED" \
  --save "$work/native.db" | grep '"stateHash"' > "$work/native.txt"

echo "== the page in Chromium"
(cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent; })
ls -l build/web | awk 'NR>1 {printf "  %-12s %9d bytes\n", $9, $5}'
gz=$(cat build/web/grimward.wasm build/web/grimward.js build/web/grimward.data | gzip -9 | wc -c)
echo "download (wasm + js + data, gzip -9): $((gz / 1024)) KB"
node tests/web/web_test.mjs "$PWD/build/web" "$work/native.txt" "$PWD/$out"
