#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the dependencies, builds, and starts the demo host: a small CAM window that uses all seven
# widgets with every host service attached. Without a display it runs under Xvfb; --screenshot FILE saves
# the window once it has settled and exits (--menu: with the menu of an operation open).
#   scripts/run-demo.sh [--no-install] [--screenshot FILE [--menu]]
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
INSTALL=1
SHOT=""
DEMO_ARGS=()
while [ $# -gt 0 ]; do
    case "$1" in
    --no-install) INSTALL=0 ;;
    --screenshot)
        SHOT=$(realpath -m "${2:?--screenshot needs a file name}")
        DEMO_ARGS+=(--screenshot "$SHOT")
        shift
        ;;
    --menu) DEMO_ARGS+=(--menu) ;;
    *) unknown_argument "$1" ;;
    esac
    shift
done

install_and_build "$INSTALL" default

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-"$ROOT/build/xdg-runtime"}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
DEMO="$ROOT/build/examples/host/trelvo_demo"

if [ ${#DEMO_ARGS[@]} = 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$DEMO"
fi
if [ ${#DEMO_ARGS[@]} = 0 ]; then
    echo "No display: running the demo under Xvfb (close with Ctrl+C)." >&2
fi
# The 3D view needs an OpenGL context: Xvfb with Mesa's software rasteriser gives one.
if [ ${#DEMO_ARGS[@]} = 0 ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$DEMO"
fi
rm -f "$SHOT"
if ! xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$DEMO" "${DEMO_ARGS[@]}" || [ ! -s "$SHOT" ]; then
    echo "the screenshot $SHOT was not written" >&2
    exit 1
fi
