#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the libFuzzer targets with clang and runs every fuzz_* target for a bounded time on a copy of
# its seed corpus (fuzz/corpus/<name>/); fails on any finding (crash, sanitizer report, timeout, leak).
#   scripts/fuzz.sh [seconds per target, default 60]
# FUZZ_BUILD_DIR chooses the build directory (default build-fuzz); TRELVO_JOBS the build's parallelism.
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
SECONDS_PER_TARGET=${1:-60}
BUILD_DIR=${FUZZ_BUILD_DIR:-"$ROOT/build-fuzz"}

case "$SECONDS_PER_TARGET" in
'' | *[!0-9]*)
    echo "usage: $0 [seconds per target]" >&2
    exit 2
    ;;
esac

if [ "$BUILD_DIR" = "$ROOT/build-fuzz" ]; then
    "$ROOT/scripts/build.sh" fuzz >/dev/null
else
    CC=clang-14 CXX=clang++-14 "$ROOT/scripts/build.sh" "$BUILD_DIR" \
        -DTRELVO_WITH_QT=OFF -DTRELVO_BUILD_TESTS=OFF -DTRELVO_FUZZ=ON >/dev/null
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FINDINGS="$BUILD_DIR/findings"
mkdir -p "$FINDINGS"

status=0
summary=()
targets=("$BUILD_DIR"/fuzz/fuzz_*)
if [ ! -x "${targets[0]}" ]; then
    echo "no fuzz targets were built in $BUILD_DIR/fuzz" >&2
    exit 1
fi
for exe in "${targets[@]}"; do
    [ -x "$exe" ] && [ -f "$exe" ] || continue
    name=$(basename "$exe")
    corpus_name=${name#fuzz_}
    corpus="$WORK/$corpus_name"
    mkdir -p "$corpus"
    if [ -d "$ROOT/fuzz/corpus/$corpus_name" ]; then
        cp -R "$ROOT/fuzz/corpus/$corpus_name/." "$corpus/"
    fi
    log="$BUILD_DIR/$name.log"
    echo "== $name: ${SECONDS_PER_TARGET}s on $(find "$corpus" -type f | wc -l) seeds"
    set +e
    "$exe" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$FINDINGS/$name-" "$corpus" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    if [ "$rc" -ne 0 ]; then
        echo "!! $name failed (exit $rc); log: $log, inputs: $FINDINGS/$name-*" >&2
        tail -n 40 "$log" >&2
        status=1
        summary+=("$name: FINDING after ${runs:-?} runs")
    else
        summary+=("$name: ${runs:-?} runs, no finding")
    fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit "$status"
