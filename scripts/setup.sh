#!/usr/bin/env bash
# Installs what building and testing Quib needs on Debian 12, only where it is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config git xz-utils
    libsdl2-dev libbox2d-dev libsoundtouch-dev libstb-dev libsqlite3-dev nlohmann-json3-dev
    libcpp-httplib-dev zlib1g-dev
    libvorbis-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    librsvg2-bin optipng fonts-quicksand
    espeak-ng sox xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node.js and npm only fetch the emoji art; any installation of them will do.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        SUDO=()
    elif command -v sudo >/dev/null 2>&1; then
        SUDO=(sudo)
    else
        echo "setup: these Debian packages are missing and I am neither root nor able to use sudo:" >&2
        echo "       ${missing[*]}" >&2
        echo "       install them (apt-get install ...) and run me again." >&2
        exit 1
    fi
    "${SUDO[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Item art comes from the emoji package of the npm registry, installed beside the sources.
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$root/node_modules/@twemoji/svg/package.json" ]; then
    echo "setup: installing @twemoji/svg"
    (cd "$root" && npm install --no-audit --no-fund --no-save @twemoji/svg@15.0.0 >/dev/null)
fi
