# The message is shown literally, markup characters and all; an executable
# whose name is only an extension gives the title "Error".
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_openbox
start_probe .bin markup
wait_dialog 1
expect_equal "$(dialog_fact title)" Error "title"
expect_equal "$(dialog_fact text)" \
    '<b>bold</b> & <i>co</i>.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.' \
    "text"
press_in_dialog Escape
wait_exit 20 "$PROBE_PID"
expect_equal "$EXIT_STATUS" 0 "exit status"
