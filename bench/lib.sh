# shellcheck shell=bash
# Helpers shared by the benchmark and the soak scripts: X servers and window
# managers of their own, process counters read from /proc, and a teardown
# that ends exactly what the script started.

BENCH_PIDS=()

bench_stop_all() {
    local index
    for ((index = ${#BENCH_PIDS[@]} - 1; index >= 0; index--)); do
        kill "${BENCH_PIDS[index]}" 2>/dev/null || true
    done
    for ((index = ${#BENCH_PIDS[@]} - 1; index >= 0; index--)); do
        wait "${BENCH_PIDS[index]}" 2>/dev/null || true
    done
    BENCH_PIDS=()
}

bench_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# bench_wait_for <seconds> <command...>: runs the command until it succeeds.
bench_wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# bench_start_x <directory> <width>x<height>...: one X server with one
# screen of each size, depth 24. Sets X_DISPLAY (":N") and X_PID.
#
# The server takes its display by the lock file that the X server makes for
# an explicit display number. One that picks its own number (-displayfd)
# makes no lock: a server started later the same way can take the same
# number, and the programs started next would then draw on that server,
# not on the one whose processor time is counted. Numbers are tried at
# random below those of the end-to-end tests and above those that such
# servers pick.
bench_start_x() {
    local directory=$1 arguments=() screen=0 spec display
    shift
    for spec in "$@"; do
        arguments+=(-screen "$screen" "${spec}x24")
        screen=$((screen + 1))
    done
    for _ in $(seq 20); do
        display=":$((200 + RANDOM % 800))"
        Xvfb "$display" -nolisten tcp -noreset "${arguments[@]}" >"$directory/xvfb.log" 2>&1 &
        X_PID=$!
        BENCH_PIDS+=("$X_PID")
        # A server gives up at once when another holds the display.
        bench_wait_for 30 bench_x_server_settled "$display" "$X_PID" ||
            bench_fail "Xvfb did not start"
        if bench_running "$X_PID"; then
            X_DISPLAY=$display
            return
        fi
        wait "$X_PID" 2>/dev/null || true
    done
    bench_fail "Xvfb did not start"
}

# A process that has ended but is not yet reaped no longer runs.
bench_running() {
    [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null
}

# bench_x_server_settled <display> <pid>: the server answers, or it has
# given up.
bench_x_server_settled() {
    xprop -display "$1" -root >/dev/null 2>&1 || ! bench_running "$2"
}

bench_window_manager_running() {
    DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# bench_start_openbox <directory> <display.screen>: openbox with its stock
# configuration, managing that screen.
bench_start_openbox() {
    local directory=$1 display=$2
    mkdir -p "$directory/config" "$directory/cache"
    DISPLAY=$display XDG_CONFIG_HOME="$directory/config" XDG_CACHE_HOME="$directory/cache" \
        openbox --sm-disable >>"$directory/openbox.log" 2>&1 &
    BENCH_PIDS+=($!)
    bench_wait_for 30 bench_window_manager_running "$display" || bench_fail "openbox did not start"
}

# Processor time of all the process's threads, in nanoseconds. schedstat
# counts nanoseconds where /proc/PID/stat counts ticks of 10 ms, too coarse
# for a program that needs a few milliseconds a second.
bench_cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# Voluntary context switches of all the process's threads: each is a wait
# for the next event.
bench_voluntary_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches:/ { sum += $2 } END { printf "%d\n", sum }'
}

# bench_memory_kib <pid>: "RSS PSS" in KiB.
bench_memory_kib() {
    awk '/^Rss:/ { rss = $2 } /^Pss:/ { pss = $2 } END { print rss, pss }' \
        /proc/"$1"/smaps_rollup
}

# bench_rss_kib <pid>: the resident set alone, in KiB.
bench_rss_kib() {
    awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status
}

bench_now() {
    echo "$EPOCHREALTIME"
}

# bench_machine: one line on what the figures were taken on.
bench_machine() {
    local cpu memory
    cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
    memory=$(awk '/^MemTotal:/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)
    echo "$(nproc) x $cpu, $memory, Linux $(uname -r), Debian $(cat /etc/debian_version)," \
        "GTK $(pkg-config --modversion gtk+-2.0), load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

# soak_prepare <name> <width>x<height> <tool...>: what both soaks need. Checks
# the tools, makes the work folder WORK (removed, with everything started,
# when the script ends), builds the soak program into BUILD and starts an X
# server of that size with openbox on it.
soak_prepare() {
    local name=$1 screen=$2 tool
    shift 2
    for tool in "$@"; do
        command -v "$tool" >/dev/null || bench_fail "$tool is needed (Debian package: ${tool,,})"
    done
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
    trap soak_finish EXIT
    cmake -S bench -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRIK_WERROR=ON \
        >"$WORK/cmake.log" ||
        { cat "$WORK/cmake.log"; bench_fail "configuring failed"; }
    cmake --build "$BUILD" --target zentrik_soak -j"$(nproc)" >>"$WORK/cmake.log" ||
        { tail -n 40 "$WORK/cmake.log"; bench_fail "building failed"; }
    bench_start_x "$WORK" "$screen"
    bench_start_openbox "$WORK" "$X_DISPLAY.0"
}

soak_finish() {
    local status=$?
    bench_stop_all
    rm -rf "$WORK"
    exit "$status"
}
