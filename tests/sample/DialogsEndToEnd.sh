#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display and opens,
# from the "Control Test" menu with the keyboard, the tree view dialog, the performance
# test dialog and the properties window, taking a screenshot of each and closing it.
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

xdotool key alt+f
wait_for 10 menu_open || fail "the File menu did not open"
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: dialogs-start.png, dialogs-tree.png, dialogs-performance.png, dialogs-properties.png"
