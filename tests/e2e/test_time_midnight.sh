# The weekday and the date change on the screen at local midnight, in a zone
# an hour ahead of universal time: the clock starts two seconds before its
# midnight (23:00 universal time), the rows stay at 23:59:59 and change at
# 00:00:00, and they change again by themselves when the clock runs through
# midnight at real speed.
#
# Every screen is compared with the screen that the clock shows, in a zone of
# universal time, at the same instant shifted by the zone's offset: the same
# wall-clock time, so the same pixels. The second run follows the same
# steps, so both start with the same texts and place them alike.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"

start_x 800x480
start_openbox
make_zones "$E2E_WORK/zones"
# The lower half holds the weekday's and the date's rows only: the hours,
# minutes and seconds stay above the middle of the screen.
ROWS=800x240+0+240

rows_equal() {
    screenshot "$E2E_WORK/running.png"
    same_image "$1" "$E2E_WORK/running.png" "$ROWS"
}

rows_differ() {
    ! rows_equal "$1"
}

# at <seconds>: the instant that many seconds after local midnight, as
# libfaketime reads it.
at() {
    date -u -d "@$((MIDNIGHT + $1))" '+%F %T'
}

# run_through_midnight <zone file> <prefix>: the clock in that zone, whose
# local midnight falls at the universal time MIDNIGHT (seconds since 1970);
# its screens go to <prefix>-*.png.
run_through_midnight() {
    local zone=$1 shots="$E2E_WORK/$2"
    start_clock_in "$zone" "$(at -2)"
    wait_screen_settled "$shots-235958.png"

    set_fake_time "$(at -1)"
    wait_screen_settled "$shots-235959.png" "$shots-235958.png"
    same_image "$shots-235958.png" "$shots-235959.png" "$ROWS" ||
        fail "$2: the weekday or the date changed before midnight"

    set_fake_time "$(at 0)"
    wait_screen_settled "$shots-000000.png" "$shots-235959.png"
    same_image "$shots-235959.png" "$shots-000000.png" "$ROWS" &&
        fail "$2: the weekday and the date stayed at midnight"
    pass "$2: the rows change from 23:59:59 to 00:00:00"

    # Back to ten seconds before midnight, with the clock running: the old
    # day comes back, then the new one follows when midnight comes.
    set_fake_time "@$(at -10)"
    wait_for 30 rows_differ "$shots-000000.png" ||
        fail "$2: the day before midnight did not come back"
    wait_for 40 rows_equal "$shots-000000.png" ||
        fail "$2: the rows did not change when the running clock passed midnight"
    pass "$2: the rows change as the running clock passes midnight"

    set_fake_time "$(at 30)"
    wait_screen_settled "$shots-000030.png"
    stop_clock
}

# Saturday 2026-03-28 turns into Sunday: at 23:00 universal time in the zone
# an hour ahead, an hour later in universal time.
MIDNIGHT=$(date -u -d '2026-03-28 23:00:00' +%s)
run_through_midnight "$E2E_WORK/zones/Test/Summer" summer
MIDNIGHT=$(date -u -d '2026-03-29 00:00:00' +%s)
run_through_midnight "$E2E_WORK/zones/Test/Zero" universal

for shot in 235958 235959 000000 000030; do
    same_image "$E2E_WORK/summer-$shot.png" "$E2E_WORK/universal-$shot.png" ||
        fail "at $shot local time the zone an hour ahead shows another screen than universal time does"
done
pass "each screen equals the one of universal time at the same wall-clock time"
