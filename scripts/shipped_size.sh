#!/usr/bin/env bash
# Prints the size of the shipped game by part: the program (stripped of its debugging
# symbols, as it ships), art, sound, fonts and the other content of a build's assets folder,
# installed, and the download: the release package of scripts/package.sh.
#   scripts/shipped_size.sh [BUILD_DIR] [--most BYTES]      (default: build)
# With --most it fails when the download is over BYTES (the game's budget is 8 MB).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
most=""
while [ $# -gt 0 ]; do
    case "$1" in
        --most) most="$2"; shift 2 ;;
        *) build="$1"; shift ;;
    esac
done
assets="$build/assets"
if [ ! -x "$build/quib" ] || [ ! -d "$assets" ]; then
    echo "shipped_size: no built game in $build (build it first)" >&2
    exit 1
fi
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
strip -o "$tmp" "$build/quib"
bytes() { find "$@" -type f -printf '%s\n' 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
program=$(stat -c %s "$tmp")
art=$(bytes "$assets/art")
sound=$(bytes "$assets/audio")
fonts=$(bytes "$assets/fonts")
all=$(find "$assets" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
other=$((all - art - sound - fonts))
total=$((program + all))
mb() { awk -v b="$1" 'BEGIN {printf "%6.2f MB", b / 1000000}'; }
printf "%-38s %s\n" "program (stripped)" "$(mb $program)" "art" "$(mb $art)" \
    "sound" "$(mb $sound)" "fonts" "$(mb $fonts)" \
    "other content (skeletons, levels...)" "$(mb $other)" "total installed" "$(mb $total)"
package="$("$root/scripts/package.sh" "$build")"
download=$(stat -c %s "$package")
printf "%-38s %s\n" "download (${package##*/})" "$(mb $download)"
if [ -n "$most" ] && [ "$download" -gt "$most" ]; then
    echo "shipped_size: the download is $download bytes, over its budget of $most" >&2
    exit 1
fi
