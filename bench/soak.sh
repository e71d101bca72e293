#!/usr/bin/env bash
# The long soak: the clock window on the real GTK 2 back end, under Xvfb
# with openbox, driven through a whole day of new seconds (86,400 of them,
# 24 new hours, one new date) as fast as the X server draws them: a few
# minutes instead of a day. Each step moves a stepped clock on by one second
# and runs the window's own tick; GTK repaints what the tick invalidated
# before the next step (see soak/SoakDriver.h). The real binary under a
# sped-up system clock cannot do this: its tick comes every 100 ms, so a
# day of seconds would still take 2.4 hours.
#
# Fails when the resident set grows by 64 KiB or more between 20 % of the
# run and its end, or when the texts shown at the end are not those of the
# last second.
#
#   bench/soak.sh                 (TICKS=86400, SCREEN=1920x1080)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source bench/lib.sh

TICKS=${TICKS:-86400}
SCREEN=${SCREEN:-1920x1080}
START=$(date -u -d '2026-02-28 12:00:00' +%s)
BUILD=build-bench-soak
LIMIT_KIB=64

soak_prepare zentrik-soak "$SCREEN" Xvfb openbox cmake

echo "== Soak: $TICKS new seconds on $SCREEN"
began=$SECONDS
status=0
DISPLAY="$X_DISPLAY.0" "$BUILD/zentrik_soak" "$TICKS" "$START" >"$WORK/soak.log" 2>&1 || status=$?
cat "$WORK/soak.log"
[ "$status" -eq 0 ] || bench_fail "the soak program failed (status $status)"
summary=$(grep '^soak:' "$WORK/soak.log")
growth=$(sed -n 's/.* growth=\(-\?[0-9]*\).*/\1/p' <<<"$summary")
echo "Ran $((SECONDS - began)) s on: $(bench_machine)"
echo "RSS growth between 20 % and 100 % of the run: $growth KiB (limit: under $LIMIT_KIB KiB)"
[ "$growth" -lt "$LIMIT_KIB" ] || bench_fail "the resident set grew by $growth KiB"
echo "soak: 1 passed, 0 failed"
