#!/usr/bin/env bash
# The clock's cost, side by side with xclock and with stock GTK 2 programs
# of the same design: bench/gtk2-floor.c (the floor), which fits its type
# with one measurement, and bench/gtk2-loop-floor.c, which fits it with the
# clock's own growing loop and sets the hours and minutes only when they
# change, run twice: as it is (the loop floor), and with --same-work (the
# same-work floor), which also redraws both time labels on every new second,
# the paint work the clock does. Prints one table, with every figure also as
# a ratio to the same-work floor's on the same screen, and writes it to
# bench/RESULTS.md.
#
#   bench/run.sh                                    the full run, ~33 minutes
#   ROUNDS=1 DURATION=10 CALLGRIND_SECONDS=15 bench/run.sh     a quick look
#
# ROUNDS (3)             rounds of the timed measures; the table shows medians
# DURATION (60)          seconds of steady running over which CPU is counted
# CALLGRIND_SECONDS (30) seconds each program runs under callgrind once drawn
# BUILD (build-bench)    where the clock is built, Release
# KEEP                   when set, the working directory (dumps, logs) is kept
#
# How each figure is taken:
#
# - One Xvfb with three screens, depth 24: 1920x1080 (screen 0, where the
#   five programs are compared), 800x480 (the small board's touch screen,
#   where the clock and both loop floors are compared again) and 3840x2160
#   (where the clock is measured again, to show how its cost grows with the
#   screen); each screen has its own openbox. Every round runs the nine
#   cases one after the other, so that a slow spell of the machine hits all
#   of them.
# - The clock runs as a copy in a directory of its own, so its settings
#   file is private (it has none: the defaults).
# - Start-up: bench/start-watch.c forks and execs the program and times,
#   from just before the exec, until its top-level window is viewable
#   ("mapped") and until that window shows ink ("drawn"), polling every
#   millisecond. "Drawn" is the figure compared: each program paints all its
#   texts in one go, so the first ink is the first whole picture.
# - Memory: Rss and Pss from /proc/PID/smaps_rollup 10 s after the exec.
# - CPU: processor time of all the program's threads, and of the Xvfb
#   process, from /proc/PID/task/*/schedstat (nanoseconds; /proc/PID/stat's
#   utime+stime count 10 ms ticks, too coarse here), over DURATION seconds
#   from 2 s after the exec, shown per 60 s.
# - Voluntary context switches: /proc/PID/task/*/status, over the same span.
# - Instructions: each program runs once under callgrind, on an X server of
#   its own, dumping its counts each time its tick function is entered
#   (--dump-before): the clock's TClockForm::TimerClockTimer, the floors'
#   floor_tick and loop_floor_tick (in both its modes), xclock's
#   XtAppAddTimeOut (xclock has no symbols of its own; it re-arms its 1 s
#   timeout once per update). Each dump is then one whole turn of the
#   program from one tick to the next: the wake-up, the timer dispatch, the
#   handler, any repaint it asked for, and the return to poll(). callgrind-parts.awk reads each dump and counts, among others,
#   the calls of FormatByPattern, which tell the turns apart: none on an
#   idle tick (second unchanged), 2 on a new second, 4 on a new hour; and
#   the calls of TextExtent: 4 on a new hour that is also a new day.
#     idle tick         median of the idle turns (the main loop's dispatch
#                       included); "handler" is TimerClockTimer's inclusive
#                       count alone
#     second change     median of the new-second turns, which include the
#                       repaint of the two time texts; the mean is shown
#                       too: it also holds the turns that draw a glyph for
#                       the first time in the run
#     instructions/s    median new-second turn + 9 x median idle turn: one
#                       second of a program with a 100 ms timer in its
#                       steady state, whatever callgrind's slowness did to
#                       the spacing of the ticks; for xclock, the median
#                       turn (one a second)
#     hour/day change   a second run of the clock with bench/fast-clock.c
#                       preloaded: the real-time clock starts at 2026-01-01
#                       00:00 and runs 36013 times fast, so every 100 ms tick
#                       is a new hour (3601.3 s later) and every 24th a new
#                       day. The instructions spent inside fast-clock.so are
#                       taken off each turn (exactly) and off each handler
#                       (its mean per call: one clock reading a tick).
#     FormShow          inclusive count of TClockForm::FormShow, main thread
#                       (Pango sorts fonts on worker threads too; they are in
#                       the start-up turn's total, not here)
#     start-up          a third run of each program under callgrind, dumping
#                       after every gdk_window_end_paint (the end of one
#                       paint of a window): every instruction of all threads
#                       from the exec to the end of the first paint that
#                       draws text (calls cairo_show_glyphs), which on a
#                       board with one core is the start-up's time
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
source bench/lib.sh

ROUNDS=${ROUNDS:-3}
DURATION=${DURATION:-60}
CALLGRIND_SECONDS=${CALLGRIND_SECONDS:-30}
BUILD=${BUILD:-build-bench}
RESULTS=bench/RESULTS.md
PARTS=$PWD/bench/callgrind-parts.awk
SCREENS=(1920x1080 800x480 3840x2160)
CASES=(zentrik:0 xclock:0 floor:0 loopfloor:0 sameworkfloor:0 zentrik:1 loopfloor:1
    sameworkfloor:1 zentrik:2)
MEMORY_AT=10
CPU_FROM=2

for tool in Xvfb openbox xclock xprop valgrind cc pkg-config cmake; do
    command -v "$tool" >/dev/null || bench_fail "$tool is needed"
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zentrik-bench.XXXXXX")
CALLGRIND_JOBS=()
finish() {
    local status=$?
    local job
    for job in "${CALLGRIND_JOBS[@]}"; do kill "$job" 2>/dev/null || true; done
    for job in "${CALLGRIND_JOBS[@]}"; do wait "$job" 2>/dev/null || true; done
    bench_stop_all
    if [ -n "${KEEP:-}" ]; then echo "Kept $WORK"; else rm -rf "$WORK"; fi
    exit "$status"
}
trap finish EXIT

echo "== Building the clock (Release) and the benchmark's own programs"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZENTRIK_TESTS=OFF >"$WORK/cmake.log" ||
    { cat "$WORK/cmake.log"; bench_fail "configuring failed"; }
cmake --build "$BUILD" --target zentrik -j"$(nproc)" >>"$WORK/cmake.log" ||
    { tail -n 40 "$WORK/cmake.log"; bench_fail "building failed"; }
TOOLS=$BUILD/bench-tools
mkdir -p "$TOOLS"
FLAGS=(-O2 -Wall -Wextra -Werror)
# shellcheck disable=SC2046
cc "${FLAGS[@]}" -DGLIB_DISABLE_DEPRECATION_WARNINGS -o "$TOOLS/gtk2-floor" bench/gtk2-floor.c \
    bench/floor-window.c $(pkg-config --cflags --libs gtk+-2.0)
# shellcheck disable=SC2046
cc "${FLAGS[@]}" -DGLIB_DISABLE_DEPRECATION_WARNINGS -o "$TOOLS/gtk2-loop-floor" \
    bench/gtk2-loop-floor.c bench/floor-window.c $(pkg-config --cflags --libs gtk+-2.0) -lm
# shellcheck disable=SC2046
cc "${FLAGS[@]}" -o "$TOOLS/start-watch" bench/start-watch.c $(pkg-config --cflags --libs x11)
cc "${FLAGS[@]}" -shared -fPIC -o "$TOOLS/fast-clock.so" bench/fast-clock.c -ldl
TOOLS=$(cd "$TOOLS" && pwd)
mkdir -p "$WORK/clock"
cp "$BUILD/zentrik" "$WORK/clock/zentrik"

# A font cache older than its fonts makes every GTK program scan all the
# fonts again at start, which would be timed as start-up.
fc-cache >/dev/null 2>&1 || true

program() {
    case $1 in
        zentrik) echo "$WORK/clock/zentrik" ;;
        xclock) echo "xclock -digital -update 1" ;;
        floor) echo "$TOOLS/gtk2-floor" ;;
        loopfloor) echo "$TOOLS/gtk2-loop-floor" ;;
        sameworkfloor) echo "$TOOLS/gtk2-loop-floor --same-work" ;;
    esac
}

# sleep_until <epoch seconds>
sleep_until() {
    sleep "$(awk -v until="$1" -v now="$(bench_now)" \
        'BEGIN { d = until - now; printf "%.3f", (d > 0 ? d : 0) }')"
}

# seconds_after <epoch seconds> <seconds>
seconds_after() {
    awk -v from="$1" -v span="$2" 'BEGIN { printf "%.6f", from + span }'
}

# measure <case> <round>: one timed run; appends a line to $WORK/samples.
measure() {
    local name=${1%:*} screen=${1#*:} result="$WORK/start-$1-$2" started
    local pid mapped drawn rss pss cpu0 cpu1 x0 x1 switches0 switches1 from to
    # shellcheck disable=SC2046
    DISPLAY="$X_DISPLAY.$screen" "$TOOLS/start-watch" "$result" $(program "$name") \
        >>"$WORK/programs.log" 2>&1 &
    local watcher=$!
    started=$(bench_now)
    bench_wait_for 70 test -s "$result" || bench_fail "$1 did not start"
    read -r pid mapped drawn <"$result"
    [ "$drawn" != "-1.0" ] || bench_fail "$1 drew nothing"

    sleep_until "$(seconds_after "$started" "$CPU_FROM")"
    from=$(bench_now)
    cpu0=$(bench_cpu_ns "$pid")
    x0=$(bench_cpu_ns "$X_PID")
    switches0=$(bench_voluntary_switches "$pid")
    sleep_until "$(seconds_after "$started" "$MEMORY_AT")"
    read -r rss pss <<<"$(bench_memory_kib "$pid")"
    sleep_until "$(seconds_after "$from" "$DURATION")"
    cpu1=$(bench_cpu_ns "$pid")
    x1=$(bench_cpu_ns "$X_PID")
    switches1=$(bench_voluntary_switches "$pid")
    to=$(bench_now)
    kill "$pid"
    wait "$watcher" || true
    awk -v c="$1" -v r="$2" -v m="$mapped" -v d="$drawn" -v rss="$rss" -v pss="$pss" \
        -v cpu=$((cpu1 - cpu0)) -v x=$((x1 - x0)) -v s=$((switches1 - switches0)) \
        -v from="$from" -v to="$to" 'BEGIN {
            span = to - from
            printf "%s %s %s %s %.1f %.1f %.1f %.1f %.2f\n", c, r, m, d, rss / 1024, pss / 1024,
                cpu / 1e6 * 60 / span, x / 1e6 * 60 / span, s / span
        }' >>"$WORK/samples"
    echo "   $1 round $2: drawn after $drawn ms, RSS $rss KiB"
    sleep 1
}

# callgrind_run <name> <screen> <valgrind option> [VARIABLE=VALUE...] -- <command...>
# Runs the command under callgrind on an X server of its own, with that
# option (what triggers a dump), for CALLGRIND_SECONDS once it is drawn;
# its dumps go to $WORK/cg-<name>/. Started in the background.
callgrind_run() {
    local name=$1 screen=$2 trigger=$3 directory="$WORK/cg-$1"
    shift 3
    local environment=()
    while [ "$1" != "--" ]; do
        environment+=("$1")
        shift
    done
    shift
    mkdir -p "$directory"
    (
        BENCH_PIDS=()
        trap bench_stop_all EXIT
        trap 'exit 143' TERM INT
        bench_start_x "$directory" "$screen"
        bench_start_openbox "$directory" "$X_DISPLAY.0"
        env DISPLAY="$X_DISPLAY.0" "${environment[@]}" "$TOOLS/start-watch" "$directory/start" \
            valgrind --tool=callgrind --callgrind-out-file="$directory/cg.out" \
            "$trigger" "$@" >"$directory/program.log" 2>&1 &
        BENCH_PIDS+=($!)
        bench_wait_for 300 test -s "$directory/start" || bench_fail "$name did not start"
        sleep "$CALLGRIND_SECONDS"
        kill "$(cut -d' ' -f1 "$directory/start")"
        wait "${BENCH_PIDS[-1]}" || true
    ) &
    CALLGRIND_JOBS+=($!)
}

# turns <name> <tick regex>: the table of callgrind-parts.awk for that run,
# in the order of the run, without the start-up turn and the unfinished last.
turns() {
    (
        cd "$WORK/cg-$1"
        find . -name 'cg.out.*' -printf '%f\n' | sort -t. -k3 -n | tail -n +2 |
            xargs awk -v tick="$2" -v shim='fast-clock' -f "$PARTS"
    )
}

# A summary of one program's turns: "KEY VALUE" lines. The first two turns
# after start-up are left out: they draw the first pictures.
summarise_turns() {
    awk -v kind="$1" '
        function median(list, count,    i, j, t) {
            for (i = 2; i <= count; i++)
                for (j = i; j > 1 && list[j - 1] > list[j]; j--) {
                    t = list[j]; list[j] = list[j - 1]; list[j - 1] = t
                }
            if (count == 0) return -1
            return list[int((count + 1) / 2)] / 2 + list[int(count / 2) + 1] / 2
        }
        NR <= 2 { next }
        {
            total = $2 - $8; handler = $6
            if (kind == "floor") { type = $4 >= 2 ? "second" : "idle" }
            else if (kind == "loopfloor") { type = $4 >= 1 ? "second" : "idle" }
            else if (kind == "xclock") { type = "second" }
            else if ($3 == 0) { type = "idle" }
            else if ($3 == 2) { type = "second" }
            else if ($5 >= 4) { type = "day" }
            else { type = "hour" }
            n[type]++; sum[type] += total; handled[type] += handler
            turn[type, n[type]] = total; hand[type, n[type]] = handler
            shim += $8; shim_calls += $9
        }
        END {
            per_call = shim_calls ? shim / shim_calls : 0
            split("idle second hour day", types, " ")
            for (t = 1; t <= 4; t++) {
                type = types[t]
                if (!n[type]) continue
                for (i = 1; i <= n[type]; i++) { a[i] = turn[type, i]; b[i] = hand[type, i] }
                printf "%s_turns %d\n", type, n[type]
                m = median(a, n[type])
                if (type == "second") second_median = m
                if (type == "idle") idle_median = m
                printf "%s_turn_median %.0f\n", type, m
                printf "%s_turn_mean %.0f\n", type, sum[type] / n[type]
                printf "%s_handler_median %.0f\n", type, median(b, n[type]) - per_call
            }
            if (kind == "xclock") printf "per_second %.0f\n", second_median
            else if (n["idle"] && n["second"])
                printf "per_second %.0f\n", second_median + 9 * idle_median
        }'
}

echo "== Machine: $(bench_machine)"
MACHINE=$(bench_machine)

echo "== Timed rounds: $ROUNDS x ${#CASES[@]} cases, ${DURATION} s of running each"
bench_start_x "$WORK" "${SCREENS[@]}"
for screen in "${!SCREENS[@]}"; do
    bench_start_openbox "$WORK/openbox-$screen" "$X_DISPLAY.$screen"
done
: >"$WORK/samples"
for round in $(seq 1 "$ROUNDS"); do
    for case in "${CASES[@]}"; do measure "$case" "$round"; done
done
bench_stop_all

echo "== Instruction counts: each program for ${CALLGRIND_SECONDS} s under callgrind"
CLOCK_TRIGGER='--dump-before=TClockForm::TimerClockTimer*'
FAST=(FAST_CLOCK_START="$(date -u -d '2026-01-01 00:00:00' +%s)" FAST_CLOCK_FACTOR=36013
    LD_PRELOAD="$TOOLS/fast-clock.so")
for screen in "${!SCREENS[@]}"; do
    callgrind_run "zentrik:$screen" "${SCREENS[screen]}" "$CLOCK_TRIGGER" -- "$WORK/clock/zentrik"
    callgrind_run "zentrik-fast:$screen" "${SCREENS[screen]}" "$CLOCK_TRIGGER" "${FAST[@]}" -- \
        "$WORK/clock/zentrik"
done
callgrind_run "floor:0" "${SCREENS[0]}" --dump-before=floor_tick -- "$TOOLS/gtk2-floor"
for screen in 0 1; do
    callgrind_run "loopfloor:$screen" "${SCREENS[screen]}" --dump-before=loop_floor_tick -- \
        "$TOOLS/gtk2-loop-floor"
    callgrind_run "sameworkfloor:$screen" "${SCREENS[screen]}" --dump-before=loop_floor_tick -- \
        "$TOOLS/gtk2-loop-floor" --same-work
done
callgrind_run "xclock:0" "${SCREENS[0]}" --dump-before=XtAppAddTimeOut -- xclock -digital -update 1
for job in "${CALLGRIND_JOBS[@]}"; do wait "$job" || bench_fail "a callgrind run failed"; done

echo "== Start-up instructions: each program under callgrind until its first drawn paint"
START_CASES=(zentrik:0 floor:0 loopfloor:0 zentrik:1 floor:1 loopfloor:1)
CALLGRIND_JOBS=()
for case in "${START_CASES[@]}"; do
    # shellcheck disable=SC2046
    CALLGRIND_SECONDS=3 callgrind_run "start-$case" "${SCREENS[${case#*:}]}" --dump-after=gdk_window_end_paint -- \
        $(program "${case%:*}")
done
for job in "${CALLGRIND_JOBS[@]}"; do wait "$job" || bench_fail "a callgrind run failed"; done

: >"$WORK/counts"
for case in "${CASES[@]}"; do
    name=${case%:*}
    kind=$name
    [ "$name" = sameworkfloor ] && kind=loopfloor
    tick='^TClockForm::TimerClockTimer'
    [ "$kind" = floor ] && tick='^floor_tick$'
    [ "$kind" = loopfloor ] && tick='^loop_floor_tick$'
    [ "$name" = xclock ] && tick='^XtAppAddTimeOut$'
    turns "$case" "$tick" | summarise_turns "$kind" | sed "s/^/$case /" >>"$WORK/counts"
    if [ "$name" = zentrik ]; then
        turns "zentrik-fast:${case#*:}" "$tick" | summarise_turns zentrik |
            grep -E '^(hour|day)_' | sed "s/^/$case /" >>"$WORK/counts"
        awk -f "$PARTS" "$WORK/cg-$case/cg.out.1" |
            awk -v c="$case" '{ print c, "form_show", $7 }' >>"$WORK/counts"
    fi
done
# The stretches up to and including the first that drew text.
for case in "${START_CASES[@]}"; do
    (
        cd "$WORK/cg-start-$case"
        find . -name 'cg.out.*' -printf '%f\n' | sort -t. -k3 -n | xargs awk -f "$PARTS"
    ) | awk -v c="$case" '
        { total += $2 }
        $10 > 0 { printf "%s start_up %.0f\n", c, total; found = 1; exit }
        END { if (!found) print c, "start_up", -1 }' >>"$WORK/counts"
done

echo "== Results"
DATE=$(date -u '+%Y-%m-%d %H:%M UTC')
TABLE=$(awk -v cases="${CASES[*]}" -v screens="${SCREENS[*]}" '
    function median(list, count,    i, j, t) {
        for (i = 2; i <= count; i++)
            for (j = i; j > 1 && list[j - 1] > list[j]; j--) {
                t = list[j]; list[j] = list[j - 1]; list[j - 1] = t
            }
        return list[int((count + 1) / 2)] / 2 + list[int(count / 2) + 1] / 2
    }
    FILENAME ~ /samples$/ {
        for (f = 3; f <= 9; f++) { k = $1 SUBSEP f; n[k]++; v[k, n[k]] = $f }
        next
    }
    { count[$1, $2] = $3 }
    function timed(c, f,    i, list) {
        for (i = 1; i <= n[c, f]; i++) list[i] = v[c, f, i]
        return n[c, f] ? median(list, n[c, f]) : ""
    }
    function cell(value, floor, format,    text) {
        if (value == "" || value < 0) return "n/a"
        text = sprintf(format, value)
        if (floor != "" && floor > 0) text = text sprintf(" (%.2fx)", value / floor)
        return text
    }
    # Each figure with its ratio to the same-work floor on the same screen.
    function row(label, key, field, format, goal,    i, c, f, value, floor, line) {
        line = "| " label
        for (i = 1; i <= ncases; i++) {
            c = list[i]
            split(c, part, ":")
            f = "sameworkfloor:" part[2]
            floor = ""
            if (c != f) floor = key == "" ? timed(f, field) : count[f, key]
            value = key == "" ? timed(c, field) : count[c, key]
            line = line " | " cell(value, floor, format)
        }
        print line " | " goal " |"
    }
    END {
        ncases = split(cases, list, " ")
        split(screens, size, " ")
        header = "| measure"
        rule = "|---"
        for (i = 1; i <= ncases; i++) {
            split(list[i], part, ":")
            header = header " | " part[1] " " size[part[2] + 1]
            rule = rule "|---:"
        }
        print header " | goal for zentrik 1920x1080, against sameworkfloor |"
        print rule "|---|"
        row("start-up to window drawn, ms", "", 4, "%.1f", "")
        row("start-up to window mapped, ms", "", 3, "%.1f", "")
        row("RSS after 10 s, MiB", "", 5, "%.1f", "<= floor + 2 MiB, <= 1.0x")
        row("PSS after 10 s, MiB", "", 6, "%.1f", "")
        row("client CPU per 60 s, ms", "", 7, "%.1f", "<= 0.9x")
        row("X server CPU per 60 s, ms", "", 8, "%.1f", "<= 1.0x")
        row("voluntary context switches per s", "", 9, "%.2f", "")
        row("instructions per s", "per_second", 0, "%.0f", "<= 0.8x")
        row("idle tick, whole loop turn", "idle_turn_median", 0, "%.0f", "< 5000")
        row("idle tick, handler alone", "idle_handler_median", 0, "%.0f", "")
        row("second-change tick, handler", "second_handler_median", 0, "%.0f", "")
        row("second-change turn incl. repaint (median)", "second_turn_median", 0, "%.0f", "")
        row("second-change turn incl. repaint (mean)", "second_turn_mean", 0, "%.0f", "")
        row("hour-change tick, handler", "hour_handler_median", 0, "%.0f", "")
        row("hour-change turn incl. repaint (median)", "hour_turn_median", 0, "%.0f", "")
        row("day-change tick, handler", "day_handler_median", 0, "%.0f", "")
        row("day-change turn incl. repaint (median)", "day_turn_median", 0, "%.0f", "")
        row("FormShow", "form_show", 0, "%.0f", "")
    }' "$WORK/samples" "$WORK/counts")

START_TABLE=$(awk -v cases="${START_CASES[*]}" -v screens="${SCREENS[*]}" '
    { count[$1, $2] = $3 }
    END {
        split(screens, size, " ")
        print "| instructions from exec to the first drawn frame, all threads | " \
            size[1] " | " size[2] " |"
        print "|---|---:|---:|"
        split("zentrik floor loopfloor", names, " ")
        for (i = 1; i <= 3; i++) {
            line = "| " names[i]
            for (screen = 0; screen <= 1; screen++) {
                value = count[names[i] ":" screen, "start_up"]
                floor = count["loopfloor:" screen, "start_up"]
                if (value == "" || value < 0) { line = line " | n/a"; continue }
                line = line sprintf(" | %.0f", value)
                if (names[i] != "loopfloor" && floor > 0)
                    line = line sprintf(" (%.2fx)", value / floor)
            }
            print line " |"
        }
    }' "$WORK/counts")

VERDICT=$(awk '
    FILENAME ~ /samples$/ { n[$1]++; d[$1, n[$1]] = $4; r[$1, n[$1]] = $5
                            c[$1, n[$1]] = $7; x[$1, n[$1]] = $8; next }
    { count[$1, $2] = $3 }
    function med(a, key,    i, j, k, t, list) {
        k = n[key]
        for (i = 1; i <= k; i++) list[i] = a[key, i]
        for (i = 2; i <= k; i++)
            for (j = i; j > 1 && list[j - 1] > list[j]; j--) {
                t = list[j]; list[j] = list[j - 1]; list[j - 1] = t
            }
        return list[int((k + 1) / 2)] / 2 + list[int(k / 2) + 1] / 2
    }
    function verdict(what, ok) { printf "- %s: %s\n", what, ok ? "met" : "MISSED" }
    function against_same_work_floor(screen, size,    z, l, ratio) {
        z = "zentrik:" screen; l = "sameworkfloor:" screen
        ratio = count[z, "per_second"] / count[l, "per_second"]
        verdict(sprintf("%s: instructions per second %.2fx the same-work floor (goal <= 0.8x)",
            size, ratio), ratio <= 0.8)
        ratio = med(c, z) / med(c, l)
        verdict(sprintf("%s: client CPU %.2fx the same-work floor (goal <= 0.9x)", size, ratio),
            ratio <= 0.9)
        ratio = med(x, z) / med(x, l)
        verdict(sprintf("%s: X server CPU %.2fx the same-work floor (goal <= 1.0x)", size,
            ratio), ratio <= 1.0)
        verdict(sprintf("%s: RSS %+.1f MiB against the same-work floor (goal <= 0)", size,
            med(r, z) - med(r, l)), med(r, z) <= med(r, l))
    }
    END {
        against_same_work_floor(0, "1920x1080")
        z = "zentrik:0"; f = "floor:0"
        verdict(sprintf("1920x1080: RSS %+.1f MiB against the floor (goal <= +2 MiB)",
            med(r, z) - med(r, f)), med(r, z) - med(r, f) <= 2)
        verdict(sprintf("1920x1080: instructions per second %.2fx the floor (goal <= 1.0x)",
            count[z, "per_second"] / count[f, "per_second"]),
            count[z, "per_second"] <= count[f, "per_second"])
        verdict(sprintf("1920x1080: start-up to the drawn window %.2fx the floor (goal <= 1.0x)",
            med(d, z) / med(d, f)), med(d, z) <= med(d, f))
        verdict(sprintf("idle tick %d instructions with the main loop (goal < 5000)",
            count[z, "idle_turn_median"]), count[z, "idle_turn_median"] < 5000)
        against_same_work_floor(1, "800x480 (the same goals)")
    }' "$WORK/samples" "$WORK/counts")

echo "$TABLE"
echo
echo "$START_TABLE"
echo
echo "$VERDICT"
{
    echo "# Benchmark results"
    echo
    echo "Taken by \`bench/run.sh\` on $DATE (ROUNDS=$ROUNDS, DURATION=$DURATION," \
        "CALLGRIND_SECONDS=$CALLGRIND_SECONDS)."
    echo
    echo "Machine: $MACHINE."
    echo
    echo "Timed rows are medians of $ROUNDS interleaved rounds; instruction rows are" \
        "callgrind counts (see the comments of bench/run.sh for how each is taken)." \
        "Ratios in brackets are to sameworkfloor (bench/gtk2-loop-floor.c --same-work) on the" \
        "same screen: the same design built from stock GTK 2 labels, its type fitted by the" \
        "clock's growing loop, its hours and minutes set only when they change, and both time" \
        "labels redrawn on every new second, as the clock redraws them. loopfloor is the same" \
        "program without the redraw of unchanged hours and minutes; floor is" \
        "bench/gtk2-floor.c, which fits its type with one measurement. The start-up table's" \
        "ratios are to loopfloor, which starts exactly as sameworkfloor does."
    echo
    echo "$TABLE"
    echo
    echo "$START_TABLE"
    echo
    echo "$VERDICT"
} >"$RESULTS"
echo
echo "Written to $RESULTS"
