#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS each (default 60), printing per
# target the executions, the coverage (edges and features) and any crash. Exits non-zero when
# a target crashed, leaked, timed out or ran out of memory; the input is kept under
# build/fuzz/findings/<target>/ (minimize it with the target's -minimize_crash=1 and commit it
# under tests/corpus/<target>/).
#   scripts/fuzz.sh [SECONDS]
# Environment: GRIMWARD_JOBS (build jobs), GRIMWARD_FUZZ_PARALLEL (targets run at once, default 1),
# GRIMWARD_FUZZ_TARGETS (names to run, default all), GRIMWARD_FUZZ_RUNS (stop a target after
# that many executions if SECONDS are not up first).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
case "$SECONDS_EACH" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
JOBS=${GRIMWARD_JOBS:-$(nproc 2>/dev/null || echo 2)}
PARALLEL=${GRIMWARD_FUZZ_PARALLEL:-1}
TARGETS=${GRIMWARD_FUZZ_TARGETS:-$(ls fuzz/corpus)}
RUNS=${GRIMWARD_FUZZ_RUNS:--1}
# Each input may take this long and use this much memory; more is a finding.
TIMEOUT=10
RSS_MB=2048

scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target fuzz_all

OUT=build/fuzz
mkdir -p "$OUT/logs"
run_one() {  # target
  local t=$1 dict=()
  mkdir -p "$OUT/corpus/$t" "$OUT/findings/$t"
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  local seeds=(fuzz/corpus/"$t")
  [ -d "tests/corpus/$t" ] && seeds+=(tests/corpus/"$t")
  # The first folder collects what the fuzzer learns; the committed ones are only read.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$OUT/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -runs="$RUNS" -timeout="$TIMEOUT" \
    -rss_limit_mb="$RSS_MB" -malloc_limit_mb="$RSS_MB" -print_final_stats=1 \
    -artifact_prefix="$OUT/findings/$t/" "${dict[@]}" "$OUT/corpus/$t" "${seeds[@]}" \
    >"$OUT/logs/$t.log" 2>&1 && echo 0 >"$OUT/logs/$t.rc" || echo $? >"$OUT/logs/$t.rc"
}

status=0
names=()
for t in $TARGETS; do
  rm -f "$OUT/logs/$t.rc"
  run_one "$t" &
  names+=("$t")
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
done
wait

printf '%-20s %14s %8s %9s  %s\n' target executions edges features result
for i in "${!names[@]}"; do
  t=${names[$i]}
  log="$OUT/logs/$t.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  feats=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  rc=$(cat "$OUT/logs/$t.rc" 2>/dev/null || echo 1)
  result=ok
  if [ "$rc" -ne 0 ] || grep -qE '^==[0-9]+== ?ERROR|^SUMMARY: ' "$log"; then
    result="CRASH: $(grep -m1 -oE 'Test unit written to .*|SUMMARY: .*' "$log" || echo "exit $rc, see $log")"
    status=1
  fi
  printf '%-20s %14s %8s %9s  %s\n' "$t" "${execs:-?}" "${edges:-?}" "${feats:-?}" "$result"
done
exit $status
