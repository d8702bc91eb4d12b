#!/usr/bin/env bash
# Installs the packages that only the benchmarks need (bench/run.sh): the StarDict console
# reader and the converter that feeds it, the command-line timer, and the English prose text
# that the word coverage is measured on (Jane Austen's novels, public domain, read through R).
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends sdcv python3-pyglossary hyperfine \
    r-cran-janeaustenr >/dev/null
