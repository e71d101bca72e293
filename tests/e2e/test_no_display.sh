# Without a display the program ends with status 1 before any window.
source "$(dirname "$0")/lib.sh"

clock=$(install_program "$ZENTRIK" zentrik)

status=0
env -u DISPLAY "$clock" >"$E2E_WORK/unset.log" 2>&1 || status=$?
expect_equal "$status" 1 "exit status with DISPLAY unset"

# A display number that no server here offers.
[ ! -e /tmp/.X11-unix/X65000 ] || fail "a server listens on display 65000"
status=0
DISPLAY=:65000 "$clock" >"$E2E_WORK/bad.log" 2>&1 || status=$?
expect_equal "$status" 1 "exit status with a display that does not exist"
[ ! -e "$E2E_WORK/zentrik.ini" ] || fail "a settings file was written"
