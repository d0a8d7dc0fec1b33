#!/usr/bin/env bash
# Sets everything up, builds the game and its tests, and runs them; then once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
if [ "${QUIB_SKIP_SANITIZE:-0}" != "1" ]; then
    BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DQUIB_SANITIZE=ON -DQUIB_BENCHMARKS=OFF
    # The programs that load the OpenGL driver (Mesa) run without LeakSanitizer: the driver
    # keeps one-off allocations until it is unloaded, where they show as leaks. Everything
    # else runs with leak checks on.
    gpu='SdlRenderTest|TextRenderTest|SdlInputTest|BatchedPictureTest|PictureAtlasTest|SkeletonAtlasTest|DriverDemoTest|DriverBootTest|DriverInputTest|DriverMemoryTest|HouseWindows|SdlFrameRecordTest|DriverSize|ServicesDriverTest|PictureScaleScreen|SessionReplayTest'
    # The checks of the finished sound set (every recipe rendered again and measured) run in
    # the first pass only: under the sanitizers they take minutes each, and the synthesiser
    # itself already ran sanitized when this build made its sounds. The window tour
    # (WindowSession) plays at a player's pace: once is enough, and its game is the same code.
    content='GameSounds|GameMix|WindowSession'
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" -E "$gpu|$content")
    (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" -R "$gpu")
fi
