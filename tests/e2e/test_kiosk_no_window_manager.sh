# A wall clock started by xinit alone, without a window manager: no one
# honours the full-screen request, and no position is asked for, so the
# window stays where it is made, at 0,0 with the first monitor's size, and
# covers that monitor. The pointer is hidden, a wheel notch over the bare
# window stores the new level, and a left click ends the program with
# status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

start_x +xinerama "$CLOCK_SCREEN" 1024x768
window_manager_running && fail "a window manager runs"
move_to bare
open_clock_through env
wait_geometry "$CLOCK_WINDOW" "0 0 ${CLOCK_SCREEN/x/ }" ||
    fail "geometry $(window_geometry "$CLOCK_WINDOW")"
wait_for "$E2E_PATIENCE" background_is 404040 ||
    fail "background: $(background "$E2E_WORK/background.png")"
pass "covers the first monitor in the default grey"

wait_for "$E2E_PATIENCE" pointer_hidden || fail "the pointer is visible"
pass "pointer hidden"

# The pointer rests on the bare window: the notch and the click need no motion.
xdotool click 4
wait_for "$E2E_PATIENCE" settings_are '[Defaults]\nBrightness=72\n' ||
    fail "settings file after a notch up: $(od -An -c "$SETTINGS" 2>&1)"
wait_for "$E2E_PATIENCE" background_is 484848 ||
    fail "background after a notch up: $(background "$E2E_WORK/background.png")"
pass "a notch up stored and showed grey 72"

xdotool click 1
wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after a left click"
