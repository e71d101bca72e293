# At 3840x2160 the four texts are fitted to the screen and their ink lies where
# the fitting and placement rules, measured independently with Pango, put it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"
source "$(dirname "$0")/text_placement.sh"

check_text_placement 3840x2160 local "2026-12-14 10:20:30"
