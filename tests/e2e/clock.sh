# Helpers for the tests of the real clock, sourced after lib.sh: where its
# four texts stand on this run's screen, found from a screenshot rather
# than assumed, so that the tests can aim at them and away from them; the
# colour of the bare window; the settings file's bytes.

# The screen the pointer tests use: wide enough that even "Wednesday" in
# its fitted type leaves a bare margin on both sides.
CLOCK_SCREEN=1440x600
# A point of the bare window: left of every text, all of which are centred.
BARE_X=5
BARE_Y=300

# clock_text_boxes <screenshot>: one line "name left top width height" for
# each text's ink: hhmm, ss, day, date. The pixels that differ from the
# top-left corner's colour are the ink; its rows fall into three bands,
# top to bottom the hours and minutes with the seconds, the weekday and
# the date; the top band splits at its widest gap between columns of ink,
# the space that leads the seconds. Fails when the screen shows otherwise.
clock_text_boxes() {
    local width background
    read -r width background <<<"$(convert "$1" -format '%w %[hex:u.p{0,0}]' info:)"
    # One line of 0 and 1 for each row of pixels, 1 for ink, so that awk
    # goes through whole rows with its string functions: a loop over each
    # pixel takes seconds of processor time.
    convert "$1" \( +clone -fill "#$background" -colorize 100 \) -compose difference -composite \
        -colorspace gray -threshold 0 -depth 8 gray:- | tr '\000\377' 01 | fold -w "$width" | awk '
        { row[NR - 1] = $0 }
        index($0, "1") { inkrow[NR - 1] = 1 }
        # ink_in(row, from, to): the first and last ink columns of the row
        # within from..to, as "first last", or "" when there are none.
        function ink_in(y, from, to,    part, first) {
            part = substr(row[y], from + 1, to - from + 1)
            first = index(part, "1")
            if (!first) return ""
            match(part, /1[^1]*$/)
            return (from + first - 1) " " (from + RSTART - 1)
        }
        function box(name, band, from, to,    y, ink, edges, left, top, right, bottom) {
            left = width; right = -1; top = height; bottom = -1
            for (y = bandtop[band]; y <= bandbottom[band]; y++) {
                ink = ink_in(y, from, to)
                if (ink == "") continue
                split(ink, edges, " ")
                if (edges[1] + 0 < left) left = edges[1] + 0
                if (edges[2] + 0 > right) right = edges[2] + 0
                if (y < top) top = y
                bottom = y
            }
            printf "%s %d %d %d %d\n", name, left, top, right - left + 1, bottom - top + 1
        }
        END {
            height = NR
            width = length(row[0])
            for (y = 0; y < height; y++) {
                if ((y in inkrow) && !((y - 1) in inkrow)) bandtop[++bands] = y
                if ((y in inkrow) && !((y + 1) in inkrow)) bandbottom[bands] = y
            }
            if (bands != 3) exit 1
            # The columns with ink in the top band, from the runs of ink in
            # its rows: each run adds one at its start and takes it off
            # after its end.
            for (y = bandtop[1]; y <= bandbottom[1]; y++) {
                rest = row[y]; offset = 0
                while (match(rest, /1+/)) {
                    starts[offset + RSTART - 1]++
                    ends[offset + RSTART + RLENGTH - 1]++
                    offset += RSTART + RLENGTH - 1
                    rest = substr(rest, RSTART + RLENGTH)
                }
            }
            last = -1
            for (x = 0; x < width; x++) {
                covered += starts[x] - ends[x]
                if (!covered) continue
                if (last >= 0 && x - last > widest) { widest = x - last; gap = x }
                last = x
            }
            if (widest == 0) exit 1
            box("hhmm", 1, 0, gap - 1)
            box("ss", 1, gap, width)
            box("day", 2, 0, width)
            box("date", 3, 0, width)
        }'
}

# Also false while the window shows its layout's sample texts, before the
# first tick: the seconds, smaller and lower than the hours and minutes,
# then follow them without the leading space, and the widest gap is not
# the one before them.
clock_texts_drawn() {
    screenshot "$E2E_WORK/texts.png"
    clock_text_boxes "$E2E_WORK/texts.png" >"$E2E_WORK/texts.txt" || return 1
    local hhmm_top hhmm_height ss_top ss_height
    read -r _ _ hhmm_top _ hhmm_height < <(grep '^hhmm ' "$E2E_WORK/texts.txt")
    read -r _ _ ss_top _ ss_height < <(grep '^ss ' "$E2E_WORK/texts.txt")
    ((ss_top > hhmm_top && ss_height < hhmm_height))
}

# text_greys: the darkest and the lightest grey within each text's ink box
# on the screenshot find_clock_texts took, one line "name darkest lightest".
text_greys() {
    local name left top width height
    while read -r name left top width height; do
        echo "$name $(convert "$E2E_WORK/texts.png" -crop "${width}x${height}+${left}+${top}" \
            +repage -colorspace gray -format '%[fx:round(255*minima)] %[fx:round(255*maxima)]' info:)"
    done <"$E2E_WORK/texts.txt"
}

# Named points on the screen, for move_to: the two of the bare window are
# fixed, the four texts' are set by find_clock_texts.
declare -A SPOT_X=([bare]=$BARE_X [bare_low]=$BARE_X) SPOT_Y=([bare]=$BARE_Y [bare_low]=500)

# find_clock_texts: waits until the four texts are on the screen, then
# sets the spots hhmm, ss, day and date to the middle of each one's ink.
find_clock_texts() {
    wait_for "$E2E_PATIENCE" clock_texts_drawn || fail "the four texts were not found on the screen"
    local name left top width height
    while read -r name left top width height; do
        ((left > BARE_X + 20)) || fail "the $name text reaches the bare margin"
        SPOT_X[$name]=$((left + width / 2))
        SPOT_Y[$name]=$((top + height / 2))
    done <"$E2E_WORK/texts.txt"
}

# move_to <spot>: the pointer to that named point, by real motion every
# time. A move to where the pointer already is makes no motion event, so the
# pointer then first steps one pixel to the right, still within the spot.
move_to() {
    local x=${SPOT_X[$1]} y=${SPOT_Y[$1]}
    [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" != "x:$x y:$y" ] ||
        xdotool mousemove --sync $((x + 1)) "$y"
    xdotool mousemove --sync "$x" "$y"
}

# background <screenshot>: the bare window's colour there, as rrggbb, when
# the whole left margin shows that one colour; otherwise the colours'
# count, as when the window is not painted yet.
background() {
    local colours
    colours=$(convert "$1" -crop "$((BARE_X * 2))x${CLOCK_SCREEN#*x}+0+0" +repage -unique-colors \
        -format '%w %[hex:u.p{0,0}]' info:)
    if [ "${colours% *}" = 1 ]; then echo "${colours#* }" | tr A-F a-f; else echo "$colours colours"; fi
}

# background_is <rrggbb>: whether the bare window now shows that colour.
background_is() {
    screenshot "$E2E_WORK/background.png"
    [ "$(background "$E2E_WORK/background.png")" = "$1" ]
}

SETTINGS="$E2E_WORK/zentrik.ini"

# settings_are <text with \n escapes>: whether the settings file holds
# exactly those bytes.
settings_are() {
    [ -e "$SETTINGS" ] && [ "$(od -An -c "$SETTINGS")" = "$(printf '%b' "$1" | od -An -c)" ]
}

pointer_shown() {
    ! pointer_hidden
}

milliseconds_now() {
    echo $(($(date +%s%N) / 1000000))
}

# milliseconds_since <an earlier milliseconds_now>
milliseconds_since() {
    echo $(($(milliseconds_now) - $1))
}

# start_clock_pointer_hidden: an X server, openbox and the clock, with the
# pointer resting on the bare window and hidden, as before any motion.
start_clock_pointer_hidden() {
    start_x "$CLOCK_SCREEN"
    start_openbox
    move_to bare
    start_clock
    find_clock_texts
    wait_for "$E2E_PATIENCE" pointer_hidden || fail "the pointer is visible before any motion"
}
