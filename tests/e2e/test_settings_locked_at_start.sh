# A settings file that another process holds locked cannot be read at
# start: the error message box names it before the clock is shown. OK
# brings up the clock in the theme's background rather than any grey of
# the settings; Cancel ends the program with status 0 and no clock. The
# file is never touched.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

CONTENTS='[Defaults]\nBrightness=300\nInverse=1\n'

start_x "$CLOCK_SCREEN"
start_openbox
move_to bare
printf '%b' "$CONTENTS" >"$SETTINGS"

settings_locked() {
    ! flock --shared --nonblock "$SETTINGS" true
}

settings_free() {
    ! settings_locked
}

# lock_settings: another process takes an exclusive lock on the file and
# keeps it until it is killed. Sets LOCKER_PID.
lock_settings() {
    flock --exclusive --no-fork "$SETTINGS" sleep 600 &
    LOCKER_PID=$!
    E2E_PIDS+=("$LOCKER_PID")
    wait_for "$E2E_PATIENCE" settings_locked || fail "the settings file could not be locked"
}

# start_probed_clock: the test's copy of the clock, with the dialog probe
# loaded into it so that its error box can be read (see lib.sh's
# start_probe). Sets CLOCK_PID.
start_probed_clock() {
    install_program "$ZENTRIK" zentrik >/dev/null
    PROBE_WINDOWS="$E2E_WORK/probe-windows.log"
    : >"$PROBE_WINDOWS"
    LD_PRELOAD="$DIALOG_PROBE_PRELOAD" ZENTRIK_E2E_LOG="$PROBE_WINDOWS" \
        "$E2E_WORK/zentrik" >>"$E2E_WORK/clock.log" 2>&1 &
    CLOCK_PID=$!
    E2E_PIDS+=("$CLOCK_PID")
}

settings_untouched() {
    settings_are "$CONTENTS" || fail "settings file changed $1: $(od -An -c "$SETTINGS")"
    pass "settings file untouched $1"
}

lock_settings
start_probed_clock
wait_dialog 1
expect_equal "$(dialog_fact title)" zentrik "title"
expect_equal "$(dialog_fact text)" \
    "Unable to open file \"$(realpath "$SETTINGS")\".\\n\\nPress OK to ignore and risk data corruption.\\nPress Cancel to kill the program." \
    "text"
probe_mapped ClockForm && fail "the clock was shown before the box was answered"
# The box is painted in the theme's background: its colour is known once
# the box stands out from the empty screen around it.
box_painted() {
    screenshot "$E2E_WORK/box.png"
    local left top
    read -r left top _ <<<"$(window_geometry "$DIALOG_WINDOW")"
    theme=$(pixel_at "$E2E_WORK/box.png" $((left + 2)) $((top + 2)))
    theme=${theme,,}
    [ "$theme" != "$(pixel_at "$E2E_WORK/box.png" 0 0 | tr A-F a-f)" ]
}
wait_for "$E2E_PATIENCE" box_painted || fail "the box is not painted"
case $theme in 404040 | 2c2c2c) fail "the theme's background $theme is a grey of the settings" ;; esac

press_in_dialog Return
wait_for "$E2E_PATIENCE" probe_mapped ClockForm || fail "the clock did not appear after OK"
CLOCK_WINDOW=$(find_window '^ClockForm$')
[ -n "$CLOCK_WINDOW" ] || fail "the clock's window is not on the screen"
wait_for "$E2E_PATIENCE" background_is "$theme" ||
    fail "background after OK: $(background "$E2E_WORK/background.png"), expected the theme's $theme"
pass "the theme's background after OK"
find_clock_texts
# In the default colour, black, although the file asks for white.
expect_equal "$(text_greys | awk '{ print $1, $2 }' | paste -sd' ')" "hhmm 0 ss 0 day 0 date 0" \
    "texts in the default colour"
settings_untouched "after OK"

# Without a settings object a wheel notch steps the level from 0 to 8 for
# this run only, and leaves the file alone even once it is free.
kill "$LOCKER_PID"
wait_for "$E2E_PATIENCE" settings_free || fail "the lock was not released"
move_to bare
xdotool click 4
wait_for "$E2E_PATIENCE" background_is 080808 ||
    fail "background after a notch: $(background "$E2E_WORK/background.png"), expected 080808"
pass "grey 8 after a notch"
settings_untouched "after a notch"

xdotool click 1
wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after a click"

lock_settings
start_probed_clock
wait_dialog 1
click_dialog_button gtk-cancel
wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after Cancel"
probe_mapped ClockForm && fail "the clock was shown after Cancel"
pass "no clock after Cancel"
kill "$LOCKER_PID"
settings_untouched "after Cancel"
