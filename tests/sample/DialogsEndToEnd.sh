#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display and opens,
# from the "Control Test" menu with the keyboard, the tree view dialog, the performance
# test dialog and the properties window, taking a screenshot of each and closing it; then
# clicks the main window under an open properties window, which stays above it.
#
# Usage: DialogsEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/dialogs-*.png

# "&Report Control" > "&Control Test" (its eighth item), then the keys to one of its items.
control_test() { report_menu Down Down Down Down Down Down Down Right "$@"; }

# Fails unless the screenshot differs from the start in more than `least` pixels.
expect_change() {
    local changed
    changed=$(compare -metric AE "$out/dialogs-start.png" "$out/dialogs-$1.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt "$2" ] || fail "$1: only $changed pixels differ from the start"
}

# Opens a window by its menu keys, waits for its caption, takes a picture, closes it.
visit() {
    local name=$1 caption=$2
    shift 2
    control_test "$@"
    wait_for 20 has_window "^$caption\$" || fail "the $caption window did not appear"
    sleep 0.5
    screenshot "$out/dialogs-$name.png"
    expect_change "$name" 5000
    # The new window has the keyboard: Alt+F4 closes it.
    xdotool key alt+F4
    wait_for 10 lacks_window "^$caption\$" || fail "the $caption window did not close"
    sleep 0.3
}

"$wine_run" explorer /desktop=TabulonDialogs,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not appear"
sleep 1
screenshot "$out/dialogs-start.png"

visit tree "Tree View"
visit performance "Perfomance Test" Down Down
visit properties "Properties" Down Down Down

# "x y width height" of a window of the program, found by its name.
window_box() {
    xwininfo -id "$(xdotool search --name "$1" | head -1)" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
             END {print x, y, w, h}'
}
# The colour of a screenshot's pixel, as RRGGBB.
pixel() { pixels "$1" "1x1+$2+$3" | awk '{print $3}'; }

# A click on the main window leaves the properties window above it, and both captions
# show active whichever of the two has the keyboard.
read -r main_x main_y main_w main_h <<<"$(window_box " - $title\$")"
main_caption=$(pixel "$out/dialogs-start.png" $((main_x + main_w * 2 / 3)) $((main_y + 8)))
control_test Down Down Down
wait_for 20 has_window "^Properties\$" || fail "the Properties window did not appear"
sleep 0.5
screenshot "$out/dialogs-properties-open.png"
read -r props_x props_y props_w props_h <<<"$(window_box "^Properties\$")"
props_caption=$(pixel "$out/dialogs-properties-open.png" $((props_x + props_w * 2 / 3)) $((props_y + 6)))
[ "$(pixel "$out/dialogs-properties-open.png" $((main_x + main_w * 2 / 3)) $((main_y + 8)))" = "$main_caption" ] ||
    fail "the main window's caption turned inactive while the properties window is active"
# The status bar, which no window covers.
xdotool mousemove $((main_x + 20)) $((main_y + main_h - 10)) click 1
sleep 0.7
screenshot "$out/dialogs-properties-main-clicked.png"
# Its caption and toolbar (the grid below them greys its selection as it loses the focus).
band=40
area="${props_w}x$band+$props_x+$props_y"
convert "$out/dialogs-properties-open.png" -crop "$area" +repage "$out/dialogs-properties-open-window.png"
convert "$out/dialogs-properties-main-clicked.png" -crop "$area" +repage "$out/dialogs-properties-main-clicked-window.png"
changed=$(compare -metric AE "$out/dialogs-properties-open-window.png" "$out/dialogs-properties-main-clicked-window.png" \
                  null: 2>&1 || true)
[ "${changed%% *}" -lt $((props_w * band / 20)) ] ||
    fail "the properties window went behind the main window: $changed of its pixels changed"
[ "$(pixel "$out/dialogs-properties-main-clicked.png" $((props_x + props_w * 2 / 3)) $((props_y + 6)))" = "$props_caption" ] ||
    fail "the properties window's caption turned inactive while the main window is active"
# A click on its caption gives it the keyboard, and Alt+F4 closes it.
xdotool mousemove $((props_x + props_w / 3)) $((props_y + 6)) click 1
sleep 0.3
xdotool key alt+F4
wait_for 10 lacks_window "^Properties\$" || fail "the Properties window did not close"

xdotool key alt+f
wait_for 10 menu_open || fail "the File menu did not open"
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: dialogs-start.png, dialogs-tree.png, dialogs-performance.png, dialogs-properties.png," \
     "dialogs-properties-open.png, dialogs-properties-main-clicked.png"
