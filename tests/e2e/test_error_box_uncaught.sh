# An error outside every handler (a window class without a stored layout)
# is reported in the same box; OK then ends with status 217, Escape with 0.
source "$(dirname "$0")/lib.sh"

start_x 1024x768
start_openbox

for answer in Return:217 Escape:0; do
    key=${answer%%:*}
    start_probe probe uncaught
    wait_dialog 1
    expect_equal "$(dialog_fact text)" \
        'Form resource TNoLayoutForm not found. For resourceless forms CreateNew constructor must be used. See the global variable RequireDerivedFormResource.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.' \
        "text"
    press_in_dialog "$key"
    wait_exit 20 "$PROBE_PID"
    expect_equal "$EXIT_STATUS" "${answer#*:}" "exit status after $key"
done
