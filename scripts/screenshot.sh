#!/usr/bin/env bash
# Shows the main window with an entry on a private X server and saves the window, cropped, as a
# PNG (default docs/screenshot.png). Needs a build (default: build) and Xvfb, xdotool and
# ImageMagick. Usage: scripts/screenshot.sh [build-dir] [word] [output]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
word=${2:-dictionary}
out=$(realpath -m "${3:-$root/docs/screenshot.png}")

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# The inner script runs on the private display; the program gets a fresh home, so no saved
# position or settings of the user take part.
cat >"$home/shoot.sh" <<'INNER'
set -euo pipefail
build=$1 word=$2 out=$3
"$build/orvik" "$word" &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^orvik$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then kill "$pid"; echo "the main window did not appear" >&2; exit 1; fi
sleep 2  # let the page and the pictures settle
eval "$(xdotool getwindowgeometry --shell "$window")"
# A margin of desktop around the window shows its outline.
import -window root -crop "$((WIDTH + 24))x$((HEIGHT + 24))+$((X - 12))+$((Y - 12))" +repage "$out"
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER

mkdir -p "$(dirname "$out")" "$home/run" "$home/.config" "$home/.local/share" "$home/.cache"
chmod 700 "$home/run"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run GDK_BACKEND=x11 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash ${SCREENSHOT_TRACE:+-x} "$home/shoot.sh" "$build" "$word" "$out"
echo "$out"
