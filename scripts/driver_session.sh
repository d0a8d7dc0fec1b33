#!/bin/sh
# Plays the recorded driver session (tests/app/session/commands.jsonl: every scene, the rooms,
# the shop, the settings, the gym's practice and show, each mini-game, the ads, a restart) on a
# fresh data folder and writes the driver's answers, one JSON line per command.
#   scripts/driver_session.sh [BUILD_DIR] [OUT]      (defaults: build, standard output)
# Two builds compare byte for byte with:
#   scripts/driver_session.sh build-a a.jsonl; scripts/driver_session.sh build-b b.jsonl; cmp a.jsonl b.jsonl
# tests/app/driver_session_test.cpp checks a fresh run against tests/app/session/answers.jsonl.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
out=${2:-/dev/stdout}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen "$build/quib" --headless --no-draw --data-dir "$data" \
    --clock 2026-12-23T07:00:00 --seed 5 <"$root/tests/app/session/commands.jsonl" >"$out" \
    2>"$data/log.txt"
