#!/usr/bin/env bash
# Installs what the build, the tests and the Designer run need on Debian 12, and generates the comma
# locales the number tests run under.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi

PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
    qt6-base-private-dev qt6-tools-private-dev
    libqt6opengl6-dev libqt6uitools6 designer-qt6
    libgl1-mesa-dev libgl1-mesa-dri xvfb xauth imagemagick xdotool fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev libfparser-dev libmuparser-dev
    clang-14 libclang-rt-14-dev
    locales
)

$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"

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
