# A left click, press and release on the same control, ends the program
# with status 0, on the bare window and on each text alike. A press on a
# text released elsewhere is no click; a press on the bare window released
# over a text is one. The middle and right buttons do nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

start_x "$CLOCK_SCREEN"
start_openbox

for spot in bare hhmm ss day date; do
    start_clock
    find_clock_texts
    move_to "$spot"
    xdotool click 1
    wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
    expect_equal "$EXIT_STATUS" 0 "exit status after a click on $spot"
done

start_clock
find_clock_texts
# drag <from spot> <to spot>: a left press at one, the release at the other.
drag() {
    move_to "$1"
    xdotool mousedown 1
    move_to "$2"
    xdotool mouseup 1
}
drag hhmm bare
drag ss day
drag day date
drag date hhmm
for spot in bare day; do
    move_to "$spot"
    xdotool click 2 click 3
done
# Events are handled in order: once a wheel notch sent after them has
# rewritten the settings file, they have all been handled, and the
# window is still open.
move_to bare
xdotool click 4
wait_for "$E2E_PATIENCE" settings_are '[Defaults]\nBrightness=72\n' || fail "the notch was not taken"
process_running "$CLOCK_PID" || fail "the program ended"
pass "no click from a press on a text released elsewhere, nor from the middle and right buttons"

drag bare day
wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after a press on the bare window released over a text"
settings_are '[Defaults]\nBrightness=72\n' || fail "the settings file was rewritten at exit"
pass "settings file untouched at exit"
