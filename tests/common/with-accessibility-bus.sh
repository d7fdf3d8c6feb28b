#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Runs a test program with accessibility active as a screen reader makes it: Qt on Linux sends accessibility
# events only once it has reached the AT-SPI bus. Run under a session bus (dbus-run-session) and an X
# server (xvfb-run); starts the AT-SPI bus, waits until it answers, and asks Qt to connect without a screen
# reader.
#   with-accessibility-bus.sh <program> [arguments...]
set -eu
LAUNCHER=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$LAUNCHER" ]; then
    echo "$LAUNCHER not found (Debian: at-spi2-core)" >&2
    exit 1
fi
"$LAUNCHER" --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "the AT-SPI bus did not start" >&2
        exit 1
    fi
    sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
