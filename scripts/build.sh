#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Configures and builds one of the configurations of CMakePresets.json (default, sanitizer, fuzz,
# benchmarks: build/, build-asan/, build-fuzz/, build-bench/), or the default one into another folder.
# Extra arguments go to cmake.
#   scripts/build.sh [PRESET | BUILD_DIR] [-DOPTION=VALUE ...]
# TRELVO_JOBS sets the number of compile jobs (default: one per processor).
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
TARGET=${1:-default}
shift || true
case "$TARGET" in
default | sanitizer | fuzz | benchmarks)
    cd "$ROOT"
    cmake --preset "$TARGET" "$@"
    cmake --build --preset "$TARGET" -j "$JOBS"
    ;;
-*)
    echo "the first argument is a preset or a build folder, not $TARGET (see --help)" >&2
    exit 2
    ;;
*)
    cmake -S "$ROOT" -B "$TARGET" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$TARGET" -j "$JOBS"
    ;;
esac
