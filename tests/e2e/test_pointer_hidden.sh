# The pointer is invisible over the window from the moment it is on the
# screen, over the bare window and over the texts alike. The pointer is
# parked before the clock starts: any motion would show it.
source "$(dirname "$0")/lib.sh"

start_x 1024x600
start_openbox
pointer_hidden && fail "the root window's pointer reads as hidden"
pass "the helper sees the ordinary pointer"

xdotool mousemove --sync 3 3
start_clock
sleep 1
pointer_hidden || fail "pointer visible over the bare window: $(tail -n 1 "$E2E_WORK/pointer.log")"
pass "hidden over the bare window"

# Where the hours and minutes are drawn, found on this run's screen.
screenshot "$E2E_WORK/screen.png"
box=$(ink_box "$E2E_WORK/screen.png" 1024x200+0+0)
[ -n "$box" ] || fail "no hours and minutes drawn"
IFS='x+' read -r ink_width ink_height ink_left ink_top <<<"$box"
close_window ClockForm
wait_exit 20 "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "first run's exit status"

xdotool mousemove --sync $((ink_left + ink_width / 2)) $((ink_top + ink_height / 2))
start_clock
sleep 1
pointer_hidden || fail "pointer visible over a text: $(tail -n 1 "$E2E_WORK/pointer.log")"
pass "hidden over the hours and minutes"

# Motion over the bare window shows the ordinary pointer again.
xdotool mousemove --sync 3 300
pointer_shown() { ! pointer_hidden; }
wait_for 10 pointer_shown || fail "pointer stays hidden"
pass "shown after motion"
