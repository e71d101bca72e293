# The clock's window: titled "ClockForm", without any decoration from the
# window manager, full screen over the whole of a single monitor, painted
# in the default grey with its texts.
source "$(dirname "$0")/lib.sh"

start_x 1280x720
start_openbox
start_clock

expect_equal "$(xprop -id "$CLOCK_WINDOW" WM_NAME)" 'WM_NAME(STRING) = "ClockForm"' "title"
# Motif hints: the decorations field (flag 2, third value) asks for none.
hints=$(xprop -id "$CLOCK_WINDOW" _MOTIF_WM_HINTS | sed 's/.* = //')
IFS=', ' read -r flags functions decorations _ <<<"$hints"
((flags & 2)) || fail "no decorations hint in '$hints'"
expect_equal "$decorations" 0x0 "decorations asked for"
# Move, resize and close only (2 | 4 | 32).
expect_equal "$functions" 0x26 "window manager functions"
expect_equal "$(xprop -id "$CLOCK_WINDOW" _NET_FRAME_EXTENTS | sed 's/.* = //')" "0, 0, 0, 0" \
    "frame extents"
wait_geometry "$CLOCK_WINDOW" "0 0 1280 720" || fail "geometry $(window_geometry "$CLOCK_WINDOW")"
pass "covers the monitor"

# The first paint comes from the event loop shortly after the mapping.
painted() {
    screenshot "$E2E_WORK/screen.png"
    [ "$(pixel_at "$E2E_WORK/screen.png" 2 2)" = 404040 ] &&
        [ -n "$(ink_box "$E2E_WORK/screen.png" 1280x720+0+0)" ]
}
wait_for "$E2E_PATIENCE" painted ||
    fail "background $(pixel_at "$E2E_WORK/screen.png" 2 2), ink '$(ink_box "$E2E_WORK/screen.png" 1280x720+0+0)'"
pass "background grey, texts drawn"
