#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, replays the seed corpora, then
# runs each target for a bounded time and prints its executions per second
# and its total executions. Exits non-zero when any input crashes, trips a
# sanitizer, hangs or breaks one of the targets' invariants; the input that
# did it is kept in the build directory's artifacts folder.
#
#   fuzz/run.sh            60 seconds per target (what CI runs)
#   fuzz/run.sh 600        a longer run
#
# FUZZ_BUILD_DIR picks the build directory (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"
# target:seed corpus folder
targets=(ini_text_fuzzer:ini ini_file_fuzzer:ini zone_file_fuzzer:zone zone_glibc_fuzzer:zone)

packages=(clang libclang-rt-14-dev cmake make)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTRIK_FUZZ=ON -DZENTRIK_GUI=OFF -DZENTRIK_TESTS=OFF -DZENTRIK_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]%%:*}"

# Where the targets put the files they hand to the code under test: in
# memory when the machine has /dev/shm, and gone when this script ends.
scratch="$(mktemp -d -p /dev/shm zentrik-fuzz.XXXXXX 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ZENTRIK_FUZZ_SCRATCH="$scratch"

passed=0
failed=0
for entry in "${targets[@]}"; do
    target="${entry%%:*}"
    seeds="fuzz/corpus/${entry##*:}"
    artifacts="$build/artifacts/$target"
    work="$build/corpus/$target"
    log="$build/logs/$target.log"
    mkdir -p "$artifacts" "$work" "$(dirname "$log")"
    flags=(-artifact_prefix="$artifacts/" -timeout=10 -print_final_stats=1)

    echo "== $target: replaying $seeds"
    status=0
    # The replay also cuts every seed at every length.
    ZENTRIK_FUZZ_EVERY_PREFIX=1 "$build/$target" "${flags[@]}" -runs=0 "$seeds" >"$log" 2>&1 ||
        status=$?
    if [ "$status" -eq 0 ]; then
        echo "== $target: fuzzing for $seconds s"
        "$build/$target" "${flags[@]}" -max_total_time="$seconds" "$work" "$seeds" \
            >>"$log" 2>&1 || status=$?
    fi

    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "$target: ${runs:-0} executions, ${speed:-0} per second"
    else
        failed=$((failed + 1))
        grep -E 'BROKEN INVARIANT|ERROR:|SUMMARY:|Test unit written' "$log" || tail -20 "$log"
        echo "$target: FAILED (status $status), log $log, inputs in $artifacts"
    fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
