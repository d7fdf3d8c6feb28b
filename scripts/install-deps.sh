#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs what the build, the tests and the Designer run need on Debian 12, and generates the comma
# locales the number tests run under. Only what is missing is installed: on a machine that has everything
# it changes nothing and needs no network.
#   scripts/install-deps.sh
set -euo pipefail
. "$(dirname "$0")/common.sh"
answer_help "$@"
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi

PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
    qt6-base-private-dev qt6-tools-private-dev
    libqt6opengl6-dev libqt6uitools6 designer-qt6
    libgl1-mesa-dev libgl1-mesa-dri xvfb xauth imagemagick xdotool fonts-dejavu-core
    dbus at-spi2-core
    libgtest-dev libgmock-dev libbenchmark-dev libfparser-dev libmuparser-dev
    clang-14 libclang-rt-14-dev clang-format-14
    locales
)

MISSING=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        MISSING+=("$package")
    fi
done
if [ ${#MISSING[@]} -gt 0 ]; then
    echo "== installing ${MISSING[*]}"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${MISSING[@]}"
fi

# Number text must not depend on the process locale; the tests prove it under these two.
for loc in fr_FR.UTF-8 de_DE.UTF-8; do
    if ! locale -a 2>/dev/null | grep -qi "^${loc%%.*}.utf-\?8$"; then
        if grep -q "^# *${loc} UTF-8" /etc/locale.gen 2>/dev/null; then
            $SUDO sed -i "s/^# *${loc} UTF-8/${loc} UTF-8/" /etc/locale.gen
        else
            echo "${loc} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
        fi
        NEED_LOCALE_GEN=1
    fi
done
if [ "${NEED_LOCALE_GEN:-0}" = 1 ]; then
    $SUDO locale-gen
fi
