#!/usr/bin/env bash
# scripts/readme-screenshot.sh [BUILD]  makes docs/images/campaign-view.png again: the window
# built in BUILD (build/ by default) on a virtual screen of 1280 by 1024, in English as a first
# start is, finds nivalis-sim by itself, downloads its campaign and opens the campaign view,
# whose window is grabbed. It clicks the controls where they lie in the window: after a change
# of the layout, look at the picture (and at BUILD/readme-screenshot/, each step's screen)
# before committing it. Needs xvfb-run, xdotool, xwd and netpbm (NIVALIS_WINDOWS_PACKAGES).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
if [ -z "${NIVALIS_SCREENSHOT_SCREEN:-}" ]; then
    export NIVALIS_SCREENSHOT_SCREEN=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
. "$root/scripts/simulator.sh"

steps="$build/readme-screenshot"
rm -rf "$steps"
mkdir -p "$steps/home"
# A home of its own: no settings file (English), an empty archive, nothing of the user's.
export HOME="$steps/home" XDG_CONFIG_HOME="$steps/home/config" XDG_DATA_HOME="$steps/home/data"
trap 'kill "${program:-}" 2>/dev/null || true; stop_simulators' EXIT
start_simulator "$build/nivalis-sim" "$steps/ttyNivalis" --baud 0
cd "$steps"
NIVALIS_EXTRA_PORTS="$steps/ttyNivalis" "$build/NivalisP2012" >"$steps/program.log" 2>&1 &
program=$!

grab() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$steps/$1.png"; }
# click WINDOW X Y: a click at X, Y inside WINDOW.
click() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

main=$(xdotool search --sync --onlyvisible --name '^Nivalis P 2012$' | head -n 1)
sleep 4                 # the search, and the message that says on which port it found it
xdotool key Return      # closes that message
click "$main" 180 17    # the menu's "Read Instrument"
sleep 3
grab read
click "$main" 383 309   # "Download"
sleep 6
xdotool key Return      # closes the download's message
grab downloaded
click "$main" 223 309   # "Chart"
view=$(xdotool search --sync --onlyvisible --name '^Measuring campaign' | head -n 1)
sleep 3
eval "$(xdotool getwindowgeometry --shell "$view")"
grab screen
pngtopnm "$steps/screen.png" | pnmcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" |
    pnmtopng -compression 9 >"$root/docs/images/campaign-view.png"
echo "docs/images/campaign-view.png: the campaign view, ${WIDTH}x${HEIGHT}" >&2
