#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build directory (default: build), installs it, checks that the
# installed programs work from another directory, and removes it again, leaving none of its files.
# Run as root on a Debian 12 machine with the packages of scripts/install-deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/orvik_*.deb | head -1)
echo "package: $deb"
dpkg-deb --field "$deb" Depends
# Debian's own checks of the package: any error or warning fails (overrides, each with its
# reason, travel in the package: data/debian/lintian-overrides).
lintian --fail-on error,warning --display-level ">=warning" --tag-display-limit 0 "$deb" \
    || { echo "package check: lintian found errors or warnings" >&2; exit 1; }

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L orvik)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "package check: $*" >&2; exit 1; }

command -v orvik-lookup | grep -qx /usr/bin/orvik-lookup || fail "orvik-lookup is not in /usr/bin"
orvik-lookup dictionary | grep -q "речник" || fail "the installed orvik-lookup found no translation"
for dictionary in en_bg wordnet; do
    for part in index txt info; do
        [ -s /usr/share/orvik/dictionaries/$dictionary.$part ] || fail "$dictionary.$part is not installed"
    done
done
orvik-lookup --dict /usr/share/orvik/dictionaries/wordnet.index diatribe | grep -q "verbal attack" ||
    fail "the installed WordNet dictionary found no definition"
for program in orvik orvik-lookup orvik-mkdict orvik-msg; do
    "$program" --version | head -1 | grep -q "^$program " || fail "$program --version"
    "$program" --help >/dev/null || fail "$program --help"
    man -w "$program" >/dev/null || fail "no man page for $program"
done
[ -f /usr/share/locale/en/LC_MESSAGES/orvik.mo ] || fail "the English catalogue is not installed"
[ -f /usr/share/orvik/skins/default/welcome.en.htm ] || fail "the English welcome page is not installed"
desktop-file-validate /usr/share/applications/org.orvik.Orvik.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.orvik.Orvik.metainfo.xml >/dev/null

# A short run of the installed program on a private display, started from this directory under a
# fresh home: the window appears with the translation and the program ends on request.
mkdir -p home/run && chmod 700 home/run
cat >session.sh <<'INNER'
set -euo pipefail
orvik dictionary &
pid=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^orvik$' >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --onlyvisible --name '^orvik$' >/dev/null || { kill $pid; echo "no main window" >&2; exit 1; }
orvik-msg exit
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then kill $pid; echo "orvik did not end" >&2; exit 1; fi
INNER
HOME=$work/home XDG_RUNTIME_DIR=$work/home/run xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    bash session.sh || fail "the installed orvik did not run"
[ -s "$work/home/.config/orvik/orvik.conf" ] || fail "no config under \$XDG_CONFIG_HOME/orvik"

apt-get purge -y -qq orvik >/dev/null
left=""
while IFS= read -r path; do
    [ -f "$path" ] || [ -L "$path" ] && left+="$path"$'\n'
done <<<"$files"
[ -z "$left" ] || fail "files left after removal: $left"
echo "package check: installed, ran and removed cleanly"
