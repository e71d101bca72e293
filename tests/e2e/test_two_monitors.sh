# With two monitors of different sizes the window takes the first one's
# size, and its texts are fitted and placed for that size: the date's
# lowest ink lies inside the window and clear of its bottom edge.
source "$(dirname "$0")/lib.sh"

# date_placed <width> <height>: whether the screen shows the date's ink
# where it belongs on a first monitor of that size; DATE_PROBLEM says what
# is amiss when it does not, DATE_BOTTOM is the ink's lowest row.
date_placed() {
    local width=$1 height=$2 box ink_width ink_height ink_left ink_top
    screenshot "$E2E_WORK/screen.png"
    # The date's bottom edge is 10 pixels above the client area's bottom;
    # its digits end a little higher still.
    box=$(ink_box "$E2E_WORK/screen.png" "${width}x$((height / 4))+0+$((height * 3 / 4))")
    DATE_PROBLEM="no date drawn"
    [ -n "$box" ] || return 1
    IFS='x+' read -r ink_width ink_height ink_left ink_top <<<"$box"
    DATE_BOTTOM=$((height * 3 / 4 + ink_top + ink_height))
    DATE_PROBLEM="date ink reaches row $DATE_BOTTOM"
    ((DATE_BOTTOM <= height - 10)) || return 1
    # Centred on the first monitor's width, give or take the glyphs' bearings.
    local off_centre=$((ink_left + ink_width / 2 - width / 2))
    DATE_PROBLEM="date $off_centre pixels off the centre"
    ((off_centre * off_centre <= (width / 20) * (width / 20)))
}

check_first_monitor() {
    local first=$1 second=$2 width height
    IFS=x read -r width height <<<"$first"
    start_x +xinerama "$first" "$second"
    start_openbox
    start_clock
    wait_geometry "$CLOCK_WINDOW" "0 0 $width $height" ||
        fail "$first + $second: geometry $(window_geometry "$CLOCK_WINDOW")"
    pass "$first + $second: window covers the first monitor"

    # The first paint comes from the event loop shortly after the mapping,
    # and the first tick re-centres the date.
    wait_for "$E2E_PATIENCE" date_placed "$width" "$height" || fail "$first + $second: $DATE_PROBLEM"
    pass "$first + $second: date placed for the first monitor (ink ends at row $DATE_BOTTOM)"

    close_window ClockForm
    wait_exit 20 "$CLOCK_PID"
    expect_equal "$EXIT_STATUS" 0 "$first + $second: exit status"
}

check_first_monitor 1024x768 1600x1200
stop_all
check_first_monitor 1600x900 800x600
