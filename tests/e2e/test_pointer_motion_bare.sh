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
# Motion for 6 s, well inside the timer's 8 s even on a busy machine.
spot=bare
while (($(milliseconds_since "$start") < 6000)); do
    move_to "$spot"
    pointer_shown || fail "hidden while moving, $(milliseconds_since "$start") ms after the first motion"
    if [ "$spot" = bare ]; then spot=bare_low; else spot=bare; fi
    sleep 0.5
done
wait_for "$E2E_PATIENCE" pointer_hidden || fail "the pointer is never hidden"
hidden_after=$(milliseconds_since "$start")
# Had the later motion restarted the timer, the pointer would stay until
# 8 s after the last motion, 14 s or more after the first.
((hidden_after >= 7900 && hidden_after < 12500)) ||
    fail "hidden $hidden_after ms after the first motion"
pass "hidden 8 s after the first motion ($hidden_after ms)"

start=$(milliseconds_now)
move_to bare
wait_for "$E2E_PATIENCE" pointer_shown || fail "the pointer stays hidden after new motion"
wait_for "$E2E_PATIENCE" pointer_hidden || fail "the pointer is not hidden again"
hidden_after=$(milliseconds_since "$start")
((hidden_after >= 7900)) || fail "hidden again only $hidden_after ms after the motion"
pass "shown again, and hidden again 8 s later ($hidden_after ms)"
