#!/usr/bin/env bash
# The web build: installs Emscripten (Debian's), builds the libraries the game links from Debian's own source
# packages into a prefix cached outside the checkout (keyed by their versions), builds the game with the CMake
# preset "web" and serves build-web/ on localhost, printing the address.
#
#   bash scripts/web.sh            build, then serve until Ctrl-C (PORT=8080 by default)
#   bash scripts/web.sh --build    build only (CI and the browser tests)
#
# Run as root or with sudo on a fresh machine: it installs Debian packages and adds a deb-src entry for the
# suite already in use. The cache is ${XDG_CACHE_HOME:-$HOME/.cache}/arrowstorm-web (ARROWSTORM_WEB_CACHE
# moves it); delete it to build the libraries anew.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SERVE=1
[ "${1:-}" = "--build" ] && SERVE=0
JOBS=${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}

say() { echo "web: $*"; }
SUDO=""
if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then SUDO="sudo"; fi

# --- Packages: Emscripten, what the library builds need, the Korean font and header-only libraries ---------
PACKAGES=(emscripten cmake ninja-build dpkg-dev xz-utils tcl python3 fonts-nanum ccache
          nlohmann-json3-dev libtweeny-dev libcli11-dev libspdlog-dev libfmt-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Source packages come from the same suite as the binary ones: a deb-src entry beside the existing entry.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  main_sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$main_sources" ]; then
    say "adding a deb-src entry for the suites in $main_sources"
    sed 's/^Types: deb$/Types: deb-src/' "$main_sources" | $SUDO tee /etc/apt/sources.list.d/arrowstorm-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    say "adding deb-src lines beside /etc/apt/sources.list"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee /etc/apt/sources.list.d/arrowstorm-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

# --- The library prefix, keyed by the versions --------------------------------------------------------------
# The source packages are the ones of the desktop's -dev packages' versions when Debian has them.
SOURCES=(libsdl2 freetype libsdl2-ttf box2d sqlite3)
version_of() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1; }
EMVER=$(dpkg-query -W -f='${Version}' emscripten)
RECIPE=1  # raise when the way the libraries are built changes
key="emscripten=$EMVER recipe=$RECIPE"
declare -A VERSION
for s in "${SOURCES[@]}"; do
  VERSION[$s]=$(version_of "$s")
  [ -n "${VERSION[$s]}" ] || { echo "web: Debian has no source package $s (is the deb-src entry there?)" >&2; exit 1; }
  key+=" $s=${VERSION[$s]}"
done
for h in nlohmann-json3-dev libtweeny-dev libcli11-dev libspdlog-dev libfmt-dev; do
  key+=" $h=$(dpkg-query -W -f='${Version}' "$h")"
done
CACHE=${ARROWSTORM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/arrowstorm-web}
HASH=$(printf '%s' "$key" | sha256sum | cut -c1-12)
PREFIX=$CACHE/prefix-$HASH
export EM_CACHE=$CACHE/emcache-$EMVER
mkdir -p "$CACHE"

# Emscripten's system libraries: Debian ships them built in a frozen cache; a writable copy outside the
# checkout lets the compiler add the variants it builds on first use.
if [ ! -f "$EM_CACHE/.ready" ]; then
  say "copying Emscripten's system libraries to $EM_CACHE"
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.ready"
fi
export EM_FROZEN_CACHE=0
# Emscripten's JavaScript tools use Debian's node modules (node-acorn), which a node from elsewhere does not
# look for by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

T0=$(date +%s)
if [ ! -f "$PREFIX/.complete" ]; then
  say "building the libraries into $PREFIX ($key)"
  WORK=$CACHE/work-$HASH
  rm -rf "$WORK" "$PREFIX"
  mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
  (
    cd "$WORK"
    for s in "${SOURCES[@]}"; do
      apt-get source -qq --download-only "$s=${VERSION[$s]}" >/dev/null 2>&1
      dpkg-source -x --no-check "$(ls ${s}_*.dsc | head -n 1)" "src-$s" >/dev/null
    done
  )
  cm() {  # cm NAME SOURCE-DIR [cmake options]: configure, build and install one CMake library
    local name=$1 src=$2
    shift 2
    say "  $name"
    emcmake cmake -S "$src" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log"; exit 1; }
    cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log"; exit 1; }
    cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log"; exit 1; }
  }
  cm SDL2 "$WORK/src-libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cm freetype "$WORK/src-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
  cm SDL2_ttf "$WORK/src-libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  cm box2d "$WORK/src-box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  # SQLite's source tree makes its one-file form with a native build step (tclsh), then Emscripten compiles it.
  say "  sqlite3"
  (
    mkdir -p "$WORK/build-sqlite3" && cd "$WORK/build-sqlite3"
    { "$WORK/src-sqlite3/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c; } >"$WORK/sqlite3.log" 2>&1 \
      || { tail -n 40 "$WORK/sqlite3.log"; exit 1; }
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
      -DSQLITE_DQS=0 >>"$WORK/sqlite3.log" 2>&1 || { tail -n 40 "$WORK/sqlite3.log"; exit 1; }
    emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
  )
  # Header-only: JSON, tweens, the command line, and the log (spdlog and fmt in their header-only forms).
  for d in nlohmann tweeny CLI spdlog fmt; do cp -a "/usr/include/$d" "$PREFIX/include/"; done
  [ -f /usr/include/tweeny.h ] && cp /usr/include/tweeny*.h "$PREFIX/include/" 2>/dev/null || true
  echo "$key" >"$PREFIX/.complete"
  rm -rf "$WORK"
  say "libraries built in $(( $(date +%s) - T0 )) s"
else
  say "libraries cached in $PREFIX"
fi

# --- The game -----------------------------------------------------------------------------------------------
# With ccache on the machine the game's objects are cached beside the libraries too, so that a later build on
# the same machine (CI's next run, in a fresh clone elsewhere) compiles only what changed.
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-$CACHE/ccache} CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT} CCACHE_NOHASHDIR=1
fi
T1=$(date +%s)
FONT=$(fc-match -f '%{file}' 'NanumGothic' 2>/dev/null || true)
[ -f "$FONT" ] || FONT=/usr/share/fonts/truetype/nanum/NanumGothic.ttf
ARROWSTORM_WEB_PREFIX=$PREFIX ARROWSTORM_WEB_FONT=$FONT emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$JOBS"
say "game built in $(( $(date +%s) - T1 )) s"
OUT=$ROOT/build-web/web
for f in arrowstorm.wasm arrowstorm.data; do
  [ -f "$OUT/$f" ] && say "  $f: $(stat -c %s "$OUT/$f") bytes, gzip $(gzip -9c "$OUT/$f" | wc -c) bytes"
done

if [ "$SERVE" = 1 ]; then
  PORT=${PORT:-8080}
  say "serving on http://localhost:$PORT/ (Ctrl-C stops)"
  exec python3 "$ROOT/scripts/web-serve.py" "$OUT" "$PORT"
fi
