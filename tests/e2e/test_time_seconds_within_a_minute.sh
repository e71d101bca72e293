# New seconds within one minute: the clock repaints the two time texts over
# what it drew before, and its screen must still be, pixel for pixel, the
# one that a clock started at that very instant draws whole.
#
# The first run starts at 12:34:50 and steps through four new seconds, each
# screen settled and different from the one before. Then, for each of those
# instants, a fresh clock starts there; its first screen is compared with
# the stepped one. All instants lie in one minute, so every run places its
# top row for the same hours and minutes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"

start_x 800x480
start_openbox
make_zones "$E2E_WORK/zones"
ZONE="$E2E_WORK/zones/Test/Zero"
SECONDS_SHOWN=(51 52 53 59)

start_clock_in "$ZONE" "2026-03-10 12:34:50"
wait_screen_settled "$E2E_WORK/stepped-50.png"
previous="$E2E_WORK/stepped-50.png"
for second in "${SECONDS_SHOWN[@]}"; do
    set_fake_time "2026-03-10 12:34:$second"
    wait_screen_settled "$E2E_WORK/stepped-$second.png" "$previous"
    previous="$E2E_WORK/stepped-$second.png"
done
stop_clock
pass "each new second changes the screen"

for second in "${SECONDS_SHOWN[@]}"; do
    start_clock_in "$ZONE" "2026-03-10 12:34:$second"
    wait_screen_settled "$E2E_WORK/fresh-$second.png"
    stop_clock
    same_image "$E2E_WORK/stepped-$second.png" "$E2E_WORK/fresh-$second.png" ||
        fail "at 12:34:$second the stepped clock shows $(difference_box \
            "$E2E_WORK/stepped-$second.png" "$E2E_WORK/fresh-$second.png") other than a fresh one"
done
pass "each stepped screen equals the one a clock started at that instant draws"
