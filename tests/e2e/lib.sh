# Helpers shared by the end-to-end tests. Each test sources this file and
# gets its own temporary directory, X server, window manager and copy of
# the program (so that its settings file is its own): tests run side by
# side. Everything a test starts is stopped when it ends.
set -euo pipefail

# How long to wait for anything to happen: generous, since a busy machine
# can hold up a starting X server or window manager for a long time.
E2E_PATIENCE=60

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zentrik-e2e.XXXXXX")
E2E_PIDS=()
EXIT_STATUS=

# stop_all: ends everything this test started, last started first, each
# gone before the next: the programs, then the window manager, then the
# X server.
stop_all() {
    local index
    for ((index = ${#E2E_PIDS[@]} - 1; index >= 0; index--)); do
        kill "${E2E_PIDS[index]}" 2>/dev/null || true
        wait "${E2E_PIDS[index]}" 2>/dev/null || true
    done
    E2E_PIDS=()
}

e2e_cleanup() {
    local status=$?
    stop_all
    if [ "$status" -ne 0 ]; then
        local log
        for log in "$E2E_WORK"/*.log; do
            [ -s "$log" ] || continue
            echo "---- $(basename "$log")"
            tail -n 40 "$log"
        done
    fi
    rm -rf "$E2E_WORK"
    exit "$status"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

pass() {
    echo "ok: $*"
}

# expect_equal <actual> <expected> <what>
expect_equal() {
    [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
    pass "$3"
}

# wait_for <seconds> <command...>: runs the command until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# A process that has ended but is not yet reaped no longer runs.
process_running() {
    [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null
}

# wait_exit <seconds> <pid>: sets EXIT_STATUS to the exit status of a
# process this test started, or to "running" when it is still running then.
wait_exit() {
    local deadline=$((SECONDS + $1))
    while process_running "$2"; do
        if ((SECONDS >= deadline)); then
            EXIT_STATUS=running
            return
        fi
        sleep 0.1
    done
    EXIT_STATUS=0
    wait "$2" || EXIT_STATUS=$?
}

# x_server_settled <display> <pid>: the server answers, or it has given up.
x_server_settled() {
    xprop -display "$1" -root >/dev/null 2>&1 || ! process_running "$2"
}

# start_x [+xinerama] <width>x<height>...: an X server with one screen of
# each given size on a free display, which becomes DISPLAY.
#
# Each server takes its display by the lock file the X server makes for an
# explicit display number: servers that pick their own number (-displayfd)
# make no lock, and several started at once can end up sharing a number.
# Numbers are tried at random above those that such servers pick.
start_x() {
    local arguments=() screen=0 spec attempt display pid
    for spec in "$@"; do
        if [[ $spec == +* ]]; then
            arguments+=("$spec")
        else
            arguments+=(-screen "$screen" "${spec}x24")
            screen=$((screen + 1))
        fi
    done
    for attempt in $(seq 20); do
        display=":$((1000 + RANDOM % 9000))"
        Xvfb "$display" -nolisten tcp -noreset "${arguments[@]}" >"$E2E_WORK/xvfb.log" 2>&1 &
        pid=$!
        E2E_PIDS+=("$pid")
        # A server gives up at once when another holds the display.
        wait_for "$E2E_PATIENCE" x_server_settled "$display" "$pid" || fail "Xvfb did not start"
        if process_running "$pid"; then
            export DISPLAY="$display"
            return
        fi
    done
    fail "Xvfb did not start"
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

window_manager_has_clients() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x'
}

# Whether the window manager takes charge of a new window. A window that
# asks to be mapped while openbox is still starting can be lost for good,
# so a throwaway window is tried until one is managed.
window_manager_manages_windows() {
    xlogo -geometry 16x16 >/dev/null 2>&1 &
    local pid=$! managed=1
    wait_for 5 window_manager_has_clients && managed=0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wait_for 5 eval '! window_manager_has_clients' || true
    return "$managed"
}

# start_openbox: a window manager with its stock configuration, ready to
# manage windows.
start_openbox() {
    mkdir -p "$E2E_WORK/config"
    XDG_CONFIG_HOME="$E2E_WORK/config" openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for "$E2E_PATIENCE" window_manager_running || fail "openbox did not start"
    wait_for "$E2E_PATIENCE" window_manager_manages_windows || fail "openbox manages no window"
}

# install_program <source> <name>: a private copy of a program in the
# test's directory; prints its path.
install_program() {
    cp "$1" "$E2E_WORK/$2"
    echo "$E2E_WORK/$2"
}

# find_window <title regex>: the id of the first mapped window of that
# title, waiting for it. A search can fail while another window is being
# destroyed, so it is simply tried again.
find_window() {
    local deadline=$((SECONDS + E2E_PATIENCE)) window
    while ((SECONDS < deadline)); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return
        fi
        sleep 0.1
    done
}

window_is_fullscreen() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}

# start_clock [arguments...]: runs the test's copy of the clock, or the one
# at CLOCK_PROGRAM when that is set, and waits until its window is mapped
# and full screen. Sets CLOCK_PID and CLOCK_WINDOW.
start_clock() {
    local program=${CLOCK_PROGRAM:-$E2E_WORK/zentrik}
    [ -x "$program" ] || install_program "$ZENTRIK" zentrik >/dev/null
    "$program" "$@" >>"$E2E_WORK/clock.log" 2>&1 &
    CLOCK_PID=$!
    E2E_PIDS+=("$CLOCK_PID")
    CLOCK_WINDOW=$(find_window '^ClockForm$')
    if [ -z "$CLOCK_WINDOW" ]; then
        process_running "$CLOCK_PID" || fail "the clock ended before its window appeared"
        xwininfo -root -children >"$E2E_WORK/windows.log" 2>&1 || true
        fail "the clock's window did not appear"
    fi
    wait_for "$E2E_PATIENCE" window_is_fullscreen "$CLOCK_WINDOW" || fail "the clock did not go full screen"
}

# window_geometry <window>: "X Y WIDTH HEIGHT" of the window's own area on
# the screen, whatever frame the window manager put around it.
window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

window_has_geometry() {
    [ "$(window_geometry "$1")" = "$2" ]
}

# wait_geometry <window> <geometry>: until the window has settled there.
wait_geometry() {
    wait_for "$E2E_PATIENCE" window_has_geometry "$1" "$2"
}

# screenshot <file>: the whole screen as PNG.
screenshot() {
    import -window root "$1"
}

# pixel_at <file> <x> <y>: the colour there as RRGGBB.
pixel_at() {
    convert "$1" -format "%[hex:u.p{$2,$3}]" info:
}

# ink_box <file> <width>x<height>+<x>+<y>: the bounding box, as
# WIDTHxHEIGHT+X+Y within the region, of everything in that region that
# differs from the region's corners; empty when nothing does.
ink_box() {
    local box
    box=$(convert "$1" -crop "$2" +repage -format '%@' info: 2>/dev/null)
    case $box in 0x0* | "") echo "" ;; *) echo "$box" ;; esac
}

# pointer_hidden: whether the pointer image now shown is fully transparent.
pointer_hidden() {
    "$POINTER_IMAGE_HIDDEN" >>"$E2E_WORK/pointer.log" 2>&1
}

# start_probe <file name> <error>: runs a copy of the probe program under
# that file name, asked to raise that error (see ProbeForm.h). Sets
# PROBE_PID; the probe writes what it maps into PROBE_WINDOWS.
start_probe() {
    local program
    program=$(install_program "$ERROR_BOX_PROBE" "$1")
    PROBE_WINDOWS="$E2E_WORK/probe-windows.log"
    : >"$PROBE_WINDOWS"
    ZENTRIK_E2E_RAISE=$2 ZENTRIK_E2E_LOG="$PROBE_WINDOWS" "$program" >"$E2E_WORK/probe.log" 2>&1 &
    PROBE_PID=$!
    E2E_PIDS+=("$PROBE_PID")
}

dialogs_shown() {
    grep -c '^dialog end' "$PROBE_WINDOWS" || true
}

dialogs_shown_at_least() {
    [ "$(dialogs_shown)" -ge "$1" ]
}

# wait_dialog <count>: until the probe has shown that many error boxes;
# DIALOG_WINDOW is then the last one's window.
wait_dialog() {
    wait_for "$E2E_PATIENCE" dialogs_shown_at_least "$1" || fail "error box $1 did not appear"
    DIALOG_WINDOW=$(find_window "^$(dialog_fact title)\$")
    [ -n "$DIALOG_WINDOW" ] || fail "the error box's window was not found"
}

# dialog_fact <name>: what the probe wrote about the last error box.
dialog_fact() {
    sed -n "s/^dialog $1=//p" "$PROBE_WINDOWS" | tail -n 1
}

window_has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

dialog_gone() {
    ! xwininfo -id "$DIALOG_WINDOW" 2>/dev/null | grep -q IsViewable
}

# wait_dialog_gone <answer>: until the box is off the screen. While it is
# open, the program holds back pointer input to its other windows, and a
# search for the next box could find this one.
wait_dialog_gone() {
    wait_for "$E2E_PATIENCE" dialog_gone || fail "the box stays on the screen after $1"
}

# press_in_dialog <key>: the key, typed into the focused error box, which
# is then gone.
press_in_dialog() {
    xdotool windowactivate --sync "$DIALOG_WINDOW" 2>/dev/null || true
    wait_for 10 window_has_focus "$DIALOG_WINDOW" || fail "the box has no focus"
    xdotool key "$1"
    wait_dialog_gone "$1"
}

# click_dialog_button <stock id>: a left click on that button of the box,
# which is then gone.
click_dialog_button() {
    local centre x y left top
    centre=$(sed -n "s/^dialog button=$1 default=. centre=//p" "$PROBE_WINDOWS" | tail -n 1)
    [ -n "$centre" ] || fail "no $1 button"
    IFS=, read -r x y <<<"$centre"
    read -r left top _ <<<"$(window_geometry "$DIALOG_WINDOW")"
    xdotool mousemove --sync $((left + x)) $((top + y)) click 1
    wait_dialog_gone "a click on $1"
}

probe_mapped() {
    grep -q "^mapped $1\$" "$PROBE_WINDOWS"
}

# close_window <title>: the window manager's close request to the window of
# that title. wmctrl gives up when another window vanishes while it looks
# through the list, so it is simply asked again.
close_window() {
    wait_for 10 wmctrl -F -c "$1" 2>/dev/null || fail "could not ask to close $1"
}

# open_clock_through <command...>: runs the test's copy of the clock through
# that command, which gets the program's path after its own arguments and
# must exec it in the end (env, or a wrapper that prepares the clock's
# surroundings), so that CLOCK_PID is the clock's own process; waits until
# its window is mapped, which sets CLOCK_WINDOW.
open_clock_through() {
    [ -x "$E2E_WORK/zentrik" ] || install_program "$ZENTRIK" zentrik >/dev/null
    "$@" "$E2E_WORK/zentrik" >>"$E2E_WORK/clock.log" 2>&1 &
    CLOCK_PID=$!
    E2E_PIDS+=("$CLOCK_PID")
    CLOCK_WINDOW=$(find_window '^ClockForm$')
    [ -n "$CLOCK_WINDOW" ] || fail "the clock's window did not appear"
}

# start_clock_through <command...>: as open_clock_through, and then until
# the window manager has made the window full screen.
start_clock_through() {
    open_clock_through "$@"
    wait_for 60 window_is_fullscreen "$CLOCK_WINDOW" || fail "the clock did not go full screen"
}

no_clock_window() {
    [ -z "$(xdotool search --onlyvisible --name '^ClockForm$' 2>/dev/null || true)" ]
}

# stop_clock: ends the clock that start_clock started and waits until its
# window has gone, so that a clock started next is the only one on screen.
stop_clock() {
    kill "$CLOCK_PID" 2>/dev/null || true
    wait_exit 20 "$CLOCK_PID"
    [ "$EXIT_STATUS" != running ] || fail "the clock did not end"
    wait_for 60 no_clock_window || fail "the ended clock's window stays on the screen"
}

# same_image <file> <file> [<region>]: whether the two pictures agree pixel
# for pixel, in the whole or in that region (WIDTHxHEIGHT+X+Y).
same_image() {
    local region=${3:+[$3]}
    [ "$(compare -metric AE "$1$region" "$2$region" null: 2>&1)" = 0 ]
}

# difference_box <file> <file>: the bounding box, as WIDTHxHEIGHT+X+Y, of
# the pixels in which two pictures of the same size differ; empty when none.
difference_box() {
    local box width height x y
    # A black border makes the equal pixels the ones that are trimmed even
    # when the pictures differ in a corner; it shifts the box by one pixel.
    box=$(convert "$1" "$2" -compose difference -composite -threshold 0 \
        -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    case $box in
    0x0* | "") echo "" ;;
    *)
        IFS='x+' read -r width height x y <<<"$box"
        echo "${width}x${height}+$((x - 1))+$((y - 1))"
        ;;
    esac
}

# screen_dump <file>: the whole screen as the X server holds it, unencoded:
# quicker to take and to compare than a screenshot, for the waits that
# watch the screen. Two dumps of the same screen are equal byte for byte;
# two different dumps may still show the same pixels.
screen_dump() {
    xwd -root -silent -out "$1"
}

# wait_screen_settled <file> [<earlier file>]: watches the screen until it
# has stayed the same for a second (and, pixel for pixel, differs from the
# earlier picture, when one is given), and keeps it as the PNG <file>. A
# screen that has not settled within a minute fails the test.
wait_screen_settled() {
    local deadline=$((SECONDS + 60)) unchanged="$E2E_WORK/unchanged.xwd" since now turn=0
    local views=("$E2E_WORK/view-0.xwd" "$E2E_WORK/view-1.xwd")
    # Each look starts three short processes: on a busy machine every
    # process is slow to start, and the screenshots and comparisons of
    # ImageMagick were the slowest of all.
    rm -f "$unchanged"
    screen_dump "${views[0]}"
    since=${EPOCHREALTIME/[.,]/}
    while ((SECONDS < deadline)); do
        sleep 0.2
        turn=$((1 - turn))
        screen_dump "${views[turn]}"
        now=${EPOCHREALTIME/[.,]/}
        if ! cmp -s "${views[0]}" "${views[1]}"; then
            since=$now
        elif ((now - since >= 1000000)) && ! cmp -s "${views[turn]}" "$unchanged"; then
            convert "xwd:${views[turn]}" "$1"
            [ $# -lt 2 ] || ! same_image "$1" "$2" && return 0
            # Still the earlier picture: the new one has not been drawn yet.
            cp "${views[turn]}" "$unchanged"
        fi
    done
    fail "the screen did not settle$([ $# -lt 2 ] || echo " on a picture other than $(basename "$2")")"
}

# shows_text_at_right <file> <region> <text> <colour> <smallest> <largest>
# [<family>]: whether the rightmost ink in the region of the screenshot is
# exactly, pixel for pixel, that text drawn by Pango in that family (the
# default sans-serif face when none is given), regular and upright, in that
# colour on the region's background, at an em of some whole number of
# pixels from <smallest> to <largest>. Any ink further left in the region
# must stand apart from the text. Hinting is tried as cairo uses it on an X
# screen without font settings (full) and as fontconfig sets it.
shows_text_at_right() {
    local file=$1 region=$2 text=$3 colour=$4 family=${7:-Sans} size hinting rendered ink
    local ink_width ink_height ink_left ink_top region_width region_height region_left region_top
    local background width height shown
    ink=$(ink_box "$file" "$region")
    [ -n "$ink" ] || return 1
    IFS='x+' read -r ink_width ink_height ink_left ink_top <<<"$ink"
    IFS='x+' read -r region_width region_height region_left region_top <<<"$region"
    background=$(pixel_at "$file" "$region_left" "$region_top")
    rendered="$E2E_WORK/rendered-text.png"
    shown="$E2E_WORK/shown-text.png"
    for hinting in full default; do
        for ((size = $5; size <= $6; size++)); do
            pango-view -q --font="$family ${size}px" --margin=4 \
                $([ "$hinting" = default ] || echo "--hinting=$hinting") \
                --background="#$background" --foreground="$colour" -t "$text" -o "$rendered" ||
                return 1
            convert "$rendered" -trim +repage "$rendered"
            read -r width height <<<"$(identify -format '%w %h' "$rendered")"
            ((width <= ink_width)) || continue
            convert "$file" -crop "${width}x${region_height}+$((region_left + ink_left + ink_width - width))+$region_top" \
                +repage -trim +repage "$shown"
            same_image "$shown" "$rendered" && return 0
        done
    done
    return 1
}
