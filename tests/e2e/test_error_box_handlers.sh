# Errors from the other handlers: the show handler's box comes before the
# window is on the screen; after OK on a click or timer handler's box the
# program goes on and the next click or expiry brings a new box; an error
# while a box is open (a timer expiring behind the create handler's box)
# ends the program at once with status 0.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_openbox

start_probe probe show
wait_dialog 1
expect_equal "$(dialog_fact text)" \
    'Boom in FormShow.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.' \
    "show handler's text"
probe_mapped ProbeForm && fail "the window was shown before the box was answered"
press_in_dialog Return
wait_for "$E2E_PATIENCE" probe_mapped ProbeForm || fail "the window did not appear after OK"
pass "shown after OK"
close_window ProbeForm
wait_exit 20 "$PROBE_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after closing"

start_probe probe click
window=$(find_window '^ProbeForm$')
[ -n "$window" ] || fail "the window did not appear"
for count in 1 2; do
    # A new spot each time: moving to where the pointer already is never syncs.
    xdotool mousemove --window "$window" --sync $((150 + count * 10)) 100 click 1
    wait_dialog "$count"
    expect_equal "$(dialog_fact text)" \
        'Boom in FormClick.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.' \
        "click handler's text, box $count"
    [ "$count" = 2 ] || press_in_dialog Return
done
press_in_dialog Escape
wait_exit 20 "$PROBE_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after Escape"

start_probe probe timer
for count in 1 2; do
    wait_dialog "$count"
    expect_equal "$(dialog_fact text)" \
        'Boom in TimerTickTimer.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.' \
        "timer handler's text, box $count"
    [ "$count" = 2 ] || press_in_dialog Return
done
click_dialog_button gtk-cancel
wait_exit 20 "$PROBE_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after Cancel"

start_probe probe second
wait_exit "$E2E_PATIENCE" "$PROBE_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after a second error"
expect_equal "$(dialogs_shown)" 1 "error boxes shown"
grep -q 'there was another exception during showing the first exception' "$E2E_WORK/probe.log" ||
    fail "no diagnostic for the second error"
pass "diagnostic for the second error"
