#!/bin/sh
# `grimward balance` on a content folder of its own (the shipped data with two short maps:
# a few weak enemies, then enemies no hero survives), two seeds in two processes:
#   - the JSON report: one object per map and the footer, members in order; map 1 beats every
#     seed five times, so both are stuck there (the lost map played again until the fifth);
#   - the same run twice gives the same table and the same plot, byte for byte;
#   - the plot is one SVG whose elements all close, with its four panels;
#   - the temporary folder of the saves is gone afterwards;
#   - a bad option is a clear error naming it, with nothing on stdout.
# Usage: balance_command.sh GRIMWARD
set -eu
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$here/../../assets" "$dir/content"
cp "$here/balance_maps.json" "$dir/content/maps.json"
mkdir "$dir/tmp"
run() { TMPDIR="$dir/tmp" "$bin" balance --seeds 1-2 --jobs 2 --policy none --content "$dir/content" "$@"; }

run --maps 2 --report json --plot "$dir/a.svg" >"$dir/a.json" 2>"$dir/a.err" ||
  { tail -n 20 "$dir/a.err"; exit 1; }
[ "$(wc -l <"$dir/a.json")" -eq 3 ] || { echo "expected two maps and the footer:"; cat "$dir/a.json"; exit 1; }
row='"seedsReaching":2,"winFirstTry":[0-9.]+,"winOverall":[0-9.]+,"attempts":\{"median":[0-9.]+,"max":[0-9]+\},"stuck":[0-9]+,"fightSeconds":\{"median":[0-9.null]+,"p10":[0-9.null]+,"p90":[0-9.null]+\},"shoppingSeconds":[0-9.]+,"bossKillSeconds":[0-9.null]+,"damageTakenShare":[0-9.null]+,"gold":\{"earned":\{"fight":[0-9.]+,"gift":[0-9.]+,"login":[0-9.]+,"other":[0-9.]+\},"spent":\{"master":[0-9.]+,"dragon":[0-9.]+,"eye":[0-9.]+,"bridge":[0-9.]+,"other":[0-9.]+\}\},"gems":\{"earned":\{"fight":[0-9.]+,"sold":[0-9.]+,"missions":[0-9.]+,"wheel":[0-9.]+,"gift":[0-9.]+,"other":[0-9.]+\},"spent":\{"hero":[0-9.]+,"master":[0-9.]+,"merchant":[0-9.]+,"other":[0-9.]+\}\},"upgrades":(null|\{"playerLevel":[0-9.]+,"heroLevel":[0-9.]+,"masterLevels":[0-9.]+,"headShot":[0-9.]+,"dps":[0-9.]+,"ehp":[0-9.]+,"fp":[0-9.]+\}),"dps":[0-9.null]+,"needDps":[0-9.null]+,"flag":(null|"HARD"|"EASY")\}$'
sed -n 1p "$dir/a.json" | grep -Eq '^\{"map":0,"name":"Yard",'"$row" ||
  { echo "map 0's object is not in the documented shape:"; sed -n 1p "$dir/a.json"; exit 1; }
sed -n 1p "$dir/a.json" | grep -q '"winFirstTry":100,' ||
  { echo "map 0 was not won at the first try:"; sed -n 1p "$dir/a.json"; exit 1; }
sed -n 2p "$dir/a.json" | grep -Eq '^\{"map":1,"name":"Lane \\"two\\"",'"$row" ||
  { echo "map 1's object is not in the documented shape:"; sed -n 2p "$dir/a.json"; exit 1; }
sed -n 2p "$dir/a.json" | grep -Eq '"winOverall":0,"attempts":\{"median":5,"max":5\},"stuck":2,.*"flag":"HARD"\}$' ||
  { echo "map 1 should hold both seeds after five losses each:"; sed -n 2p "$dir/a.json"; exit 1; }
sha=$(cd "$dir/content" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs sha1sum | sha1sum | cut -c1-40)
sed -n 3p "$dir/a.json" | grep -Eq '^\{"footer":true,"seeds":2,"policy":\{"name":"none"[^}]*\},"contentSha1":"'"$sha"'","wonMap7":0,"medianTotalGameSeconds":[0-9.]+\}$' ||
  { echo "the footer is not in the documented shape (content $sha):"; sed -n 3p "$dir/a.json"; exit 1; }
grep -q '^balance: 2/2 seeds done' "$dir/a.err" || { echo "no progress line on stderr"; exit 1; }
[ -z "$(ls -A "$dir/tmp")" ] || { echo "the temporary folder was left behind:"; ls -R "$dir/tmp"; exit 1; }

# The plot: one svg element, every element closed (by its end tag or as an empty one), four
# panels.
opens=$(grep -o '<[a-z][a-z]*' "$dir/a.svg" | wc -l)
closes=$(grep -o '</[a-z][a-z]*>\|/>' "$dir/a.svg" | wc -l)
[ "$opens" -eq "$closes" ] || { echo "the plot opens $opens elements and closes $closes"; exit 1; }
[ "$(grep -c '<svg' "$dir/a.svg")" -eq 1 ] && [ "$(tail -n 1 "$dir/a.svg")" = "</svg>" ] ||
  { echo "the plot is not one svg element"; exit 1; }
[ "$(grep -c 'font-size="15"' "$dir/a.svg")" -eq 4 ] || { echo "the plot has not four panel titles"; exit 1; }

# The same run twice: the same bytes.
run --maps 1 --plot "$dir/b.svg" >"$dir/b.txt" 2>"$dir/b.err" || { tail -n 20 "$dir/b.err"; exit 1; }
run --maps 1 --plot "$dir/c.svg" >"$dir/c.txt" 2>"$dir/c.err" || { tail -n 20 "$dir/c.err"; exit 1; }
cmp "$dir/b.txt" "$dir/c.txt" || { echo "the table differs between two runs:"; diff "$dir/b.txt" "$dir/c.txt"; exit 1; }
cmp "$dir/b.svg" "$dir/c.svg" || { echo "the plot differs between two runs"; exit 1; }
[ "$(wc -l <"$dir/b.txt")" -eq 3 ] || { echo "expected a header, one row and the footer:"; cat "$dir/b.txt"; exit 1; }

# Bad options: an error naming the option, nothing on stdout, before any campaign runs.
bad() {
  want=$1
  shift
  if TMPDIR="$dir/tmp" "$bin" balance "$@" >"$dir/bad.out" 2>"$dir/bad.err"; then
    echo "balance $* did not fail"; exit 1
  fi
  grep -q -- "$want" "$dir/bad.err" || { echo "balance $*: the error does not name $want:"; cat "$dir/bad.err"; exit 1; }
  [ ! -s "$dir/bad.out" ] || { echo "balance $* printed on stdout:"; cat "$dir/bad.out"; exit 1; }
}
bad --seeds --seeds 5-2
bad --seeds --seeds x
bad --maps --maps 0
bad --maps --maps 3 --content "$dir/content"
bad --jobs --jobs 0
bad --report --report xml
bad --policy --policy nothing
bad --content --content "$dir/nowhere"
bad --plot --plot "$dir/nowhere/plot.svg" --content "$dir/content"
bad --frobnicate --frobnicate
[ -z "$(ls -A "$dir/tmp")" ] || { echo "a refused run left files behind"; exit 1; }
echo "balance command: report, plot, same bytes twice, errors: ok"
