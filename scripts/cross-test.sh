#!/usr/bin/env bash
# The phone target's first proof: cross-builds the engine, game, store, content and the
# headless program for aarch64 Linux, runs the headless test binaries and an autoplay fight
# under qemu, and checks that the fight ends with the same stateHash as the native build's.
# Usage: scripts/cross-test.sh [--skip-install]   (./grimward cross-test)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-3}
SEED=${CROSS_SEED:-7}

ARM_LIBS=(libsqlite3-dev libspdlog-dev libfmt-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
          libcpp-httplib-dev libgtest-dev libgmock-dev librecast-dev)

install() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local want=(g++-aarch64-linux-gnu qemu-user)
  for p in "${ARM_LIBS[@]}"; do want+=("$p:arm64"); done
  local missing=()
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

[ "${1:-}" = "--skip-install" ] || { scripts/deps.sh; install; }

echo "== native build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target grimward

echo "== aarch64 build"
cmake -S . -B build/aarch64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGRIMWARD_WERROR=ON >/dev/null
cmake --build build/aarch64 -j "$JOBS" --target grimward engine_tests game_tests store_tests \
  $(ninja -C build/aarch64 -t targets all 2>/dev/null | grep -o '^content_tests:' | tr -d :)
file build/aarch64/app/grimward | grep -q 'ARM aarch64' || { echo "not an aarch64 program"; exit 1; }

echo "== headless tests under qemu"
failed=()
for t in build/aarch64/tests/*_tests; do
  [ -x "$t" ] || continue
  echo "-- $(basename "$t")"
  # Left out: under emulation a TLS handshake alone outlasts the one-second time-outs of the
  # transport test; and the suites that talk to the dev server (a desktop tool for the shop,
  # not cross-built).
  (cd build/aarch64/tests && qemu-aarch64 "./$(basename "$t")" --gtest_brief=1 \
     --gtest_filter=-CurlHttp.TransportFailuresMapToTheirStates:DevServer.*:Purchase.*) ||
    failed+=("$(basename "$t")")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== maths functions on both CPUs"
probe_flags=(-O2 -std=c++20 -ffp-contract=off -I. tools/mathprobe/mathprobe.cpp engine/math/Portable.cpp)
g++ "${probe_flags[@]}" -o "$work/probe-native"
aarch64-linux-gnu-g++ "${probe_flags[@]}" -o "$work/probe-arm"
"$work/probe-native" > "$work/probe-native.txt"
qemu-aarch64 "$work/probe-arm" > "$work/probe-arm.txt"
# The C library's own may differ (that is why the game has its own); ours may not.
diff "$work/probe-native.txt" "$work/probe-arm.txt" | sed -n 's/^> \([a-z0-9.]*\) .*/  differs between the CPUs: \1/p' || true
if ! diff <(grep '^p\.' "$work/probe-native.txt") <(grep '^p\.' "$work/probe-arm.txt"); then
  echo "cross-test: the game's own maths functions differ between the CPUs"
  exit 1
fi

echo "== the same autoplay fight on both CPUs (seed $SEED, one map)"
run() {  # program prefix... -> the map's JSON report (its stateHash is what must agree)
  "$@" --headless --autoplay --maps 1 --report json --seed "$SEED" --save "$work/$RANDOM.db" |
    grep '"stateHash"'
}
run build/release/app/grimward > "$work/native.txt"
run qemu-aarch64 build/aarch64/app/grimward > "$work/arm.txt"
hash() { grep -o '"stateHash":"[0-9a-f]*"' "$1" | tail -1; }
echo "native:  $(hash "$work/native.txt")"
echo "aarch64: $(hash "$work/arm.txt")"
if ! diff -u "$work/native.txt" "$work/arm.txt"; then
  echo "cross-test: the aarch64 run differs from the native one"
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "cross-test: the run matches, but these test binaries failed under qemu: ${failed[*]}"
  exit 1
fi
echo "cross-test: every headless test passed under qemu and the aarch64 run matches the native one"
