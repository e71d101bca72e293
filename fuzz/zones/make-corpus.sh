#!/usr/bin/env bash
# Rebuilds the zone files of the fuzz corpus: each zone of fuzz-zones.zi in
# the full form (zic -b fat, a real 32-bit block) and the compact form
# (zic -b slim, an empty 32-bit block and the footer rule), one fat file
# with its version byte set to 0 so that it reads as a version 1 file, and
# a few files of the system's zone directory. Run it after changing
# fuzz-zones.zi and commit what it writes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
corpus="$here/../corpus/zone"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for form in fat slim; do
    /usr/sbin/zic -b "$form" -d "$work/$form" "$here/fuzz-zones.zi"
    for zone in North South West Fixed; do
        cp "$work/$form/Fuzz/$zone" "$corpus/fuzz-$zone-$form.tzif"
    done
done

cp "$corpus/fuzz-North-fat.tzif" "$corpus/fuzz-North-version1.tzif"
printf '\0' | dd of="$corpus/fuzz-North-version1.tzif" bs=1 seek=4 conv=notrunc status=none

system=/usr/share/zoneinfo
for zone in Etc/UTC right/UTC Europe/Berlin Asia/Kolkata America/Sao_Paulo \
    Australia/Lord_Howe Pacific/Chatham Africa/Casablanca; do
    if [ -f "$system/$zone" ]; then
        cp "$system/$zone" "$corpus/system-${zone//\//-}.tzif"
    fi
done
