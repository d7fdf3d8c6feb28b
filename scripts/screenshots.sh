#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Takes the pictures the README shows: Qt Designer with the gallery form (docs/images/designer.png) and the
# demo host with the menu of an operation open (docs/images/demo.png). Both run under Xvfb.
#   scripts/screenshots.sh [--no-install]
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
INSTALL_ARG=()
NO_INSTALL=$(optional_flag --no-install "$@")
if [ "$NO_INSTALL" = 1 ]; then INSTALL_ARG=(--no-install); fi
mkdir -p "$ROOT/docs/images"
"$ROOT/scripts/run-designer.sh" "${INSTALL_ARG[@]}" --screenshot "$ROOT/docs/images/designer.png"
"$ROOT/scripts/run-demo.sh" --no-install --screenshot "$ROOT/docs/images/demo.png" --menu
