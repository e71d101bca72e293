#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs, builds the program twice
# (normally in build/, with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/) and runs every test: the unit tests under both builds,
# the end-to-end tests under the normal one. Ends with CTest's summary and
# a non-zero status when anything failed.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    build-essential cmake pkg-config clang libclang-rt-14-dev
    libgtk2.0-dev googletest libgtest-dev libxfixes-dev
    xvfb xauth openbox xdotool wmctrl imagemagick x11-apps x11-utils faketime
    fonts-dejavu-core valgrind acl
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRIK_TESTS=ON -DZENTRIK_E2E=ON \
    -DZENTRIK_WERROR=ON
cmake --build build -j"$jobs"
# The end-to-end tests drive the normal build only: GTK's own one-time
# allocations would drown the sanitizers' reports.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZENTRIK_SANITIZE=ON -DZENTRIK_TESTS=ON \
    -DZENTRIK_E2E=OFF -DZENTRIK_WERROR=ON
cmake --build build-asan -j"$jobs"

status=0
echo "== Unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-asan -j"$jobs" --output-on-failure || status=1
echo "== Unit and end-to-end tests"
ctest --test-dir build -j"$jobs" --output-on-failure || status=1
exit "$status"
