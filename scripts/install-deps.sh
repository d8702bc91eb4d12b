#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package the program, its tests and its benchmarks need.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config ninja-build gettext \
    libwxgtk3.2-dev libgtk-3-dev libflxmlrpc-dev libx11-dev libxtst-dev libxfixes-dev libxi-dev \
    libsqlite3-dev libxxhash-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev \
    clang libclang-rt-14-dev \
    dict-freedict-eng-bul wordnet-base \
    xvfb xauth xdotool xclip tk zenity xterm openbox x11-apps x11-utils trayer imagemagick \
    python3 python3-xlib \
    fonts-dejavu-core \
    dpkg-dev appstream desktop-file-utils man-db lintian \
    libespeak-ng-dev espeak-ng-data libpulse-dev sox >/dev/null
# Wayland: the data-control client, and the headless compositor sessions its tests run in.
$SUDO apt-get install -y -qq --no-install-recommends \
    libwayland-dev libwayland-bin \
    sway xwayland weston mutter dbus wl-clipboard wtype wayland-utils python3-gi gir1.2-gtk-3.0 \
    iproute2 procps util-linux >/dev/null
# The desktop portal's shortcut tests (a stand-in portal on a private bus) and the virtual keyboard
# that presses the compositor's key bindings in the Wayland tests.
$SUDO apt-get install -y -qq --no-install-recommends \
    python3-dbus libxkbcommon-dev xkb-data >/dev/null
