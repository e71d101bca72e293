# The settings file beside the program is read once at start: the
# background is the grey of the low byte of "Brightness" (64 without a
# file, which is then not created), "Inverse=1" draws the texts in white,
# and nothing is written back at exit.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

start_x "$CLOCK_SCREEN"
start_openbox
move_to bare

# run_clock <settings text, or "none"> <expected background>: starts the
# clock and checks its background once the texts are drawn, which tells
# the painted window from the black screen behind it.
run_clock() {
    if [ "$1" = none ]; then rm -f "$SETTINGS"; else printf '%b' "$1" >"$SETTINGS"; fi
    start_clock
    find_clock_texts
    expect_equal "$(background "$E2E_WORK/texts.png")" "$2" "background for $1"
}

close_clock() {
    close_window ClockForm
    wait_exit "$E2E_PATIENCE" "$CLOCK_PID"
    expect_equal "$EXIT_STATUS" 0 "exit status"
}

run_clock none 404040
[ ! -e "$SETTINGS" ] || fail "a settings file was created at start"
# The texts in the default colour, which is darker than the background.
expect_equal "$(text_greys | paste -sd' ')" "hhmm 0 64 ss 0 64 day 0 64 date 0 64" \
    "texts in the default colour"
close_clock
[ ! -e "$SETTINGS" ] || fail "a settings file was created at exit"
pass "no settings file created"

# On black the texts are drawn in white, or they could not be seen.
for row in "Brightness=300 2c2c2c" "Brightness=-1 ffffff" "Brightness=256\nInverse=1 000000" \
    "Brightness=7 070707"; do
    read -r settings expected <<<"$row"
    contents="[Defaults]\n$settings\n"
    run_clock "$contents" "$expected"
    close_clock
    settings_are "$contents" || fail "settings file changed: $(od -An -c "$SETTINGS")"
    pass "settings file untouched with $settings"
done

run_clock '[Defaults]\nInverse=1\n' 404040
expect_equal "$(text_greys | paste -sd' ')" "hhmm 64 255 ss 64 255 day 64 255 date 64 255" \
    "white texts with Inverse=1"
close_clock
