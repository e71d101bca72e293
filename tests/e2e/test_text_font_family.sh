# With GTK's default font set to another family by an RC file, which asks
# for it bold and italic, the texts come out in that family, yet at the
# regular weight and upright, as the labels' fonts ask: they stand where the
# rules place them for that family's measures, and each text's ink is, pixel
# for pixel, what Pango draws in that family, and not what it draws in the
# default sans-serif face.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/fake_time.sh"
source "$(dirname "$0")/text_placement.sh"

FAMILY="DejaVu Serif"
[ "$(fc-match -f '%{family[0]}' "$FAMILY")" = "$FAMILY" ] || fail "$FAMILY is not installed"
printf 'gtk-font-name = "%s Bold Italic 10"\n' "$FAMILY" >"$E2E_WORK/gtkrc"
export GTK2_RC_FILES="$E2E_WORK/gtkrc"

check_text_placement 1280x720 local "2026-12-14 10:20:30"
expect_equal "$(sed -n 's/^family //p' <<<"$EXPECTED")" "$FAMILY" "GTK's default family"

while read -r name left top width height _ _ _ _ _ font_height; do
    [[ $name == Label* ]] || continue
    region="${width}x${height}+${left}+${top}" text=${CAPTIONS[$name]} size=${font_height#-}
    shows_text_at_right "$SCREEN" "$region" "$text" "#000000" "$size" "$size" "$FAMILY" ||
        fail "$name does not show '$text' in $FAMILY at ${size}px"
    shows_text_at_right "$SCREEN" "$region" "$text" "#000000" "$size" "$size" Sans &&
        fail "$name shows '$text' as the default sans-serif face draws it"
    pass "$name shows '$text' in $FAMILY, regular and upright, at ${size}px"
done <<<"$EXPECTED"
