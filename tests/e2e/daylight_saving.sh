# A clock that runs through a change to and from daylight-saving time shows
# the hours of the new offset at once: the fake system clock is stepped
# across the changes of spring and autumn 2026, and across the spring
# change of 2040, past the range of 32-bit time, where the zone file has no
# transitions left and its closing rule says what holds. Sourced after
# lib.sh and fake_time.sh by the daylight-saving tests, one for each format
# of zone file that zic writes: with every transition spelled out (fat) and
# with the later ones left to the closing rule (slim).
#
# After every step the screen must equal the one that the clock shows, in a
# zone of universal time, at that instant shifted by the zone's offset then:
# the same wall-clock time, so the same pixels. The offset comes from the C
# library reading the zone file with every transition spelled out.

# Universal times: the last second before each change, the change itself.
STEPS=(
    "2026-03-29 00:59:58" "2026-03-29 00:59:59" "2026-03-29 01:00:00"
    "2026-10-25 00:59:59" "2026-10-25 01:00:00"
    "2040-03-25 00:59:59" "2040-03-25 01:00:00"
)

# wall_clock <universal time>: the local time then in Test/Summer, written as
# if it were universal time.
wall_clock() {
    local instant offset
    instant=$(date -u -d "$1" +%s)
    offset=$(TZDIR="$E2E_WORK/fat" TZ=Test/Summer date -d "@$instant" +%z)
    date -u -d "@$((instant + ${offset:0:1}(${offset:1:2} * 3600 + ${offset:3:2} * 60)))" '+%F %T'
}

# run_steps <zone file> <prefix> <time...>: the clock in that zone, started
# at the first time and stepped to each of the others; the settled screen of
# step N goes to <prefix>-N.png.
run_steps() {
    local zone=$1 shots="$E2E_WORK/$2" step
    shift 2
    start_clock_in "$zone" "$1"
    wait_screen_settled "$shots-0.png"
    for ((step = 1; step < $#; step++)); do
        set_fake_time "${@:step+1:1}"
        wait_screen_settled "$shots-$step.png" "$shots-$((step - 1)).png"
    done
    stop_clock
}

# check_daylight_saving <fat|slim>: the steps in Test/Summer compiled in
# that format, against the same wall-clock times in universal time.
check_daylight_saving() {
    local format=$1 instant step wall_clock_steps=()
    start_x 800x480
    start_openbox
    ZONE_FORMAT=fat make_zones "$E2E_WORK/fat"
    [ "$format" = fat ] || ZONE_FORMAT=$format make_zones "$E2E_WORK/$format"
    for instant in "${STEPS[@]}"; do
        wall_clock_steps+=("$(wall_clock "$instant")")
    done
    expect_equal "${wall_clock_steps[2]}" "2026-03-29 03:00:00" "wall-clock time after the spring change"
    run_steps "$E2E_WORK/fat/Test/Zero" universal "${wall_clock_steps[@]}"

    run_steps "$E2E_WORK/$format/Test/Summer" "$format" "${STEPS[@]}"
    for ((step = 0; step < ${#STEPS[@]}; step++)); do
        same_image "$E2E_WORK/$format-$step.png" "$E2E_WORK/universal-$step.png" ||
            fail "$format zone file: at ${STEPS[step]} the screen is not that of ${wall_clock_steps[step]}"
    done
    pass "$format zone file: every step shows the wall-clock time of the offset then"
}
