#!/usr/bin/env bash
# Makes the desktop release package: the stripped program and its assets folder in one
# xz-compressed tar, as a player downloads it.
#   scripts/package.sh [BUILD_DIR]      (default: build) -> BUILD_DIR/package/quib-VERSION-linux.tar.xz
# Unpacked, `quib-VERSION/quib` runs as it is: it finds the "assets" folder beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
if [ ! -x "$build/quib" ] || [ ! -d "$build/assets" ]; then
    echo "package: no built game in $build (build it first)" >&2
    exit 1
fi
version="$(sed -n 's/^project(Quib VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
name="quib-$version"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name"
strip -o "$stage/$name/quib" "$build/quib"
cp -r "$build/assets" "$stage/$name/assets"
# Only what the game reads ships: the sound's WAV sources stay in the build.
find "$stage/$name/assets" -name '*.wav' -delete
mkdir -p "$build/package"
# xz rather than gzip: the program and the skeletons' text shrink to about a third of what
# gzip leaves of them (the pictures and the Ogg sound are compressed already).
out="$build/package/$name-linux.tar.xz"
rm -f "$build/package/$name-linux.tar.gz"
tar -C "$stage" -cf - "$name" | xz -9e -T1 > "$out"
echo "$out"
