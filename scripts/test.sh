#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the dependencies, builds and runs every test. Widget tests run on the offscreen platform; tests
# that show an OpenGL widget (label gl) run under Xvfb with the xcb platform.
#   scripts/test.sh [--sanitize] [--no-install] [--locale LOCALE]
# --locale runs the suite under that process locale (LC_ALL), such as de_DE.UTF-8 with its decimal comma.
# --no-install skips the package check of scripts/install-deps.sh. TRELVO_JOBS sets the number of compile and
# test jobs (default: one per processor).
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
PRESET=default
BUILD_DIR="$ROOT/build"
INSTALL=1
LOCALE=""
while [ $# -gt 0 ]; do
    arg=$1
    case "$arg" in
    --sanitize)
        PRESET=sanitizer
        BUILD_DIR="$ROOT/build-asan"
        ;;
    --no-install) INSTALL=0 ;;
    --locale)
        LOCALE=${2:?--locale needs a locale name}
        shift
        ;;
    *) unknown_argument "$arg" ;;
    esac
    shift
done

install_and_build "$INSTALL" "$PRESET"

if [ -n "$LOCALE" ]; then
    # install-deps.sh generates the comma locales; without the locale the C library would quietly fall
    # back to "C" and the run would prove nothing.
    if ! locale -a 2>/dev/null | grep -qix "$(echo "$LOCALE" | sed 's/UTF-8/utf-\\?8/I')"; then
        echo "locale $LOCALE is not generated on this machine (scripts/install-deps.sh generates it)" >&2
        exit 1
    fi
    export LC_ALL="$LOCALE" LANG="$LOCALE"
    echo "== tests under LC_ALL=$LC_ALL"
fi

export XDG_RUNTIME_DIR="$BUILD_DIR/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Qt loads no style or platform theme from the desktop the tests happen to run under.
unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" -LE gl
if ctest --test-dir "$BUILD_DIR" -N -L gl | grep -q 'Total Tests: [1-9]'; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$BUILD_DIR" --output-on-failure -L gl
fi
