#!/usr/bin/env bash
# Installs the Debian packages the project needs. Idempotent and quick when all are present.
#   scripts/deps.sh        what every build needs
#   scripts/deps.sh fuzz   that, plus clang-14 and its fuzzer runtime (the fuzz preset)
#   scripts/deps.sh web    that, plus emscripten and Debian's source index (./grimward web)
#   scripts/deps.sh web-test  that, plus Chromium and node (./grimward web-test)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libspdlog-dev libfmt-dev nlohmann-json3-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev openssl zlib1g-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format librecast-dev
  python3 xxd
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libgles2 xvfb xauth
  libbullet-dev
  # The payment page's web view (WebKitGTK); its test runs under the Xvfb above.
  libwebkit2gtk-4.1-dev
)
# The web build: Debian's emscripten, and tcl for SQLite's generated source; its libraries are
# built from Debian's source packages (scripts/web-deps.sh), so the source index must be on.
# The page's test drives Debian's Chromium with node.
if [ "${1:-}" = web ] || [ "${1:-}" = web-test ]; then
  PACKAGES+=(emscripten tcl)
  if [ "${1:-}" = web-test ]; then
    PACKAGES+=(chromium)
    # Any node and npm will do (a machine may have its own); Debian's where there are none.
    command -v node >/dev/null || PACKAGES+=(nodejs)
    command -v npm >/dev/null || PACKAGES+=(npm)
  fi
  SOURCES=/etc/apt/sources.list.d/grimward-src.sources
  if ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
      "Suites: bookworm bookworm-updates" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$SOURCES" >/dev/null
    $SUDO apt-get update -qq
  fi
fi
if [ "${1:-}" = fuzz ]; then
  # libFuzzer and the sanitizer runtimes come with libclang-rt; llvm-14 has the symbolizer
  # that turns crash stacks into file:line.
  PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
