#!/usr/bin/env bash
# The studio's side on this machine (docs/studio.md): two ClickHouse servers (two shards)
# and the collector, on loopback ports picked free at start, in a folder of their own.
#   ./studio.sh up                 install what is missing, start them, print the addresses
#   ./studio.sh down               stop what `up` started (by the pids it wrote)
#   ./studio.sh status             the addresses, when it runs
#   ./studio.sh test               the pipeline's tests on a studio of their own (CI runs it)
#   ./studio.sh load --devices N --days D [--fault kill-collector|stop-shard|drop-network]
#                                  the load bench on a fresh studio of its own
# Folders: QUIB_STUDIO_DIR (default build-studio/run), QUIB_STUDIO_BUILD (the build with the
# collector and the game, default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
build="${QUIB_STUDIO_BUILD:-$root/build}"
dir="${QUIB_STUDIO_DIR:-$root/build-studio/run}"

say() { echo "studio: $*" >&2; }

. "$root/scripts/need_packages.sh"

# The collector, the load bench and the game, built when missing (at most 4 jobs).
need_programs() {
    need_packages clickhouse-server clickhouse-client libcpp-httplib-dev zlib1g-dev curl python3
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$build" -j "${QUIB_STUDIO_JOBS:-4}" --target quib-collector quib-studio-load "$@" >/dev/null
}

# N free loopback ports, one a line.
free_ports() {
    python3 - "$1" <<'EOF'
import socket, sys
socks = []
for _ in range(int(sys.argv[1])):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    socks.append(s)
print("\n".join(str(s.getsockname()[1]) for s in socks))
EOF
}

alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

# Stops the process whose pid is in file $1: TERM, then KILL after 20 s.
stop_pid() {
    local file="$1" pid
    [ -f "$file" ] || return 0
    pid="$(cat "$file")"
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$file"
}

load_env() {
    [ -f "$dir/ports" ] || { say "no studio in $dir (./studio.sh up)"; exit 1; }
    # shellcheck disable=SC1091
    . "$dir/ports"
}

start_shard() {
    local n="$1" d="$dir/ch$1"
    load_env
    mkdir -p "$d/log" "$d/data" "$d/tmp"
    local http tcp inter
    if [ "$n" = 1 ]; then http=$CH1_HTTP tcp=$CH1_TCP inter=$CH1_INTER; else http=$CH2_HTTP tcp=$CH2_TCP inter=$CH2_INTER; fi
    sed -e "s#@DIR@#$d#g" -e "s/@HTTP@/$http/" -e "s/@TCP@/$tcp/" -e "s/@INTER@/$inter/" \
        -e "s/@SHARD1_TCP@/$CH1_TCP/" -e "s/@SHARD2_TCP@/$CH2_TCP/" -e "s/@SHARD@/$n/" \
        "$root/studio/clickhouse/config.xml.in" >"$d/config.xml"
    cp "$root/studio/clickhouse/users.xml" "$d/users.xml"
    (cd "$d" && exec setsid /usr/sbin/clickhouse-server --config-file="$d/config.xml" \
        >"$d/log/stdout.log" 2>&1 </dev/null) &
    echo $! >"$d/pid"
    # Up to 90 s: a busy machine starts it slowly.
    for _ in $(seq 1 900); do
        curl -sf "http://127.0.0.1:$http/ping" >/dev/null 2>&1 && return 0
        alive "$d/pid" || break
        sleep 0.1
    done
    say "ClickHouse shard $n did not start; see $d/log"
    tail -5 "$d/log/server.err.log" >&2 || true
    return 1
}

start_collector() {
    load_env
    local site=()
    [ -d "$root/build-web/wasm/site" ] && site=(--site "$root/build-web/wasm/site")
    [ -f "$dir/remote_config.json" ] || cp "$root/studio/remote_config.json" "$dir/remote_config.json"
    (exec setsid "$build/quib-collector" --listen "127.0.0.1:$COLLECTOR_PORT" \
        --clickhouse "127.0.0.1:$CH1_HTTP,127.0.0.1:$CH2_HTTP" \
        --schema "$root/studio/clickhouse/schema.sql" --config "$dir/remote_config.json" "${site[@]}" \
        >>"$dir/collector.out" 2>>"$dir/collector.log" </dev/null) &
    echo $! >"$dir/collector.pid"
    for _ in $(seq 1 900); do
        curl -sf "http://127.0.0.1:$COLLECTOR_PORT/v1/health" >/dev/null 2>&1 && return 0
        alive "$dir/collector.pid" || break
        sleep 0.1
    done
    say "the collector did not start; see $dir/collector.log"
    tail -5 "$dir/collector.log" >&2 || true
    return 1
}

print_addresses() {
    load_env
    echo "collector: http://127.0.0.1:$COLLECTOR_PORT/"
    echo "dashboard: http://127.0.0.1:$COLLECTOR_PORT/dashboard"
}

up() {
    if alive "$dir/collector.pid" && alive "$dir/ch1/pid" && alive "$dir/ch2/pid"; then
        print_addresses
        return 0
    fi
    need_programs
    down_quiet
    mkdir -p "$dir"
    local p
    mapfile -t p < <(free_ports 7)
    cat >"$dir/ports" <<EOF
CH1_HTTP=${p[0]} CH1_TCP=${p[1]} CH1_INTER=${p[2]}
CH2_HTTP=${p[3]} CH2_TCP=${p[4]} CH2_INTER=${p[5]}
COLLECTOR_PORT=${p[6]}
EOF
    start_shard 1
    start_shard 2
    start_collector
    print_addresses
}

down_quiet() {
    stop_pid "$dir/collector.pid"
    stop_pid "$dir/ch1/pid"
    stop_pid "$dir/ch2/pid"
}

down() {
    down_quiet
    say "stopped ($dir)"
}

# Runs "$@" against a fresh studio in folder $1 and stops it afterwards, whatever happens.
with_fresh_studio() {
    dir="$1"
    shift
    if [ -d "$dir" ]; then down_quiet; rm -rf "$dir"; fi
    trap 'down_quiet' EXIT
    up >/dev/null
    load_env
    "$@"
}

run_tests() {
    export QUIB_STUDIO_COLLECTOR="http://127.0.0.1:$COLLECTOR_PORT"
    export QUIB_STUDIO_CLICKHOUSE="127.0.0.1:$CH1_HTTP,127.0.0.1:$CH2_HTTP"
    export QUIB_STUDIO_SHARDS="127.0.0.1:$CH1_HTTP 127.0.0.1:$CH2_HTTP"
    export QUIB_STUDIO_DIR="$dir"
    export QUIB_STUDIO_SCRIPT="$root/studio.sh"
    (cd "$build" && ctest --output-on-failure -R '^Studio' --timeout 300)
}

run_load() {
    "$build/quib-studio-load" --collector "http://127.0.0.1:$COLLECTOR_PORT" \
        --clickhouse "127.0.0.1:$CH1_HTTP,127.0.0.1:$CH2_HTTP" --studio "$root/studio.sh" \
        --studio-dir "$dir" "$@"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
    up) up ;;
    down) down ;;
    status) if alive "$dir/collector.pid"; then print_addresses; else say "not running"; exit 1; fi ;;
    test)
        need_programs studio_collector_test studio_pipeline_test quib
        with_fresh_studio "$root/build-studio/test" run_tests
        ;;
    load)
        need_programs
        with_fresh_studio "$root/build-studio/load" run_load "$@"
        ;;
    # Faults for the load bench and the tests: on the studio of QUIB_STUDIO_DIR.
    kill-collector)
        load_env
        alive "$dir/collector.pid" && kill -9 "$(cat "$dir/collector.pid")"
        rm -f "$dir/collector.pid"
        ;;
    start-collector) start_collector ;;
    stop-shard) stop_pid "$dir/ch${1:?shard 1 or 2}/pid" ;;
    start-shard) start_shard "${1:?shard 1 or 2}" ;;
    *)
        sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
        [ -z "$cmd" ] && exit 2
        say "unknown command $cmd"
        exit 2
        ;;
esac
