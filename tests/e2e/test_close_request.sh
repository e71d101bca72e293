# The window manager's close request ends the program with status 0 and
# leaves the settings file alone.
source "$(dirname "$0")/lib.sh"

start_x 800x600
start_openbox
start_clock
close_window ClockForm
wait_exit 20 "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "exit status"
[ ! -e "$E2E_WORK/zentrik.ini" ] || fail "a settings file was written"
pass "no settings file written"
