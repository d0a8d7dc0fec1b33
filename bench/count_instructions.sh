#!/usr/bin/env bash
# Counts the main thread's instructions per frame of frame_bench's scenes under callgrind:
# exact and repeatable on a busy machine, where the timed figures wander.
#   bench/count_instructions.sh [BUILD_DIR] [SCENE_TEXT...]
# For each scene (every scene of the bench when none is named) and each side (game: the
# engine's drawn frame; bare: the bare SDL2 replay of the identical frame; nodraw: the game
# with drawing off) it runs frame_bench --side=SIDE under callgrind, collecting only inside
# the bench's BenchSideFrames, and prints instructions per frame. FRAMES (default 60) sets
# the frames counted, JOBS (default 4) how many runs go at once; the call graphs are kept
# in OUT (default /tmp/quib-callgrind) for callgrind_annotate.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
bench="$build/bench/frame_bench"
frames="${FRAMES:-60}"
jobs="${JOBS:-4}"
out="${OUT:-/tmp/quib-callgrind}"
command -v valgrind >/dev/null || { echo "count_instructions: valgrind is not installed" >&2; exit 1; }
[ -x "$bench" ] || { echo "count_instructions: no $bench (build it first)" >&2; exit 1; }
mkdir -p "$out"
scenes=()
if [ $# -gt 0 ]; then scenes=("$@"); else mapfile -t scenes < <("$bench" --list); fi

# One run: scene, side -> the call graph file.
run() {
    local scene="$1" side="$2" file
    file="$out/$(echo "$scene" | tr -c 'A-Za-z0-9\n' '_')-$side.out"
    SDL_VIDEODRIVER=offscreen valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect='*BenchSideFrames*' --callgrind-out-file="$file" \
        "$bench" --scene="$scene" --side="$side" --frames="$frames" --size=270x480 \
        >/dev/null 2>"$file.log" || echo "count_instructions: $scene ($side) failed, see $file.log" >&2
}
export -f run
export bench frames out

for scene in "${scenes[@]}"; do
    for side in game bare nodraw; do printf '%s\0%s\0' "$scene" "$side"; done
done | xargs -0 -n 2 -P "$jobs" bash -c 'run "$0" "$1"'

# Instructions per frame from a call graph file's totals.
per_frame() {
    local total
    total="$(grep -m1 '^totals:' "$1" 2>/dev/null | awk '{print $2}')"
    [ -n "$total" ] && echo $((total / frames)) || echo "-"
}
printf '%-32s %12s %12s %12s %12s\n' "scene" "game Ir" "bare Ir" "engine Ir" "no-draw Ir"
for scene in "${scenes[@]}"; do
    base="$out/$(echo "$scene" | tr -c 'A-Za-z0-9\n' '_')"
    g="$(per_frame "$base-game.out")"; b="$(per_frame "$base-bare.out")"
    n="$(per_frame "$base-nodraw.out")"
    d="-"; [ "$g" != "-" ] && [ "$b" != "-" ] && d=$((g - b))
    printf '%-32s %12s %12s %12s %12s\n' "$scene" "$g" "$b" "$d" "$n"
done
echo "(instructions of the main thread per frame, $frames frames at 270x480; engine = game - bare)"
