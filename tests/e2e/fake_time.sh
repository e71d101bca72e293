# Helpers of the end-to-end tests of the time the clock shows: a fake
# system clock that the test sets and steps, and zones of the test's own.
# Sourced after lib.sh.
#
# The fake clock is Debian's libfaketime, preloaded into the clock alone.
# It reads the time from a file on every call (FAKETIME_NO_CACHE), so the
# test steps it by rewriting the file: "YYYY-MM-DD hh:mm:ss" stands still
# there, which lets two runs show the very same second; "@YYYY-MM-DD
# hh:mm:ss" runs on at real speed from that instant. The monotonic clock
# stays real (FAKETIME_DONT_FAKE_MONOTONIC), so GLib's timers, and with them
# the clock's 100 ms tick, keep running. libfaketime reads those times in
# the zone of TZ, which the clock itself never consults: TZ=UTC0 makes every
# instant in the tests universal time.

FAKE_TIME_FILE="$E2E_WORK/fake-time"

faketime_library() {
    local library
    for library in /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1; do
        if [ -e "$library" ]; then
            echo "$library"
            return
        fi
    done
    fail "libfaketime is not installed"
}

# set_fake_time <libfaketime time>: what the clock's system clock reads from
# now on. The file is replaced whole, so the clock never reads half of it.
set_fake_time() {
    echo "$1" >"$FAKE_TIME_FILE.new"
    mv "$FAKE_TIME_FILE.new" "$FAKE_TIME_FILE"
}

# make_zones <directory>: compiles, in the zone file format that zic writes
# by default or in the one named by ZONE_FORMAT (fat or slim), two zones:
# Test/Summer, one hour ahead of universal time in winter and two in summer,
# changing at 01:00 universal time on the last Sundays of March and
# October; and Test/Zero, universal time all year.
make_zones() {
    cat >"$E2E_WORK/zones.zi" <<'EOF'
# Rule NAME FROM TO  -  IN  ON      AT    SAVE LETTER
Rule   Test 1981 max -  Mar lastSun 1:00u 1:00 S
Rule   Test 1996 max -  Oct lastSun 1:00u 0    -
Zone   Test/Summer 1:00 Test CE%sT
Zone   Test/Zero   0:00 -    UTC
EOF
    /usr/sbin/zic ${ZONE_FORMAT:+-b "$ZONE_FORMAT"} -d "$1" "$E2E_WORK/zones.zi" ||
        fail "zic could not compile the test's zones"
}

# The zone file that the clock reads at start, by its own rule, when its
# TZDIR is the given directory: the name in /etc/timezone (its first line,
# nothing trimmed) under TZDIR, else /etc/localtime, else
# /usr/lib/zoneinfo/localtime, else "localtime" under TZDIR. TZ plays no part.
zone_file_of_clock() {
    local name
    if [ -f /etc/timezone ] && [ -r /etc/timezone ]; then
        name=$(head -c 255 /etc/timezone | head -n 1 | tr -d '\n'; echo x)
        name=${name%x}
    elif [ -e /etc/localtime ]; then
        name=/etc/localtime
    elif [ -e /usr/lib/zoneinfo/localtime ]; then
        name=/usr/lib/zoneinfo/localtime
    else
        name=
    fi
    [ -n "$name" ] || name=localtime
    case $name in
    /*) echo "$name" ;;
    *) echo "$1/$name" ;;
    esac
}

# clock_zone <zone file>: CLOCK_ZONE becomes the words that start a program
# with that file as the clock's local zone, leaving the machine's own zone
# files as they are.
#
# The clock finds its zone through files under /etc, so a test cannot just
# set TZ. Where the machine's files lead the clock into its zone directory
# (/etc/timezone holds a relative name, as on Debian, or there is no zone
# file at all), a private TZDIR holding the test's zone under that very name
# is enough, and needs no privileges. Where they lead to a file outside it
# (/etc/localtime, or an absolute name in /etc/timezone), the clock runs in
# a mount namespace of its own in which the test's zone is bound over that
# file; the machine and every other process keep seeing the real one. That
# needs root and a system that allows namespaces; without them the test
# cannot choose the clock's zone and fails, saying so.
clock_zone() {
    local zone=$1 directory read
    directory="$E2E_WORK/zoneinfo-$(basename "$zone")"
    read=$(zone_file_of_clock "$directory")
    case /$read/ in
    */../*) ;;
    "/$directory"/*)
        mkdir -p "$(dirname "$read")"
        cp "$zone" "$read"
        CLOCK_ZONE=(env "TZDIR=$directory")
        return
        ;;
    esac
    local bind='mount --bind "$1" "$2" && shift 2 && exec "$@"'
    unshare --mount --propagation private sh -c "$bind" sh "$zone" "$read" true 2>>"$E2E_WORK/zone.log" ||
        fail "the clock reads its zone from $read, and no private mount namespace can be made to put a test zone there"
    CLOCK_ZONE=(unshare --mount --propagation private sh -c "$bind" sh "$zone" "$read")
}

# start_clock_in <zone file> <libfaketime time>: starts the clock with that
# local zone and its system clock at that time.
start_clock_in() {
    clock_zone "$1"
    set_fake_time "$2"
    start_clock_through "${CLOCK_ZONE[@]}" env -u FAKETIME TZ=UTC0 \
        LD_PRELOAD="$(faketime_library)" FAKETIME_TIMESTAMP_FILE="$FAKE_TIME_FILE" \
        FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1
}
