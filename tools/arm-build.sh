#!/bin/bash
# Usage: tools/arm-build.sh   (as root, on Debian 12)
#
# Cross-builds the clock and its unit tests for ARMv6 hard-float into
# build-armhf/, runs the unit tests under qemu, checks that the project's own
# object files need nothing beyond ARMv6 and VFPv2, and starts the ARM program
# against Xvfb to look at what it shows. Prints a summary; exits non-zero when
# any step fails.
# shellcheck disable=SC2317 # the steps are called through step()
set -uo pipefail
cd "$(dirname "$0")/.." || exit

build="build-armhf"
logs="$build/logs"
# Debian's armhf run-times are ARMv7 code, so the emulated processor is an ARMv7
# one; the check of the objects is what holds the project's code to ARMv6.
emulator=(qemu-arm -cpu cortex-a7 -L /)
packages=(crossbuild-essential-armhf libgtk2.0-dev:armhf libgtest-dev:armhf qemu-user
  cmake pkg-config xvfb openbox xdotool imagemagick x11-utils fonts-dejavu-core)
default_grey="64,64,64"

summary=()
passed=0
failed=0
started_pids=()
detail=

stop_started() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  started_pids=()
}
trap stop_started EXIT

install_packages() {
  local installed
  installed=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null | grep -c '^ii')
  if ((installed < ${#packages[@]})); then
    if ! { dpkg --add-architecture armhf &&
      apt-get update -q &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${packages[@]}"; } >"$logs/install.log" 2>&1; then
      tail -n 30 "$logs/install.log"
      return 1
    fi
  fi
  # Without binfmt the armhf packages' install scripts cannot run their own
  # programs, which leaves GDK's image loader cache empty: GTK could then load
  # no theme image or dialog icon.
  local loaders=/usr/lib/arm-linux-gnueabihf/gdk-pixbuf-2.0
  [[ -s $loaders/2.10.0/loaders.cache ]] ||
    "${emulator[@]}" "$loaders/gdk-pixbuf-query-loaders" --update-cache
}

cross_build() {
  cmake -S . -B "$build" --toolchain cmake/armhf-toolchain.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTRIK_GUI=ON -DZENTRIK_TESTS=ON -DZENTRIK_E2E=OFF -DZENTRIK_SANITIZE=OFF -DZENTRIK_FUZZ=OFF \
    -DZENTRIK_WERROR=ON \
    >"$logs/configure.log" 2>&1 || { cat "$logs/configure.log"; return 1; }
  cmake --build "$build" -j "$(nproc)" >"$logs/build.log" 2>&1 ||
    { grep -E -A8 'error|Error' "$logs/build.log" | head -n 80; return 1; }
  [[ -x $build/zentrik ]] || { echo "$build/zentrik was not built"; return 1; }
}

# Xvfb picks a free display itself, so this can run beside other X tests. The
# screen is the size of the small panels these boards often drive.
start_display() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 800x480x24 -nolisten tcp 3>"$display_file" 2>"$logs/xvfb.log" &
  started_pids+=($!)
  for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
  done
  DISPLAY=:$(head -n1 "$display_file")
  export DISPLAY
  rm -f "$display_file"
  openbox >"$logs/openbox.log" 2>&1 &
  started_pids+=($!)
  xdpyinfo >/dev/null && detail="DISPLAY=$DISPLAY"
}

unit_tests() {
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" 2>&1 |
    tee "$logs/ctest.log"
  local status=${PIPESTATUS[0]}
  detail=$(grep -E 'tests passed|No tests were found' "$logs/ctest.log" | tail -n1)
  return "$status"
}

check_objects() {
  local objects
  tools/armv6-check-test.sh || return 1
  mapfile -t objects < <(find "$build" -path '*/CMakeFiles/*.dir/*' -name '*.o' | sort)
  detail="${#objects[@]} object files"
  ((${#objects[@]} > 0)) && tools/armv6-check.sh "${objects[@]}"
}

pixel() { # pixel IMAGE X Y -> "r,g,b" in 0..255
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]" info:
}

# Without a settings file the clock shows the default grey, and its texts make
# the picture anything but uniform.
check_screenshot() {
  local shot=$build/armhf-screenshot.png log=$logs/zentrik.log pid corner colours
  rm -f "$build/zentrik.ini"
  "${emulator[@]}" "$build/zentrik" >"$log" 2>&1 &
  pid=$!
  started_pids+=("$pid")
  if ! timeout 120 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null; then
    echo "zentrik mapped no window"
    cat "$log"
    return 1
  fi
  # The emulated program needs a moment to draw its texts after mapping.
  sleep 3
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "zentrik ended early"
    cat "$log"
    return 1
  fi
  import -window root "$shot"
  corner=$(pixel "$shot" 1 1)
  colours=$(identify -format '%k' "$shot")
  detail="corner $corner, $colours colours in $shot"
  if [[ -s $log ]]; then
    echo "zentrik wrote:"
    cat "$log"
  fi
  [[ $corner == "$default_grey" ]] && ((colours > 1))
}

# A board needs run-time libraries at least as new as the newest symbol
# versions the program asks for.
newest_version() { # newest_version PREFIX
  arm-linux-gnueabihf-objdump -T "$build/zentrik" | grep -o "$1_[0-9.]*" | sort -uV | tail -n1
}

# Debian's start files (crt1.o, crtbegin.o) are linked into the program and are
# ARMv7 Thumb-2 code; the summary names them, since they decide which boards
# run this very binary.
thumb_functions() {
  local address
  arm-linux-gnueabihf-readelf -sW "$build/zentrik" | awk '$8 ~ /^\$t/ { print $2 }' |
    while read -r address; do
      arm-linux-gnueabihf-addr2line -f -e "$build/zentrik" "0x$address" | head -n1
    done | sort -u | tr '\n' ' '
}

step() { # step NAME FUNCTION
  local start=$SECONDS status=ok
  echo "=== $1"
  detail=
  "$2" || status=FAIL
  if [[ $status == ok ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  summary+=("$(printf '  %-22s %-4s %4d s  %s' "$1" "$status" $((SECONDS - start)) "$detail")")
}

mkdir -p "$logs"
step "packages" install_packages
step "cross-build" cross_build
if [[ -x $build/zentrik ]]; then
  step "X display" start_display
  step "unit tests (qemu)" unit_tests
  step "ARMv6/VFPv2 objects" check_objects
  step "zentrik on Xvfb" check_screenshot
  stop_started
  summary+=("  board needs: $(newest_version GLIBC), $(newest_version GLIBCXX), $(newest_version CXXABI), GTK 2.24")
  summary+=("  Thumb code linked in from Debian: $(thumb_functions)")
fi

echo
echo "ARM build summary ($SECONDS s):"
printf '%s\n' "${summary[@]}"
echo "arm-build: $passed passed, $failed failed"
((failed == 0))
