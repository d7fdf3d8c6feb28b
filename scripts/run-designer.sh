#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the dependencies, builds, and opens Qt Designer with the built plugin and the gallery form.
# Without a display it runs Designer under Xvfb; --screenshot FILE saves the screen after a few seconds
# and closes Designer again.
#   scripts/run-designer.sh [--no-install] [--screenshot FILE]
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
INSTALL=1
SHOT=""
while [ $# -gt 0 ]; do
    case "$1" in
    --no-install) INSTALL=0 ;;
    --screenshot)
        SHOT=$(realpath -m "${2:?--screenshot needs a file name}")
        shift
        ;;
    *) unknown_argument "$1" ;;
    esac
    shift
done

install_and_build "$INSTALL" default

export QT_PLUGIN_PATH="$ROOT/build/plugins"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-"$ROOT/build/xdg-runtime"}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
DESIGNER=/usr/lib/qt6/bin/designer
FORM="$ROOT/examples/gallery.ui"

if [ -z "$SHOT" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$DESIGNER" "$FORM"
fi

if [ -z "$SHOT" ]; then
    echo "No display: running Designer under Xvfb (close with Ctrl+C)." >&2
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$DESIGNER" "$FORM"
fi

rm -f "$SHOT"
# Xvfb has no window manager: Designer's window is sized to the screen with xdotool before the picture.
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    "$0" "$1" & pid=$!
    sleep 6
    for window in $(xdotool search --onlyvisible --name "Qt Designer" 2>/dev/null); do
        xdotool windowmove "$window" 0 0 windowsize "$window" 1600 1000
    done
    sleep 2
    status=0
    import -window root "$2" || status=$?
    kill $pid
    exit $status' "$DESIGNER" "$FORM" "$SHOT" || {
    echo "could not take the screenshot $SHOT" >&2
    exit 1
}
if [ ! -s "$SHOT" ]; then
    echo "the screenshot $SHOT was not written" >&2
    exit 1
fi
echo "Saved $SHOT"
