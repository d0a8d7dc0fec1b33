#!/usr/bin/env bash
# Builds the game's libraries for the browser, once, into a cache folder:
#   web/deps.sh CACHE_DIR
# SDL2, Box2D, SoundTouch and SQLite come from Debian's source packages (the same versions
# as the desktop build's), compiled with Debian's emscripten. The result is CACHE_DIR/prefix
# (include/ and lib/) and CACHE_DIR/stamp, which names what was built; a second run with the
# same recipe, emscripten and source versions does nothing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${1:?usage: web/deps.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${QUIB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 8 ] && jobs=8

PACKAGES=(libsdl2 box2d soundtouch sqlite3)

log() { echo "web deps: $*"; }

# The root prefix for apt (root needs none).
sudo_cmd() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Makes apt able to fetch Debian source packages: deb-src entries that mirror the deb ones.
ensure_deb_src() {
    if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return; fi
    log "adding source entries that mirror the binary ones"
    local out=/etc/apt/sources.list.d/quib-deb-src.sources tmp
    tmp="$(mktemp)"
    # deb822 files: copy each stanza whose Types has deb, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        [ "$f" = "$out" ] && continue
        awk 'BEGIN { RS=""; ORS="\n\n" }
             /(^|\n)Types:([^\n]* )?deb( [^\n]*)?(\n|$)/ && !/(^|\n)Enabled: *no/ {
                 gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
    done
    # One-line files: each "deb [opts] URI suite comps" as "deb-src ...", with the archive
    # key when no signed-by is given (apt refuses an unsigned source entry here).
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        grep -E '^deb\s' "$f" | while read -r _ rest; do
            case "$rest" in
                *signed-by=*) line="deb-src $rest" ;;
                \[*) line="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ${rest#[}" ;;
                *) line="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $rest" ;;
            esac
            echo "# from $f" >>"$tmp.list"
            echo "$line" >>"$tmp.list"
        done
    done
    if [ -s "$tmp" ]; then sudo_cmd install -m 644 "$tmp" "$out"; fi
    if [ -s "$tmp.list" ]; then sudo_cmd install -m 644 "$tmp.list" /etc/apt/sources.list.d/quib-deb-src.list; fi
    rm -f "$tmp" "$tmp.list"
    sudo_cmd apt-get update -qq
}

# The version apt would fetch for a source package.
source_version() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

ensure_deb_src
emver="$(emcc --version | sed -nE '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p')"
want="recipe=$(sha256sum "$0" | cut -c1-16) emscripten=$emver"
for p in "${PACKAGES[@]}"; do want="$want $p=$(source_version "$p")"; done
if [ -f "$cache/stamp" ] && [ "$(cat "$cache/stamp")" = "$want" ]; then
    log "up to date in $cache"
    exit 0
fi
log "building into $cache ($want)"
rm -rf "$cache/src" "$cache/prefix" "$cache/stamp"
mkdir -p "$cache/src" "$cache/prefix"
prefix="$cache/prefix"

# Unpacks one Debian source package into src/NAME and prints its folder.
fetch() {
    local pkg="$1"
    mkdir -p "$cache/src/$pkg"
    (cd "$cache/src/$pkg" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
        echo "web deps: cannot fetch the Debian source of $pkg" >&2
        exit 1
    }
    find "$cache/src/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1
}

start=$(date +%s)

# SDL2: static, no tests; its feature checks take most of the time.
src="$(fetch libsdl2)"
log "SDL2 from $(basename "$src")"
emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$cache/sdl2.log" 2>&1
cmake --build "$src/build-web" -j "$jobs" >>"$cache/sdl2.log" 2>&1
cmake --install "$src/build-web" >>"$cache/sdl2.log" 2>&1

# Box2D: the library alone.
src="$(fetch box2d)"
log "Box2D from $(basename "$src")"
emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DBUILD_SHARED_LIBS=OFF >"$cache/box2d.log" 2>&1
cmake --build "$src/build-web" -j "$jobs" >>"$cache/box2d.log" 2>&1
cmake --install "$src/build-web" >>"$cache/box2d.log" 2>&1

# SoundTouch: its own -Ofast crashes this emcc, so -O3 -ffast-math instead; no OpenMP.
src="$(fetch soundtouch)"
log "SoundTouch from $(basename "$src")"
sed -i 's/-Ofast/-O3 -ffast-math/g' "$src/CMakeLists.txt"
emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DSOUNDSTRETCH=OFF -DSOUNDTOUCH_DLL=OFF -DOPENMP=OFF \
    >"$cache/soundtouch.log" 2>&1
cmake --build "$src/build-web" -j "$jobs" >>"$cache/soundtouch.log" 2>&1
cmake --install "$src/build-web" >>"$cache/soundtouch.log" 2>&1

# SQLite: the amalgamation (its generator needs tclsh), compiled single-threaded.
src="$(fetch sqlite3)"
log "SQLite from $(basename "$src")"
(cd "$src" && mkdir -p build-web && cd build-web && ../configure --disable-tcl >"$cache/sqlite3.log" 2>&1 &&
    make -j "$jobs" sqlite3.c >>"$cache/sqlite3.log" 2>&1)
emcc -O2 -c "$src/build-web/sqlite3.c" -o "$src/build-web/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_DEPRECATED >>"$cache/sqlite3.log" 2>&1
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" "$src/build-web/sqlite3.o"
cp "$src/build-web/sqlite3.h" "$src/build-web/sqlite3ext.h" "$prefix/include/"

rm -rf "$cache/src"
echo "$want" >"$cache/stamp"
log "done in $(($(date +%s) - start)) s"
