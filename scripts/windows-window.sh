# The installed window under wine on the virtual screen, sourced by scripts/windows.sh (which
# has the simulated instrument on $work/ttyWindow, the Linux tool's download in $work/linux.txt,
# and the display): its start-up search finds the instrument on COM5, it downloads and saves
# through the native dialog, and the file is the Linux tool's byte for byte; then the language
# switch. Screenshots of each step in $build/screenshots/. The places clicked are those of the
# window's own layout (the main window is 540 by 376; a message box's button is at the
# right of its bottom).

shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"

visible_windows() {
    xdotool search --onlyvisible --name '.' 2>/dev/null || true
}

# wait_window SECONDS [EXCEPT...]: the first visible window other than the EXCEPTs.
wait_window() {
    wait_for any "$@"
}

# wait_box SECONDS [EXCEPT...]: the same, a message box: any window but the progress window,
# which is 400 by 100.
wait_box() {
    wait_for box "$@"
}

wait_for() {
    local kind="$1" seconds="$2" id other skip
    shift 2
    for _ in $(seq $((seconds * 5))); do
        for id in $(visible_windows); do
            skip=0
            for other in "$@"; do
                [ "$id" = "$other" ] && skip=1
            done
            [ "$skip" -eq 0 ] || continue
            if [ "$kind" = box ]; then
                geometry "$id" 2>/dev/null || continue
                [ "$WIDTH" -ne 400 ] || [ "$HEIGHT" -ne 100 ] || continue
            fi
            # Time to paint itself; a window gone meanwhile was a passing one.
            sleep 1
            geometry "$id" || continue
            echo "$id"
            return 0
        done
        sleep 0.2
    done
    return 1
}

geometry() {
    local shell
    shell="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
    eval "$shell"
}

# shot NAME MAIN [DIALOG]: the main window with the message box over it, as a user sees them
# (without a window manager the screen's own image has no box in it).
shot() {
    local name="$1" main="$2" dialog="${3:-}" mx my
    xwd -silent -id "$main" | xwdtopnm 2>/dev/null >"$work/main.pnm"
    if [ -n "$dialog" ]; then
        geometry "$main"
        mx=$X my=$Y
        geometry "$dialog"
        xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null >"$work/dialog.pnm"
        pnmpaste "$work/dialog.pnm" $((X - mx)) $((Y - my)) "$work/main.pnm" >"$work/both.pnm"
        mv "$work/both.pnm" "$work/main.pnm"
    fi
    pnmtopng "$work/main.pnm" >"$shots/$name.png" 2>/dev/null
}

# A moment between clicks: wine hands a click to a window that has laid itself out.
click() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.3
    xdotool click 1
    sleep 1.5
}

# answer DIALOG: its one button, "OK" at the right of its bottom row (its margins are 18 pixels
# at the side and 12 below, the button some 80 by 24).
answer() {
    geometry "$1"
    click "$1" $((WIDTH - 58)) $((HEIGHT - 24))
}

window_failed() {
    echo "Under wine, the window: $1 (screenshots in $shots)" >&2
    shot failure "$main" "${2:-}" || true
    exit 1
}

say "The installed window under wine: start-up search, download and save on COM5"
map_com5 "$work/ttyWindow"
local_data="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")"
# The Start-menu entry starts it in the user's local application data.
(cd "$local_data" && exec wine "$programs/NivalisP2012.exe" >"$work/window.log" 2>&1) &
disown # wineserver -k ends it, and the program it starts anew
main="$(wait_window 60)" || window_failed "no window"
found="$(wait_box 60 "$main")" || window_failed "no end to the start-up search"
shot en-1-search "$main" "$found"
answer "$found"
click "$main" 155 18  # Read instrument
click "$main" 348 308 # Download
done_box="$(wait_box 180 "$main")" || window_failed "no end to the download"
shot en-2-download "$main" "$done_box"
answer "$done_box"
click "$main" 457 308 # Save
save_as="$(wait_window 30 "$main")" || window_failed "no file dialog"
shot en-3-save-as "$save_as"
geometry "$save_as"
click "$save_as" $((WIDTH - 103)) $((HEIGHT - 15)) # the dialog's Save, its name proposed
saved_box="$(wait_box 30 "$main" "$save_as")" || window_failed "nothing said after saving"
shot en-4-saved "$main" "$saved_box"
answer "$saved_box"
saved="$(find "$local_data" -maxdepth 1 -name 'NivP*.txt' | head -n 1)"
[ -n "$saved" ] || window_failed "no result file in $local_data"
cmp "$work/linux.txt" "$saved" || window_failed "the saved file differs from the Linux tool's"
say "The window found the instrument, downloaded and saved $(basename "$saved"), the Linux tool's bytes"

# The language switch: the program starts anew in French.
click "$main" 45 18   # Home
click "$main" 448 308 # the French flag
french="$(wait_window 60 "$main")" || window_failed "no window after the language switch"
found="$(wait_box 60 "$main" "$french")" || window_failed "no start-up search in French"
# The English program ended, leaving the French one alone (counted in this prefix only: other
# runs may have theirs).
window_programs() {
    local pid count=0
    for pid in $(pgrep -f '^[A-Z]:.*NivalisP2012\.exe'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            count=$((count + 1))
    done
    echo "$count"
}
for _ in $(seq 50); do
    [ "$(window_programs)" -le 1 ] && break
    sleep 0.2
done
[ "$(window_programs)" -eq 1 ] || {
    pgrep -af 'NivalisP2012\.exe' >&2
    window_failed "$(window_programs) programs of the window after the language switch" "$found"
}
shot fr-1-search "$french" "$found"
answer "$found"
# The box's place painted anew, without a window manager's help.
sleep 2
shot fr-2-home "$french"
say "Screenshots of the window in English and French in $shots"

# The installed program keeps its settings with the archive, whatever folder it was started in.
settings_file="$local_data/NivalisP2012/NivalisP2012.ini"
grep -q '^Language=1036' "$settings_file" 2>/dev/null && [ ! -e "$local_data/NivalisP2012.ini" ] ||
    window_failed "the language was not written to $settings_file"
say "The language switch wrote the settings in %LOCALAPPDATA%\\NivalisP2012"
