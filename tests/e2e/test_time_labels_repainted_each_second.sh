# Another client draws over both time texts, on the root window through the
# clock's own, so the clock gets no expose for it. The next new second
# repaints both texts whole, the hours and minutes too although their text
# stays the same, and the screen is again the picture that the clock drew
# for that second before.
#
# The clock's system clock stands still, so nothing but a new second makes
# it draw: without the repaint of the unchanged hours and minutes, the red
# over them would stay for as long as the test waits. The clock shows
# 12:34:50, then 12:34:51, and both screens are kept. The red goes over the
# two texts at 12:34:51; then the clock is set back to 12:34:50, a new
# second within the same minute.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"
source "$(dirname "$0")/clock.sh"

start_x 800x480
start_openbox
make_zones "$E2E_WORK/zones"

start_clock_in "$E2E_WORK/zones/Test/Zero" "2026-03-10 12:34:50"
wait_screen_settled "$E2E_WORK/shown-50.png"
set_fake_time "2026-03-10 12:34:51"
wait_screen_settled "$E2E_WORK/shown-51.png" "$E2E_WORK/shown-50.png"

clock_text_boxes "$E2E_WORK/shown-51.png" >"$E2E_WORK/texts.txt" ||
    fail "the four texts were not found on the screen"
boxes=()
while read -r name left top width height; do
    [[ $name == hhmm || $name == ss ]] && boxes+=("${width}x${height}+${left}+${top}")
done <"$E2E_WORK/texts.txt"
"$PAINT_OVER_WINDOWS" "${boxes[@]}" >>"$E2E_WORK/paint.log" 2>&1 ||
    fail "could not draw over the clock"
screenshot "$E2E_WORK/painted.png"
for box in "${boxes[@]}"; do
    colours=$(convert "$E2E_WORK/painted.png" -crop "$box" +repage -unique-colors \
        -format '%w %[hex:u.p{0,0}]' info:)
    expect_equal "$colours" "1 FF0000" "red over the time text at $box"
done

screen_is() {
    screenshot "$E2E_WORK/screen.png"
    same_image "$E2E_WORK/screen.png" "$1"
}

set_fake_time "2026-03-10 12:34:50"
wait_for "$E2E_PATIENCE" screen_is "$E2E_WORK/shown-50.png" ||
    fail "after the new second the screen shows $(difference_box "$E2E_WORK/screen.png" \
        "$E2E_WORK/shown-50.png") other than the clock's own picture of 12:34:50"
pass "the new second repaints both time texts over the other client's drawing"
