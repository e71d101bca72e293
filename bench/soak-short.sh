#!/usr/bin/env bash
# The short soak, for CI: the clock window on the real GTK 2 back end under
# valgrind's memcheck, driven through 3,700 new seconds from 23:00:00 on
# 28 February 2026, so across one new hour and one new day (new date and
# weekday texts). Fails on any memory error and on any block definitely
# lost, fontconfig's patterns excepted (see soak/fontconfig.supp), and when
# the texts shown at the end are not those of the last second.
#
#   bench/soak-short.sh          (needs Xvfb, openbox, valgrind)
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source bench/lib.sh

TICKS=${TICKS:-3700}
START=$(date -u -d '2026-02-28 23:00:00' +%s)
BUILD=build-bench-soak

soak_prepare zentrik-soak-short 1920x1080 Xvfb openbox valgrind cmake

echo "== Short soak under memcheck: $TICKS new seconds"
status=0
DISPLAY="$X_DISPLAY.0" valgrind --error-exitcode=3 --leak-check=full \
    --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=30 \
    --suppressions=bench/soak/fontconfig.supp "$BUILD/zentrik_soak" "$TICKS" "$START" \
    >"$WORK/soak.log" 2>&1 || status=$?
grep -E '^soak:|ERROR SUMMARY|definitely lost:|suppressed:' "$WORK/soak.log" | sed 's/^==[0-9]*== //'
case $status in
    0) echo "soak-short: 1 passed, 0 failed" ;;
    3)
        sed -n '/definitely lost in loss record/,/^==[0-9]*== $/p; /Invalid\|uninitialised/,/^==[0-9]*== $/p' \
            "$WORK/soak.log"
        echo "soak-short: 0 passed, 1 failed (memcheck found errors)"
        ;;
    *)
        tail -n 40 "$WORK/soak.log"
        echo "soak-short: 0 passed, 1 failed (status $status)"
        ;;
esac
exit "$status"
