#!/usr/bin/env bash
# ./grimward web: the game for WebAssembly and WebGL 2, in a folder any static web server serves:
# build/web/index.html with grimward.js, grimward.wasm and grimward.data (the data files and the
# font). Installs Debian's emscripten (and tcl, for SQLite's generated source) through
# scripts/deps.sh, and builds the libraries the game links from Debian's source packages.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${GRIMWARD_JOBS:-$(nproc 2>/dev/null || echo 2)}
scripts/deps.sh web
# Debian's emscripten runs its JavaScript tools under the system's node; a node that is not
# Debian's own does not look in Debian's module folder by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
scripts/web-deps.sh build/web-deps/prefix
emcmake cmake -S . -B build/web-em -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGRIMWARD_WEB_PREFIX="$PWD/build/web-deps/prefix" >/dev/null
cmake --build build/web-em -j "$JOBS" --target grimward
rm -rf build/web
mkdir -p build/web
cp app/web/index.html build/web/index.html
cp build/web-em/app/grimward.js build/web-em/app/grimward.wasm build/web-em/app/grimward.data build/web/
echo "web build: build/web/ ($(du -sh build/web | cut -f1)); serve it, e.g."
echo "  python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web"
