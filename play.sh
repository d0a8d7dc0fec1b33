#!/usr/bin/env bash
# Sets everything up, builds the game and starts it in a window.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh"
TARGET=quib "$root/scripts/build.sh" "$root/build"
exec "$root/build/quib" "$@"
