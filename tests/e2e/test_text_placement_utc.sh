# In UTC mode the hours and minutes are set smaller and the row is centred
# with the sample " utc" text, while the weekday keeps the fitted type: on
# a small screen "Wednesday" is wider than the window and overhangs both
# edges, its left edge negative. Checked against Pango's measures as in
# local mode.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"
source "$(dirname "$0")/text_placement.sh"

check_text_placement 800x480 utc "2027-09-22 21:47:08"
