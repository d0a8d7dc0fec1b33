#!/usr/bin/env bash
# Soak runs against a built game (docs/soak.md): a monkey run of random input across every
# scene with drawing off, then a kill -9 loop with every cold start checked. Fails loudly
# (exit 1, what failed, the end of the game's log) on a crash, a hang, a not-ok answer
# where ok is due, an insane profile or a lost acknowledged write.
#
#   scripts/soak.sh [BUILD_DIR] [--long]
#
# Lengths: SOAK_FRAMES (100000; --long 1000000), SOAK_KILLS (30; --long 300); SOAK_SEED
# (1; "random" picks one and prints it); SOAK_TIMEOUT (seconds without an answer that count
# as a hang, 60); SOAK_MEMORY_MB (the most the game may hold, 1024).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
long=0
for a in "$@"; do
    case "$a" in
        --long) long=1 ;;
        *) build="$a" ;;
    esac
done
if [ "$long" = 1 ]; then frames=1000000 kills=300; else frames=100000 kills=30; fi
frames="${SOAK_FRAMES:-$frames}"
kills="${SOAK_KILLS:-$kills}"
seed="${SOAK_SEED:-1}"
[ "$seed" = random ] && seed=$(((RANDOM << 15) | RANDOM))
soak="$build/scripts/soak/quib_soak"
for f in "$build/quib" "$soak"; do
    if [ ! -x "$f" ]; then
        echo "soak: $f is missing: build first (scripts/build.sh $build)" >&2
        exit 1
    fi
done
work="$(mktemp -d "${TMPDIR:-/tmp}/quib-soak.XXXXXX")"
common=(--game "$build/quib" --work "$work" --seed "$seed"
        --timeout "${SOAK_TIMEOUT:-60}" --memory-mb "${SOAK_MEMORY_MB:-1024}")
status=0
"$soak" monkey "${common[@]}" --frames "$frames" || status=1
"$soak" kill "${common[@]}" --kills "$kills" || status=1
if [ "$status" = 0 ]; then
    rm -rf "$work"
else
    echo "soak: FAILED (seed $seed); the data folders and the game's logs are kept in $work" >&2
fi
exit "$status"
