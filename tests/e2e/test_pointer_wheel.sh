# Each wheel notch over the bare window steps the background grey by 8,
# clamped to 8..255, and rewrites the settings file, also when the level
# stays at a limit. The wheel over a text and horizontal scrolling change
# nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

start_x "$CLOCK_SCREEN"
start_openbox

grey() {
    printf '%02x%02x%02x' "$1" "$1" "$1"
}

# notch <up|down> <level>: one notch over the bare window, then the level
# it must give, in the settings file and on the screen. Where the file
# already holds that level, it is removed first, so that its return shows
# the rewrite.
notch() {
    local button=4 contents="[Defaults]\nBrightness=$2\n"
    [ "$1" = up ] || button=5
    settings_are "$contents" && rm "$SETTINGS"
    move_to bare
    xdotool click "$button"
    wait_for "$E2E_PATIENCE" settings_are "$contents" ||
        fail "settings file after a notch $1 to $2: $(od -An -c "$SETTINGS" 2>&1)"
    wait_for "$E2E_PATIENCE" background_is "$(grey "$2")" ||
        fail "background after a notch $1 to $2: $(background "$E2E_WORK/background.png")"
    pass "notch $1 to $2"
}

# over_texts <button>: that button once over each text.
over_texts() {
    local spot
    for spot in hhmm ss day date; do
        move_to "$spot"
        xdotool click "$1"
    done
}

# start_clock_in <level>: the clock, once its bare window shows that grey.
start_clock_in() {
    start_clock
    wait_for "$E2E_PATIENCE" background_is "$(grey "$1")" || fail "the clock did not show grey $1"
}

close_clock() {
    close_window ClockForm
    wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
    expect_equal "$EXIT_STATUS" 0 "exit status"
}

# From the default 64, with no file. Events are handled in order, so the
# level a notch over the bare window gives counts every notch before it:
# the notches over the texts and the horizontal scrolls, each direction
# on its own, must have added nothing.
start_clock
find_clock_texts
over_texts 4
move_to bare
xdotool click 6
notch up 72
over_texts 5
move_to bare
xdotool click 7
notch down 64
notch down 56
close_clock

printf '[Defaults]\nBrightness=240\n' >"$SETTINGS"
start_clock_in 240
notch up 248
notch up 255
notch up 255
notch down 247
close_clock

printf '[Defaults]\nBrightness=16\n' >"$SETTINGS"
start_clock_in 16
notch down 8
notch down 8
notch up 16
close_clock
