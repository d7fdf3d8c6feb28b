#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Extracts the library's translatable texts with lupdate into the template translations/trelvo_widgets.ts and
# merges them into every translation beside it (translations/trelvo_widgets_<lang>.ts), dropping texts the
# code no longer has. The template is made afresh each time, without source locations, so that it changes
# only when a text does.
#   scripts/update-translations.sh [--check]
# --check changes nothing and fails when the committed template differs from what the sources give.
# LUPDATE names the lupdate to run (default: Qt 6's).
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
if [ -z "${LUPDATE:-}" ]; then
    for candidate in /usr/lib/qt6/bin/lupdate lupdate6 lupdate; do
        if command -v "$candidate" >/dev/null; then
            LUPDATE=$candidate
            break
        fi
    done
fi
if [ -z "${LUPDATE:-}" ]; then
    echo "lupdate not found (Debian: qt6-l10n-tools); set LUPDATE" >&2
    exit 1
fi
CHECK=$(optional_flag --check "$@")

# The folders of the library that use Qt; calc/ and units/ have no Qt and so no tr().
SOURCES=("$ROOT/widgets" "$ROOT/menus" "$ROOT/lists" "$ROOT/view3d" "$ROOT/plugin")
OPTIONS=(-silent -locations none -no-obsolete -source-language en)
TEMPLATE="$ROOT/translations/trelvo_widgets.ts"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$LUPDATE" "${OPTIONS[@]}" "${SOURCES[@]}" -ts "$WORK/trelvo_widgets.ts"

if [ "$CHECK" = 1 ]; then
    if ! diff -u "$TEMPLATE" "$WORK/trelvo_widgets.ts"; then
        echo "translations/trelvo_widgets.ts is out of date: run scripts/update-translations.sh" >&2
        exit 1
    fi
    exit 0
fi

cp "$WORK/trelvo_widgets.ts" "$TEMPLATE"
for ts in "$ROOT"/translations/trelvo_widgets_*.ts; do
    [ -e "$ts" ] || continue
    "$LUPDATE" "${OPTIONS[@]}" "${SOURCES[@]}" -ts "$ts"
done
