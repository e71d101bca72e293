#!/usr/bin/env bash
# Builds the clock and starts it on your display. Without a display it
# shows the clock for a few seconds in a virtual X server instead and
# saves a screenshot of it.
set -euo pipefail
cd "$(dirname "$0")"

# The build is configured as ./test.sh configures it, which needs the test
# libraries' headers too; only the program is built here.
PACKAGES=(build-essential cmake pkg-config libgtk2.0-dev libgtest-dev libxfixes-dev fonts-dejavu-core)
HEADLESS_PACKAGES=(xvfb xauth openbox imagemagick)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_missing "${PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRIK_TESTS=ON -DZENTRIK_E2E=ON >/dev/null
cmake --build build -j"$(nproc)" --target zentrik

if [ -n "${DISPLAY:-}" ]; then
    echo "Starting the clock on $DISPLAY: a left click ends it; the wheel sets the grey."
    exec build/zentrik
fi

echo "There is no display (DISPLAY is not set), so the clock cannot open its window here."
echo "Showing it for a few seconds in a virtual X server instead."
install_missing "${HEADLESS_PACKAGES[@]}"

work=$(mktemp -d)
pids=()
cleanup() {
    local index
    for ((index = ${#pids[@]} - 1; index >= 0; index--)); do kill "${pids[index]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x720x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
build/zentrik &
pids+=($!)
sleep 4

screenshot="$PWD/build/zentrik-screenshot.png"
import -window root "$screenshot"
echo "Screenshot of the clock: $screenshot"
