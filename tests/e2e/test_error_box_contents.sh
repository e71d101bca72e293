# The error message box for an error in a window's create handler: an
# error-type modal box with no parent, titled after the executable, the
# message with a full stop, an empty line and the two instructions, OK
# left of Cancel and the default. OK goes on: the window is created and
# shown, and closing it ends the program normally.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_openbox
start_probe probe.bin create
wait_dialog 1

expect_equal "$(dialog_fact title)" probe "title"
expect_equal "$(dialog_fact type)" "error modal=1 parent=none" "kind of box"
# The box's label takes its text as markup, whose parser turns each
# carriage return into a line feed: either way a new line starts there.
expect_equal "$(dialog_fact text)" \
    'Boom in FormCreate.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.' \
    "text"
expect_equal "$(sed -n 's/^dialog button=\([^ ]*\) default=\(.\).*/\1:\2/p' "$PROBE_WINDOWS" | paste -sd' ')" \
    "gtk-ok:1 gtk-cancel:0" "buttons from left to right, with the default"
probe_mapped ProbeForm && fail "the window was shown before the box was answered"

press_in_dialog Return
wait_for "$E2E_PATIENCE" probe_mapped ProbeForm || fail "the window did not appear after OK"
pass "OK goes on"
window=$(find_window '^ProbeForm$')
[ -n "$window" ] || fail "the window is not on the screen"
close_window ProbeForm
wait_exit 20 "$PROBE_PID"
expect_equal "$EXIT_STATUS" 0 "exit status after closing"
