# With "UTC=1" in the settings file the clock shows universal time whatever
# its zone, and the seconds read " ss utc".
#
# The clock in a zone an hour ahead of universal time must show the screen
# that it shows in a zone of universal time at the same instant. The second
# run starts an hour later, so that both runs begin with the same local
# hours and minutes (the top row is placed once, for the local time at
# start), then steps back to the first run's instants. It starts a second
# early too: a step that keeps the second changes nothing on the screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"

start_x 800x480
start_openbox
make_zones "$E2E_WORK/zones"
install_program "$ZENTRIK" zentrik >/dev/null
printf '[Defaults]\nUTC=1\n' >"$E2E_WORK/zentrik.ini"

start_clock_in "$E2E_WORK/zones/Test/Summer" "2026-03-28 22:59:09"
wait_screen_settled "$E2E_WORK/summer-225909.png"
set_fake_time "2026-03-28 22:59:10"
wait_screen_settled "$E2E_WORK/summer-225910.png" "$E2E_WORK/summer-225909.png"
stop_clock

start_clock_in "$E2E_WORK/zones/Test/Zero" "2026-03-28 23:59:08"
wait_screen_settled "$E2E_WORK/universal-235908.png"
set_fake_time "2026-03-28 22:59:09"
wait_screen_settled "$E2E_WORK/universal-225909.png" "$E2E_WORK/universal-235908.png"
set_fake_time "2026-03-28 22:59:10"
wait_screen_settled "$E2E_WORK/universal-225910.png" "$E2E_WORK/universal-225909.png"
stop_clock

for shot in 225909 225910; do
    same_image "$E2E_WORK/summer-$shot.png" "$E2E_WORK/universal-$shot.png" ||
        fail "at 22:59:${shot:4} universal time the zone an hour ahead shows another screen than universal time does"
done
pass "the zone plays no part: universal time is shown"

# From second 09 to second 10 both digits of the seconds change and nothing
# else does: the changed pixels span the digits' height, which gives the
# size of their type, and the row of the seconds.
box=$(difference_box "$E2E_WORK/summer-225909.png" "$E2E_WORK/summer-225910.png")
[ -n "$box" ] || fail "the seconds did not change"
IFS='x+' read -r _ digits_height _ digits_top <<<"$box"
# Digits are about three quarters of an em high in any common sans face.
row="800x$((digits_height + 8))+0+$((digits_top - 4))"
shows_text_at_right "$E2E_WORK/summer-225910.png" "$row" " 10 utc" "#000000" \
    $((digits_height * 100 / 85)) $((digits_height * 100 / 65)) ||
    fail "the seconds' row does not end in ' 10 utc'"
pass "the seconds read ' 10 utc'"
