#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the main window in the light (default) and the dark skin on a private X server and saves
# four pictures of each into docs/screenshots: an entry, the not-found page with its similar
# words, the word box's suggestions and the settings dialog. Needs a build (default: build),
# Xvfb, xdotool and ImageMagick. Usage: scripts/skin-screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/screenshots
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inner script runs on the private display with a fresh home, so no saved position or
# setting of the user takes part.
cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
build=$1 out=$2 name=$3
"$build/orvik" dictionary &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^orvik$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then echo "the main window did not appear" >&2; exit 1; fi
sleep 2  # let the page and the pictures settle
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window with a margin of desktop, which shows its outline; the settings dialog stands over
# the window and may reach past it, so it gets a wider frame.
shot() {  # file [extra margin]
    local m=$((12 + ${2:-0}))
    import -window root -crop "$((WIDTH + 2 * m))x$((HEIGHT + 2 * m))+$((X - m))+$((Y - m))" \
        +repage -strip -colors 256 PNG8:"$out/$name-$1.png"
}
shot entry
# Keys reach the window under the pointer when no window manager gives the focus.
xdotool mousemove $((X + 100)) $((Y + 80)) click 1
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "dictionry"
xdotool key Return
sleep 1.5
shot not-found
xdotool key ctrl+a
xdotool type --delay 80 "ap"
sleep 1.5
shot suggestions
xdotool key Escape
sleep 0.5
xdotool key ctrl+comma
sleep 2
shot settings 110
INNER

# The light skin on a light desktop, the dark one as a dark desktop gets it without being asked.
run() {  # name GTK_THEME
    local home=$work/$1
    mkdir -p "$home/run" "$home/.config/orvik" "$home/.local/share" "$home/.cache"
    chmod 700 "$home/run"
    GTK_THEME=$2 HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run GDK_BACKEND=x11 \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        bash ${SCREENSHOT_TRACE:+-x} "$work/shoot.sh" "$build" "$out" "$1"
}
run light Adwaita
run dark Adwaita:dark
ls "$out"
