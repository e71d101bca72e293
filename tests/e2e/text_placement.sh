# Where the clock's texts stand on the screen, against where Pango alone
# says they must stand. Sourced after lib.sh and fake_time.sh by the text
# placement tests.
#
# The clock runs with its wall clock frozen at a known instant, so its four
# texts are known and the screen stops changing after the first tick. The
# expected rectangles come from expected_text_placement, which measures
# with Pango on the same display and shares no code with the clock.

BACKGROUND='#404040'
# Ink edges may differ from Pango's ink extents by this many pixels: a
# glyph edge that covers almost none of a pixel can leave it unpainted.
INK_TOLERANCE=1

# frozen_clock <instant>: FROZEN_CLOCK becomes the words that start a
# program with its wall clock stopped at that instant, read as universal
# time; the monotonic clock, which the event loop's timers follow, runs on.
frozen_clock() {
    FROZEN_CLOCK=(env LD_PRELOAD="$(faketime_library)" FAKETIME="$1"
        FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC0)
}

# clock_text <zone file or "utc"> <epoch> <date format>
clock_text() {
    if [ "$1" = utc ]; then
        LC_ALL=C date -u -d "@$2" "+$3"
    else
        TZ=":$1" LC_ALL=C date -d "@$2" "+$3"
    fi
}

# ink_in <image> <left> <top> <width> <height>: "LEFT TOP WIDTH HEIGHT" of
# all that is not background within that rectangle of the screen (a label
# may overhang the screen's edges), or "0 0 0 0". The border keeps ink at
# the rectangle's corners from being taken for the background.
ink_in() {
    local left=$(($2 > 0 ? $2 : 0)) top=$(($3 > 0 ? $3 : 0)) box
    box=$(convert "$1" -crop "$(($2 + $4 - left))x$(($3 + $5 - top))+$left+$top" +repage \
        -bordercolor "$BACKGROUND" -border 1 -format '%@' info: 2>/dev/null)
    case $box in
    0x0* | "") echo "0 0 0 0" ;;
    *)
        local width height x y
        IFS='x+' read -r width height x y <<<"$box"
        echo "$((left + x - 1)) $((top + y - 1)) $width $height"
        ;;
    esac
}

# ink_outside <image> <rectangles...>: the box of whatever is drawn outside
# the given "LEFT TOP WIDTH HEIGHT" rectangles, empty when nothing is.
ink_outside() {
    local image=$1 draws=() rectangle left top width height box
    shift
    for rectangle in "$@"; do
        read -r left top width height <<<"$rectangle"
        draws+=(-draw "rectangle $left,$top $((left + width - 1)),$((top + height - 1))")
    done
    box=$(convert "$image" -fill "$BACKGROUND" "${draws[@]}" -format '%@' info: 2>/dev/null)
    case $box in 0x0* | "") echo "" ;; *) echo "$box" ;; esac
}

within_tolerance() {
    local difference=$(($1 - $2))
    ((difference >= -INK_TOLERANCE && difference <= INK_TOLERANCE))
}

# Compares SCREEN (a screenshot) with EXPECTED (the helper's lines); sets
# MISMATCHES to what differs, empty when the screen is as expected, and
# FOUND to the ink found in each label.
compare_with_expected() {
    MISMATCHES=
    FOUND=
    local rectangles=() name left top width height ink_left ink_top ink_width ink_height
    while read -r name left top width height ink_left ink_top ink_width ink_height _; do
        [[ $name == Label* ]] || continue
        rectangles+=("$left $top $width $height")
        local actual actual_left actual_top actual_width actual_height
        actual=$(ink_in "$SCREEN" "$left" "$top" "$width" "$height")
        read -r actual_left actual_top actual_width actual_height <<<"$actual"
        FOUND+="$name ink $actual"$'\n'
        if ! within_tolerance "$actual_left" "$ink_left" ||
            ! within_tolerance "$actual_top" "$ink_top" ||
            ! within_tolerance $((actual_left + actual_width)) $((ink_left + ink_width)) ||
            ! within_tolerance $((actual_top + actual_height)) $((ink_top + ink_height)); then
            MISMATCHES+="$name: ink at $actual (left top width height)"
            MISMATCHES+=", expected $ink_left $ink_top $ink_width $ink_height"
            MISMATCHES+=" in the label $left $top $width $height"$'\n'
        fi
    done <<<"$EXPECTED"
    local outside
    outside=$(ink_outside "$SCREEN" "${rectangles[@]}")
    [ -z "$outside" ] || MISMATCHES+="ink outside the four labels: $outside"$'\n'
}

# The texts of the first tick, by label name, as check_text_placement
# expects them.
declare -A CAPTIONS

# check_text_placement <width>x<height> <local|utc> <local instant>: leaves
# the texts in CAPTIONS, what expected_text_placement printed in EXPECTED
# and the screenshot that agreed with it in SCREEN.
check_text_placement() {
    local size=$1 mode=$2 instant=$3 width height
    IFS=x read -r width height <<<"$size"
    start_x "$size"
    start_openbox

    install_program "$ZENTRIK" zentrik >/dev/null
    [ "$mode" = local ] || printf '[Defaults]\nUTC=1\n' >"$E2E_WORK/zentrik.ini"

    local epoch
    frozen_clock "$instant"
    epoch=$("${FROZEN_CLOCK[@]}" date +%s)
    expect_equal "$epoch" "$(date -u -d "$instant" +%s)" "the frozen wall clock reads $instant UTC"
    local zone shown_zone
    zone=$(zone_file_of_clock "${TZDIR:-/usr/share/zoneinfo}")
    shown_zone=$zone
    [ "$mode" = local ] || zone=utc
    echo "local zone file: $shown_zone"

    CAPTIONS=([LabelHHMM]="$(clock_text "$zone" "$epoch" %H:%M)"
        [LabelSS]="$(clock_text "$zone" "$epoch" ' %S')"
        [LabelDate]="$(clock_text "$zone" "$epoch" %Y-%b-%d)"
        [LabelDay]="$(clock_text "$zone" "$epoch" %A)")
    EXPECTED=$("$EXPECTED_TEXT_PLACEMENT" "$width" "$height" "$([ "$mode" = local ] && echo 0 || echo 1)" \
        "$(clock_text "$shown_zone" "$epoch" %H:%M)" "${CAPTIONS[LabelHHMM]}" "${CAPTIONS[LabelSS]}" \
        "${CAPTIONS[LabelDate]}" "${CAPTIONS[LabelDay]}") || fail "no expected placement"
    [ "$mode" = local ] || CAPTIONS[LabelSS]+=" utc"
    echo "$EXPECTED"
    local resolution
    resolution=$(awk '$1 == "resolution" { print $2 }' <<<"$EXPECTED")
    ((resolution >= 72 && resolution <= 200)) || fail "the display gives $resolution pixels per inch"
    pass "$size: $resolution pixels per inch"

    start_clock_through "${FROZEN_CLOCK[@]}"
    wait_geometry "$CLOCK_WINDOW" "0 0 $width $height" ||
        fail "$size: geometry $(window_geometry "$CLOCK_WINDOW")"

    # Compare once two views of the screen in a row agree; the first that
    # agree may still show the stored sample texts if the first tick comes
    # late. A view already compared is not compared again.
    SCREEN="$E2E_WORK/screen.png"
    local views=("$E2E_WORK/view-0.xwd" "$E2E_WORK/view-1.xwd") turn=0
    local compared="$E2E_WORK/compared.xwd" deadline=$((SECONDS + 60))
    screen_dump "${views[0]}"
    MISMATCHES="the screen never settled"$'\n'
    while ((SECONDS < deadline)); do
        sleep 0.5
        turn=$((1 - turn))
        screen_dump "${views[turn]}"
        if cmp -s "${views[0]}" "${views[1]}" && ! cmp -s "${views[turn]}" "$compared"; then
            convert "xwd:${views[turn]}" "$SCREEN"
            compare_with_expected
            [ -n "$MISMATCHES" ] || break
            cp "${views[turn]}" "$compared"
        fi
    done
    [ -z "$MISMATCHES" ] || fail "$size $mode:"$'\n'"$MISMATCHES"
    echo -n "$FOUND"
    pass "$size $mode: each text's ink lies where the rules place it, nothing else is drawn"
}
