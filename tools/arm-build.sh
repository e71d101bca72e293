#!/bin/bash
# Usage: tools/arm-build.sh   (as root, on Debian 12)
#
# Cross-builds the clock and its unit tests twice, runs the unit tests under
# qemu and starts each program against Xvfb to look at what it shows:
# - build-armhf/: ARMv6 hard-float, the build for a board. Debian armhf's own
#   libraries are ARMv7 code, so it runs on an emulated ARMv7; the check of its
#   objects and linked programs holds everything it carries to ARMv6 and VFPv2.
# - build-armel/: the same instructions with the soft-float calling convention,
#   against Debian armel's ARMv5TE libraries, so that it all runs on an
#   emulated ARM1176, the processor of the Raspberry Pi 1 and Zero.
# Prints a summary; exits non-zero when any step fails.
# shellcheck disable=SC2317 # the steps are called through step()
set -uo pipefail
cd "$(dirname "$0")/.." || exit

packages=(crossbuild-essential-armhf crossbuild-essential-armel libgtk2.0-dev:armhf googletest
  qemu-user mmdebstrap cmake pkg-config xvfb openbox xdotool imagemagick x11-utils fonts-dejavu-core)
# Debian armel's packages that the armel build needs beside its cross compiler.
armel_packages=libgtk2.0-dev,libstdc++6
armel_root=$PWD/build-armel/debian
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

stop_started_one() { # stop_started_one PID
  local pid others=()
  kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
  for pid in "${started_pids[@]}"; do
    [[ $pid == "$1" ]] || others+=("$pid")
  done
  started_pids=("${others[@]}")
}

use_target() { # use_target armhf|armel
  target=$1
  build=build-$1
  logs=$build/logs
  mkdir -p "$logs"
  if [[ $target == armhf ]]; then
    triplet=arm-linux-gnueabihf
    root=/
    emulator=(qemu-arm -cpu cortex-a7 -L /)
    target_options=()
  else
    triplet=arm-linux-gnueabi
    root=$armel_root
    emulator=(qemu-arm -cpu arm1176 -L "$root")
    target_options=(-DCMAKE_SYSROOT="$root")
  fi
}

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
}

# Debian armel's development packages cannot be installed beside the build
# machine's own: Debian 12 no longer publishes security updates for armel, and
# multiarch wants one version of a library for every architecture. So they are
# unpacked, with what they depend on, into a folder of their own; nothing there
# is installed or configured.
unpack_armel_packages() {
  local stamp=$build/debian.unpacked codename
  [[ -d $armel_root && $(cat "$stamp" 2>/dev/null) == "$armel_packages" ]] && return 0
  rm -rf "$armel_root" "$stamp"
  codename=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
  mmdebstrap --variant=extract --arch=armel --include="$armel_packages" "$codename" "$armel_root" \
    >"$logs/unpack.log" 2>&1 || { tail -n 30 "$logs/unpack.log"; return 1; }
  echo "$armel_packages" >"$stamp"
  detail="$(du -sm "$armel_root" | cut -f1) MiB in $armel_root"
}

# Debian's GoogleTest libraries are built for its own ARM baseline (ARMv7
# Thumb-2 on armhf) and would bring that into every test program; its sources
# are built here like the project.
build_googletest() {
  local work=$build/googletest
  if ! { cmake -S /usr/src/googletest -B "$work" --toolchain "$PWD/cmake/$target-toolchain.cmake" \
    "${target_options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_GMOCK=OFF \
    -DCMAKE_INSTALL_PREFIX="$PWD/$work/installed" &&
    cmake --build "$work" -j "$(nproc)" --target install; } >"$logs/googletest.log" 2>&1; then
    tail -n 30 "$logs/googletest.log"
    return 1
  fi
  target_options+=(-DGTest_DIR="$PWD/$work/installed/lib/cmake/GTest")
}

cross_build() {
  cmake -S . -B "$build" --toolchain "cmake/$target-toolchain.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${target_options[@]}" \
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
  detail="${emulator[*]:0:3}: $(grep -E 'tests passed|No tests were found' "$logs/ctest.log" | tail -n1)"
  return "$status"
}

# Everything the build compiled and every program it linked, with what the
# linker took from the system.
check_armv6() {
  local objects programs
  tools/armv6-check-test.sh || return 1
  mapfile -t objects < <(find "$build" -path '*/CMakeFiles/*.dir/*' -name '*.o' | sort)
  mapfile -t programs < <(find "$build" -maxdepth 1 -type f -executable | sort)
  detail="${#objects[@]} object files, ${#programs[@]} programs"
  ((${#objects[@]} > 0 && ${#programs[@]} > 0)) || return 1
  tools/armv6-check.sh "${objects[@]}" "${programs[@]}" | tee "$logs/armv6-check.log"
  return "${PIPESTATUS[0]}"
}

pixel() { # pixel IMAGE X Y -> "r,g,b" in 0..255
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]" info:
}

# Without binfmt the install scripts of Debian's ARM packages cannot run their
# own programs, and unpacked packages have none run: GDK's image loader cache
# stays empty, and GTK could then load no theme image or dialog icon.
write_pixbuf_loaders() {
  local loaders=$root/usr/lib/$triplet/gdk-pixbuf-2.0
  [[ -s $loaders/2.10.0/loaders.cache ]] && return 0
  "${emulator[@]}" "$loaders/gdk-pixbuf-query-loaders" >"$loaders/2.10.0/loaders.cache.new" &&
    mv "$loaders/2.10.0/loaders.cache.new" "$loaders/2.10.0/loaders.cache"
}

# texts_in_place IMAGE: where the clock's texts lie, as one line; fails unless
# the ink forms three rows: the top one in larger type on its left than on its
# right (hh:mm, then the seconds), the other two centred (weekday, date).
texts_in_place() {
  convert "$1" -fill white -opaque "rgb($default_grey)" -fill black +opaque white -compress none pbm:- |
    awk '
      NR == 1 { next }
      NR == 2 { width = $1; next }
      {
        for (i = 1; i <= NF; i++) {
          if ($i == 1) {
            x = pixels % width
            y = int(pixels / width)
            ink[y, x] = 1
            if (!(y in row_left)) row_left[y] = x
            row_right[y] = x
          }
          pixels++
        }
      }
      function glyph_end(x) {
        if (glyph_top == "") return
        glyphs++
        if (glyphs == 1) first_height = glyph_bottom - glyph_top + 1
        last_height = glyph_bottom - glyph_top + 1
        glyph_top = ""
      }
      END {
        for (y = 0; y < pixels / width; y++) {
          if (!(y in row_left)) { in_row = 0; continue }
          if (!in_row) { rows++; top[rows] = y; left[rows] = width; right[rows] = -1; in_row = 1 }
          bottom[rows] = y
          if (row_left[y] < left[rows]) left[rows] = row_left[y]
          if (row_right[y] > right[rows]) right[rows] = row_right[y]
        }
        printf "ink rows:"
        for (r = 1; r <= rows; r++)
          printf "%s x %d-%d y %d-%d", (r > 1 ? "," : ""), left[r], right[r], top[r], bottom[r]
        if (rows != 3) { print " (" rows ", not three)"; exit 1 }
        for (x = left[1]; x <= right[1]; x++) {
          column_has_ink = 0
          for (y = top[1]; y <= bottom[1]; y++)
            if ((y, x) in ink) {
              if (glyph_top == "") glyph_top = glyph_bottom = y
              if (y < glyph_top) glyph_top = y
              if (y > glyph_bottom) glyph_bottom = y
              column_has_ink = 1
            }
          if (!column_has_ink) glyph_end()
        }
        glyph_end()
        printf "; top row: first glyph %d px, last %d px tall", first_height, last_height
        if (last_height > 0.85 * first_height) { print ": no smaller seconds on the right"; exit 1 }
        for (r = 2; r <= 3; r++) {
          off_centre = (left[r] + right[r] + 1 - width) / 2
          printf "; %s %+d px off centre", (r == 2 ? "weekday" : "date"), off_centre
          if (off_centre > width / 50 || off_centre < -width / 50) { print ": not centred"; exit 1 }
        }
        print ""
      }'
}

# Without a settings file the clock shows its texts on the default grey.
check_screenshot() {
  local shot=$build/$target-screenshot.png log=$logs/zentrik.log pid problem='' corner texts placed
  write_pixbuf_loaders || return 1
  rm -f "$build/zentrik.ini" "$shot"
  "${emulator[@]}" "$build/zentrik" >"$log" 2>&1 &
  pid=$!
  started_pids+=("$pid")
  if ! timeout 120 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null; then
    problem="zentrik mapped no window"
  else
    # The emulated program needs a moment to draw its texts after mapping.
    sleep 3
    if kill -0 "$pid" 2>/dev/null; then
      import -window root "$shot"
    else
      problem="zentrik ended early"
    fi
  fi
  stop_started_one "$pid"
  if [[ -s $log ]]; then
    echo "zentrik wrote:"
    cat "$log"
  fi
  [[ -z $problem ]] || { echo "$problem"; return 1; }
  corner=$(pixel "$shot" 1 1)
  texts=$(texts_in_place "$shot")
  placed=$?
  echo "$texts"
  detail="${emulator[*]:0:3}: corner $corner in $shot; $texts"
  ((placed == 0)) && [[ $corner == "$default_grey" ]]
}

# A board needs run-time libraries at least as new as the newest symbol
# versions the program asks for.
newest_version() { # newest_version PREFIX
  arm-linux-gnueabihf-objdump -T "$build/zentrik" | grep -o "$1_[0-9.]*" | sort -uV | tail -n1
}

# The first few functions the check found in Thumb state in the linked
# programs; they decide whether these very binaries start on an ARMv6.
thumb_linked_in() {
  local functions more=
  mapfile -t functions < <(sed -n "s|^$build/[^/]*: holds Thumb code: ||p" "$logs/armv6-check.log" |
    tr ' ' '\n' | sort -u)
  ((${#functions[@]} <= 8)) || more=" and $((${#functions[@]} - 8)) more (see $logs/armv6-check.log)"
  echo "${functions[*]:0:8}$more"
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
  summary+=("$(printf '  %-28s %-4s %4d s  %s' "$1" "$status" $((SECONDS - start)) "$detail")")
}

use_target armhf
step "packages" install_packages
step "X display" start_display

stage_start=$SECONDS
step "armhf: GoogleTest" build_googletest
step "armhf: cross-build" cross_build
if [[ -x $build/zentrik ]]; then
  step "armhf: unit tests" unit_tests
  step "armhf: ARMv6/VFPv2 check" check_armv6
  step "armhf: zentrik on Xvfb" check_screenshot
  summary+=("  board needs: $(newest_version GLIBC), $(newest_version GLIBCXX), $(newest_version CXXABI), GTK 2.24")
  summary+=("  Thumb code linked in: $(thumb_linked_in)")
fi
summary+=("  armhf stage: $((SECONDS - stage_start)) s")

use_target armel
stage_start=$SECONDS
step "armel: Debian packages" unpack_armel_packages
step "armel: GoogleTest" build_googletest
step "armel: cross-build" cross_build
if [[ -x $build/zentrik ]]; then
  step "armel: unit tests" unit_tests
  step "armel: zentrik on Xvfb" check_screenshot
fi
summary+=("  armel stage: $((SECONDS - stage_start)) s")
stop_started

echo
echo "ARM build summary ($SECONDS s):"
printf '%s\n' "${summary[@]}"
echo "arm-build: $passed passed, $failed failed"
((failed == 0))
