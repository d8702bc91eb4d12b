#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmarks need.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config ninja-build gettext \
    libwxgtk3.2-dev libgtk-3-dev libflxmlrpc-dev libx11-dev libxtst-dev libxfixes-dev \
    libxxhash-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev \
    clang libclang-rt-14-dev \
    dict-freedict-eng-bul wordnet-base \
    xvfb xauth xdotool xclip tk zenity xterm openbox x11-apps x11-utils trayer imagemagick \
    python3 python3-xlib \
    fonts-dejavu-core \
    dpkg-dev appstream desktop-file-utils man-db lintian >/dev/null
