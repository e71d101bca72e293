# Motion over the bare window shows the pointer and starts the 8-second
# hide timer, which later motion neither restarts nor prolongs: the
# pointer is hidden 8 s after the first motion although the pointer kept
# moving. The next motion shows it again for another 8 s.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

start_clock_pointer_hidden

start=$(milliseconds_now)
move_to bare_low
wait_for "$E2E_PATIENCE" pointer_shown || fail "the pointer stays hidden after motion"
pass "shown by motion over the bare window"
# Motion for 6 s, well inside the timer's 8 s even on a busy machine. A
# look that ends 8 s after the first motion may find the pointer hidden:
# a busy machine can hold up a look that long.
spot=bare
while (($(milliseconds_since "$start") < 6000)); do
    last_motion=$(milliseconds_since "$start")
    move_to "$spot"
    if ! pointer_shown && (($(milliseconds_since "$start") < 7900)); then
        fail "hidden while moving, $(milliseconds_since "$start") ms after the first motion"
    fi
    if [ "$spot" = bare ]; then spot=bare_low; else spot=bare; fi
    sleep 0.5
done
wait_for "$E2E_PATIENCE" pointer_hidden || fail "the pointer is never hidden"
hidden_after=$(milliseconds_since "$start")
# Had the later motion restarted the timer, the pointer would stay until
# 8 s after the last motion, 14 s or more after the first.
((hidden_after >= 7900)) || fail "hidden $hidden_after ms after the first motion"
((hidden_after < last_motion + 7900)) ||
    fail "hidden $hidden_after ms after the first motion, not before 8 s after the last at $last_motion ms"
pass "hidden 8 s after the first motion ($hidden_after ms)"

start=$(milliseconds_now)
move_to bare
wait_for "$E2E_PATIENCE" pointer_shown || fail "the pointer stays hidden after new motion"
wait_for "$E2E_PATIENCE" pointer_hidden || fail "the pointer is not hidden again"
hidden_after=$(milliseconds_since "$start")
((hidden_after >= 7900)) || fail "hidden again only $hidden_after ms after the motion"
pass "shown again, and hidden again 8 s later ($hidden_after ms)"
