# What the end-to-end scripts share: their arguments, the display check, failing with a
# message (and stopping the program), and waiting for windows. Sourced, not run.
#
# Arguments of the scripts: TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
exe=$1
wine_run=$2
prefix=$3
out=$4
title="Halvard Report Control Sample"

if [ -z "${DISPLAY:-}" ]; then
    echo "An X display is needed (./scripts/run-tests.sh starts one)." >&2
    exit 1
fi
mkdir -p "$out"
# The pointer starts over the main window's status bar, wherever an earlier script left it:
# resting on the report it would show a tip in this script's first screenshots. It stays
# over the program's window (768x576 at the top left of the 1024x768 Wine desktop that
# every script opens), since keys go to the window under the pointer on this display.
xdotool mousemove 200 568

# Every script starts from the report's initial layout, whatever an earlier one stored.
profile='HKCU\Software\Halvard Software Sample Applications\Halvard Report Control Sample\ReportControl'
"$wine_run" reg delete "$profile" /f >/dev/null 2>&1 || true

# The program's process once started; a failure stops it and the prefix's server.
app=""
finish() {
    local status=$?
    if [ $status -ne 0 ] && [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    fi
    exit $status
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Polls `condition` (a command) up to `seconds`.
wait_for() {
    local seconds=$1
    shift
    local tries
    for tries in $(seq 1 $((seconds * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

has_window() { xdotool search --name "$1" >/dev/null 2>&1; }
lacks_window() { ! has_window "$1"; }

# The program's viewable windows, bottom first, as "id x y width height".
program_windows() {
    local id info
    xwininfo -root -tree | awk '/"tabulon.exe"/ {print $1}' | tac | while read -r id; do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q "IsViewable" <<<"$info" || continue
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
             END {if (w > 1 && h > 1) print "'"$id"'", x, y, w, h}' <<<"$info"
    done
}

# Popup menus and dialogs do not show in a capture of the root window here, so each of
# the program's windows is captured on its own and laid over the root capture.
screenshot() {
    local file=$1 id x y w h
    xwd -root -silent | convert xwd:- "$file"
    program_windows | while read -r id x y w h; do
        xwd -id "$id" -silent | convert "$file" xwd:- -geometry "+$x+$y" -composite "$file"
    done
}

# Popup menus are the program's windows without a name.
popup_count() { program_windows | awk '{print $1}' | while read -r id; do
    xwininfo -id "$id" | grep -q '(has no name)' && echo "$id"; done | wc -l; }
menu_open() { [ "$(popup_count)" -gt 0 ]; }
menu_closed() { [ "$(popup_count)" -eq 0 ]; }

# Opens "&Report Control" with Alt+R, presses the keys that lead to a command, then Enter.
report_menu() {
    xdotool key alt+r
    wait_for 10 menu_open || fail "the Report Control menu did not open"
    xdotool key "$@" Return
    wait_for 10 menu_closed || fail "the menu did not close after $*"
}

# The pixels of an area of a screenshot as "x y RRGGBB red green blue" lines.
pixels() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk 'NR > 1 { split($1, at, "[,:]"); split($2, rgb, "[(),]"); hex = $3; sub("#", "", hex)
                      print at[1], at[2], substr(hex, 1, 6), rgb[2], rgb[3], rgb[4] }'
}
