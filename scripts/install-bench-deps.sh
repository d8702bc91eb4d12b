#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the packages that only the benchmarks need: the StarDict console reader and the
# converter that feeds it, the command-line timer and the English prose text that the word
# coverage is measured on (Jane Austen's novels, public domain, read through R) (bench/run.sh);
# the peer pop-up dictionary, the X protocol and GTK bindings for Python, and the screen and
# clipboard tools (bench/activation/shortcut_latency.py, with openbox for its --wm run).
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends sdcv python3-pyglossary hyperfine \
    r-cran-janeaustenr fortunes-bg >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends \
    goldendict dict-freedict-eng-bul python3-xlib python3-gi gir1.2-gtk-3.0 \
    xvfb xauth xclip imagemagick openbox >/dev/null
# A second public-domain text for the coverage of bench/lookup: the King James Bible.
$SUDO apt-get install -y -qq --no-install-recommends bible-kjv >/dev/null
