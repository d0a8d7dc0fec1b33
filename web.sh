#!/usr/bin/env bash
# Quib in a browser.
#   ./web.sh build [--test]   install what is missing, build the web libraries once (cached),
#                             the content with the host's tools, then the game and its site
#                             (--test: also the site with the test hook)
#   ./web.sh serve [--test] [--port N] [--host ADDR] [--cert FILE --key FILE]
#                             serve the site (http://127.0.0.1:8080/ unless told otherwise)
#   ./web.sh test             build with the test hook and run the browser tests
# Folders: QUIB_WEB_BUILD (default build-web/), QUIB_WEB_CACHE (the web libraries, default
# ~/.cache/quib/web-deps), QUIB_HOST_BUILD (a host build whose content to use, default
# build-web/host), QUIB_JOBS (parallel jobs, default the cores up to 8).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
out="${QUIB_WEB_BUILD:-$root/build-web}"
cache="${QUIB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quib/web-deps}"
host="${QUIB_HOST_BUILD:-$out/host}"
jobs="${QUIB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 8 ] && jobs=8
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's JavaScript tools need acorn
PLAYWRIGHT_VERSION=1.66.1

say() { echo "web: $*"; }

. "$root/scripts/need_packages.sh"

# The browser and the library that drives it, for the tests (the system's browser: no download).
need_test_tools() {
    need_packages chromium espeak-ng sox
    if [ ! -f "$out/tools/node_modules/playwright-core/package.json" ] ||
        ! grep -q "\"version\": \"$PLAYWRIGHT_VERSION\"" "$out/tools/node_modules/playwright-core/package.json"; then
        mkdir -p "$out/tools"
        [ -f "$out/tools/package.json" ] || echo '{"name": "quib-web-tools", "private": true}' >"$out/tools/package.json"
        say "installing playwright-core $PLAYWRIGHT_VERSION"
        (cd "$out/tools" && npm install --no-audit --no-fund --silent "playwright-core@$PLAYWRIGHT_VERSION")
    fi
}

build() {
    local test=0
    for a in "$@"; do
        case "$a" in
            --test) test=1 ;;
            *) echo "web build: unknown option $a" >&2; exit 2 ;;
        esac
    done
    local t0=$SECONDS
    "$root/scripts/setup.sh"
    need_packages emscripten dpkg-dev tcl pngquant zopfli python3
    "$root/web/deps.sh" "$cache"
    local t1=$SECONDS

    say "content with the host's tools in $host"
    cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    # The browser tests compare the page with the desktop's headless driver: build it too.
    local host_targets=(--target quib_content quib_sound_pack quib_png_same)
    [ $test -eq 1 ] && host_targets+=(--target quib)
    cmake --build "$host" -j "$jobs" "${host_targets[@]}" >/dev/null
    # The site is made again when the content changed (a stamp of its files and times).
    local stamp
    stamp="$(cd "$host/assets" && find . -type f ! -name .stamp -printf '%P %s %T@\n' | sort | sha256sum)"
    [ -f "$host/assets/.stamp" ] && [ "$(cat "$host/assets/.stamp")" = "$stamp" ] || echo "$stamp" >"$host/assets/.stamp"
    local t2=$SECONDS

    say "the game for the browser in $out/wasm"
    emcmake cmake -S "$root" -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release \
        -DQUIB_WEB_DEPS="$cache/prefix" -DQUIB_WEB_HOST_BUILD="$host" >/dev/null
    local targets=(--target quib_browser_site)
    [ $test -eq 1 ] && targets+=(--target quib_browser_test_site)
    local log="$out/wasm/build.log"
    if ! cmake --build "$out/wasm" -j "$jobs" "${targets[@]}" >"$log" 2>&1; then
        grep -E 'error|Error' "$log" | head -40 >&2
        echo "web: the build failed (the whole log: $log)" >&2
        exit 1
    fi
    grep -E '^site:|warning:' "$log" || true
    say "built in $((SECONDS - t0)) s (libraries $((t1 - t0)) s, content $((t2 - t1)) s, game $((SECONDS - t2)) s)"
    say "the site is $out/wasm/site; ./web.sh serve serves it"
}

serve() {
    local site="$out/wasm/site" args=()
    for a in "$@"; do
        if [ "$a" = "--test" ]; then site="$out/wasm/site-test"; else args+=("$a"); fi
    done
    [ -f "$site/index.html" ] || { echo "web: no site in $site: run ./web.sh build first" >&2; exit 1; }
    exec node "$root/web/serve.mjs" "$site" "${args[@]}"
}

run_tests() {
    build --test
    need_test_tools
    local t0=$SECONDS
    QUIB_WEB_SITE="$out/wasm/site-test" QUIB_WEB_RELEASE_SITE="$out/wasm/site" \
        QUIB_WEB_TOOLS="$out/tools" QUIB_HOST_BUILD="$host" \
        node --test --test-concurrency=1 "$root"/tests/web/*_test.mjs
    say "browser tests took $((SECONDS - t0)) s"
}

case "${1:-}" in
    build) shift; build "$@" ;;
    serve) shift; serve "$@" ;;
    test) shift; run_tests "$@" ;;
    *) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
