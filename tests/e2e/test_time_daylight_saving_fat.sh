# Through the changes to and from daylight-saving time the clock shows the
# hours of the new offset at once, in a zone file with every transition spelled out.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"
source "$(dirname "$0")/daylight_saving.sh"

check_daylight_saving fat
