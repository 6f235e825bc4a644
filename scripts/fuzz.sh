#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS each (default 60), printing per
# target the executions, the coverage (edges and features) and any crash. Exits non-zero when
# a target crashed, leaked, timed out or ran out of memory; the input is kept under
# build/fuzz/findings/<target>/ (minimize it with the target's -minimize_crash=1 and commit it
# under tests/corpus/<target>/).
#   scripts/fuzz.sh [SECONDS]
#   scripts/fuzz.sh --help   this text
# Environment: GRIMWARD_JOBS (build jobs), GRIMWARD_FUZZ_PARALLEL (targets run at once, default 1),
# GRIMWARD_FUZZ_TARGETS (names to run, default all), GRIMWARD_FUZZ_RUNS (stop a target after
# that many executions if SECONDS are not up first), GRIMWARD_FUZZ_WORKERS (processes per target,
# default 1: they share the target's corpus folder, GRIMWARD_FUZZ_RUNS is split between them, the
# executions printed are their sum and the edges and features the highest of them; a run
# then uses GRIMWARD_FUZZ_PARALLEL x GRIMWARD_FUZZ_WORKERS cores).
# GRIMWARD_FUZZ_TIMEOUT (seconds one input may take, default 10; raise it on a loaded machine
# whose stalls would pass for hangs).
# fuzz/options/<target>, when present, holds more libFuzzer flags for that target.
set -euo pipefail
# Read whole before it runs: a long run goes on when the checkout changes under it.
{
case "${1:-}" in -h | --help) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//p}' "$0"; exit 0 ;; esac
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
case "$SECONDS_EACH" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
JOBS=${GRIMWARD_JOBS:-$(nproc 2>/dev/null || echo 2)}
PARALLEL=${GRIMWARD_FUZZ_PARALLEL:-1}
TARGETS=${GRIMWARD_FUZZ_TARGETS:-$(ls fuzz/corpus)}
RUNS=${GRIMWARD_FUZZ_RUNS:--1}
WORKERS=${GRIMWARD_FUZZ_WORKERS:-1}
case "$WORKERS" in '' | *[!0-9]* | 0) echo "GRIMWARD_FUZZ_WORKERS must be a count" >&2; exit 2 ;; esac
# Each input may take this long and use this much memory; more is a finding.
TIMEOUT=${GRIMWARD_FUZZ_TIMEOUT:-10}
case "$TIMEOUT" in '' | *[!0-9]* | 0) echo "GRIMWARD_FUZZ_TIMEOUT must be seconds" >&2; exit 2 ;; esac
RSS_MB=2048

scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target fuzz_all

OUT=build/fuzz
mkdir -p "$OUT/logs"
# Worker 0 logs to <target>.log, worker i > 0 to <target>.<i>.log.
log_of() { [ "$2" -eq 0 ] && echo "$OUT/logs/$1.log" || echo "$OUT/logs/$1.$2.log"; }
run_one() {  # target
  local t=$1 dict=() extra=() runs=$RUNS i
  mkdir -p "$OUT/corpus/$t" "$OUT/findings/$t"
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  if [ -f "fuzz/options/$t" ]; then
    read -ra extra < <(grep -v '^#' "fuzz/options/$t" | tr '\n' ' ') || true
  fi
  local seeds=(fuzz/corpus/"$t")
  [ -d "tests/corpus/$t" ] && seeds+=(tests/corpus/"$t")
  [ "$runs" -ge 0 ] && runs=$(((runs + WORKERS - 1) / WORKERS))
  # The first folder collects what the fuzzer learns (the workers read each other's finds from
  # it); the committed ones are only read.
  for ((i = 0; i < WORKERS; i++)); do
    local log rc
    log=$(log_of "$t" "$i")
    rc="${log%.log}.rc"
    rm -f "$rc"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$OUT/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -runs="$runs" -timeout="$TIMEOUT" \
      -rss_limit_mb="$RSS_MB" -malloc_limit_mb="$RSS_MB" -print_final_stats=1 \
      -artifact_prefix="$OUT/findings/$t/" "${dict[@]}" "${extra[@]}" "$OUT/corpus/$t" \
      "${seeds[@]}" \
      >"$log" 2>&1 && echo 0 >"$rc" || echo $? >"$rc" &
  done
  wait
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
for n in "${!names[@]}"; do
  t=${names[$n]}
  execs=0 edges='' feats='' result=ok
  for ((i = 0; i < WORKERS; i++)); do
    log=$(log_of "$t" "$i")
    e=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ -n "$e" ] && [ "$execs" != '?' ]; then execs=$((execs + e)); else execs='?'; fi
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    ed=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    [ -n "$ed" ] && [ "$ed" -gt "${edges:-0}" ] && edges=$ed
    [ -n "$ft" ] && [ "$ft" -gt "${feats:-0}" ] && feats=$ft
    rc=$(cat "${log%.log}.rc" 2>/dev/null || echo 1)
    if [ "$result" = ok ] && { [ "$rc" -ne 0 ] || grep -qE '^==[0-9]+== ?ERROR|^SUMMARY: ' "$log"; }; then
      result="CRASH: $(grep -m1 -oE 'Test unit written to .*|SUMMARY: .*' "$log" || echo "exit $rc, see $log")"
      status=1
    fi
  done
  printf '%-20s %14s %8s %9s  %s\n' "$t" "${execs:-?}" "${edges:-?}" "${feats:-?}" "$result"
done
exit $status
}
