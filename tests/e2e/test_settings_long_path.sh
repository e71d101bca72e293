# A clock whose program path is as long as the kernel takes (4,095 bytes)
# has a settings path past that length, in a folder whose path is not. It
# reads the file there at start, and a wheel notch keeps every other key
# and section in it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

PROGRAM_LENGTH=4095
PROGRAM_NAME=zentrik
CONTENTS='[Defaults]\nBrightness=96\nUTC=1\nInverse=1\n\n[Display]\nmode=full\n'

# Folders of at most 200 bytes each, the last one sized so that the
# program's path has exactly the length.
folder=$E2E_WORK
while (((rest = PROGRAM_LENGTH - ${#folder} - ${#PROGRAM_NAME} - 1) > 0)); do
    part=$((rest - 1 > 200 ? 200 : rest - 1))
    # Each folder takes two bytes at least, with its slash.
    ((rest - 1 - part != 1)) || part=$((part - 1))
    folder+=/$(printf '%*s' "$part" '' | tr ' ' d)
    mkdir "$folder"
done
CLOCK_PROGRAM=$folder/$PROGRAM_NAME
expect_equal "${#CLOCK_PROGRAM}" "$PROGRAM_LENGTH" "length of the program's path"
cp "$ZENTRIK" "$CLOCK_PROGRAM"
# The settings file through the folder held open, as its own path is too
# long for any tool to take.
exec {FOLDER_FD}<"$folder"
SETTINGS=/proc/$$/fd/$FOLDER_FD/zentrik.ini
printf '%b' "$CONTENTS" >"$SETTINGS"

start_x "$CLOCK_SCREEN"
start_openbox
start_clock
wait_for "$E2E_PATIENCE" background_is 606060 ||
    fail "background at start: $(background "$E2E_WORK/background.png"), expected the stored 96"
pass "the stored level read at start"

move_to bare
xdotool click 4
expected=${CONTENTS/Brightness=96/Brightness=104}
wait_for "$E2E_PATIENCE" settings_are "$expected" ||
    fail "settings file after a notch up: $(od -An -c "$SETTINGS" 2>&1)"
pass "a notch keeps the other keys and sections"

close_window ClockForm
wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
expect_equal "$EXIT_STATUS" 0 "exit status"
