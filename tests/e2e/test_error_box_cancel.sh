# Cancel, Escape and the window manager's close all end the program with
# status 0 from the error box, and the window is never shown.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_openbox

for way in escape click close; do
    start_probe probe create
    wait_dialog 1
    case $way in
        escape) press_in_dialog Escape ;;
        click) click_dialog_button gtk-cancel ;;
        close) close_window probe ;;
    esac
    wait_exit 20 "$PROBE_PID"
    expect_equal "$EXIT_STATUS" 0 "exit status after $way"
    probe_mapped ProbeForm && fail "the window was shown after $way"
    pass "no window after $way"
done
