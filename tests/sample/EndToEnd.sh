#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display and, from
# the keyboard as a person would, opens the File menu and the about box, saves the
# layout with Save As, opens it again and then a damaged file, taking screenshots on the
# way, and leaves through File > Exit.
#
# Usage: EndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/{main-window,file-menu,about-box,damaged-file}.png "$out"/*.tab
# The output folder as Wine sees it, on drive Z:.
folder="Z:$(sed 's|/|\\|g' <<<"$out")"

# Clicks the main window's caption, so that it has the keyboard again after a dialog.
activate_main() {
    local id
    id=$(xdotool search --name " - $title\$" | head -1)
    xdotool mousemove --window "$id" 150 8 click 1
    sleep 0.3
}

popup_count() { program_windows | awk '{print $1}' | while read -r id; do
    xwininfo -id "$id" | grep -q '(has no name)' && echo "$id"; done | wc -l; }
menu_open() { [ "$(popup_count)" -gt 0 ]; }
menu_closed() { [ "$(popup_count)" -eq 0 ]; }

"$wine_run" explorer /desktop=TabulonEndToEnd,1024x768 "$exe" &
app=$!

wait_for 60 has_window "$title" || fail "the main window did not appear"
# Let start-up finish painting before the keys arrive.
sleep 1
screenshot "$out/main-window.png"

xdotool key alt+f
wait_for 10 menu_open || fail "the File menu did not open"
sleep 0.5
screenshot "$out/file-menu.png"
xdotool key Escape Escape
wait_for 10 menu_closed || fail "the File menu did not close"

xdotool key alt+h
wait_for 10 menu_open || fail "the Help menu did not open"
xdotool key a
wait_for 10 has_window "About $title" || fail "the about box did not appear"
sleep 0.5
screenshot "$out/about-box.png"
xdotool key Return
wait_for 10 lacks_window "About $title" || fail "the about box did not close"

xdotool key ctrl+s
wait_for 10 has_window "^Save As$" || fail "Save As did not ask for a file name"
xdotool type --delay 10 "$folder\\layout.tab"
xdotool key Return
wait_for 10 has_window "^layout.tab - $title" || fail "the title does not name the saved file"
[ -s "$out/layout.tab" ] || fail "layout.tab was not written"

xdotool key ctrl+n
wait_for 10 has_window "^Untitled - $title" || fail "File > New did not start anew"
xdotool key ctrl+o
wait_for 10 has_window "^Open$" || fail "Open did not ask for a file"
xdotool type --delay 10 "$folder\\layout.tab"
xdotool key Return
wait_for 10 has_window "^layout.tab - $title" || fail "layout.tab did not open"

printf 'This is not a layout.\r\n' >"$out/damaged.tab"
xdotool key ctrl+o
wait_for 10 has_window "^Open$" || fail "Open did not ask for a file again"
xdotool type --delay 10 "$folder\\damaged.tab"
xdotool key Return
# The message box has the program's name as its caption.
wait_for 10 has_window "^$title\$" || fail "no message for the damaged file"
sleep 0.5
screenshot "$out/damaged-file.png"
xdotool key Return
wait_for 10 lacks_window "^$title\$" || fail "the message did not close"
has_window "^layout.tab - $title" || fail "the damaged file replaced the open document"

activate_main
xdotool key alt+f
wait_for 10 menu_open || fail "the File menu did not open again"
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""

# A shot that shows the program differs from the bare desktop in thousands of pixels.
for shot in main-window file-menu about-box damaged-file; do
    colours=$(convert "$out/$shot.png" -format %k info:)
    [ "$colours" -gt 8 ] || fail "$shot.png shows almost nothing ($colours colours)"
done
changed=$(compare -metric AE "$out/main-window.png" "$out/file-menu.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] || fail "the File menu is not in file-menu.png ($changed pixels differ)"
echo "Screenshots in $out: main-window.png, file-menu.png, about-box.png, damaged-file.png"
