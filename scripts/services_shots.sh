#!/bin/bash
# Takes the phone screenshots of the ad screens in docs/services/ with the headless driver:
# the banner under the house, an interstitial, a rewarded video and its earned reward, the
# video loading overlay with its native ad, and the app-open ad of the second start.
# Usage: scripts/services_shots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
out="${2:-$here/docs/services}"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
size=720x1600

# One driver session; every command gets one answer line, which is checked for "ok".
play() {
    "$build/quib" --headless --data-dir "$data" --clock 2026-12-23T07:00:00 --seed 3 --size "$size" \
        2>"$data/log.txt" | while read -r answer; do
        case "$answer" in *'"ok":false'*) echo "driver: $answer" >&2; exit 1 ;; esac
    done
}

printf '%s\n' \
    '{"op":"wait","seconds":8}' \
    "{\"op\":\"screenshot\",\"path\":\"$out/banner.png\"}" \
    '{"op":"click","target":"SwitchRoom(1)"}' \
    '{"op":"wait","seconds":5.5}' \
    "{\"op\":\"screenshot\",\"path\":\"$out/interstitial.png\"}" \
    '{"op":"ad","action":"close"}' \
    '{"op":"wait","seconds":1}' \
    '{"op":"click","target":"ButtonEnergy"}' \
    '{"op":"wait","seconds":3}' \
    "{\"op\":\"screenshot\",\"path\":\"$out/rewarded.png\"}" \
    '{"op":"wait","seconds":13}' \
    "{\"op\":\"screenshot\",\"path\":\"$out/rewarded_earned.png\"}" \
    '{"op":"ad","action":"close"}' \
    '{"op":"services","rewarded":"nofill"}' \
    '{"op":"wait","seconds":2}' \
    '{"op":"click","target":"ButtonEnergy"}' \
    '{"op":"wait","seconds":1.5}' \
    "{\"op\":\"screenshot\",\"path\":\"$out/loading_native.png\"}" \
    '{"op":"ad","action":"close"}' \
    '{"op":"restart"}' \
    '{"op":"wait","seconds":9}' \
    "{\"op\":\"screenshot\",\"path\":\"$out/appopen.png\"}" \
    '{"op":"quit"}' | play
echo "screenshots in $out"
