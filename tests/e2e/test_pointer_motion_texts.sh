# Motion over a text shows the pointer without starting the hide timer:
# it is still visible 10 s later. The timer started over the bare window
# hides it over a text too.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clock.sh"

start_clock_pointer_hidden

start=$(milliseconds_now)
for spot in hhmm ss day date hhmm; do
    move_to "$spot"
    wait_for "$E2E_PATIENCE" pointer_shown || fail "the pointer is hidden over the $spot text"
    sleep 0.3
done
pass "shown by motion over the texts"
# Resting over a text from here on: a timer started by any of that motion
# would have run out by 10 s after the first of it.
while (($(milliseconds_since "$start") < 10500)); do sleep 0.5; done
pointer_shown || fail "hidden after resting over a text"
pass "still shown 10 s after motion over the texts"

start=$(milliseconds_now)
move_to bare
move_to day
wait_for "$E2E_PATIENCE" pointer_hidden || fail "the timer started over the bare window did not hide the pointer"
hidden_after=$(milliseconds_since "$start")
((hidden_after >= 7900)) || fail "hidden only $hidden_after ms after the motion"
pass "hidden over a text 8 s after motion over the bare window ($hidden_after ms)"
