#!/usr/bin/env bash
# End to end: records through the clipboard between Tabulon.exe and an ordinary X client
# (xclip), both ways, and a record dragged with the real pointer between two report
# controls of one window.
#
# Usage: ClipboardEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER CLIPBOARD_TESTS_EXE
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
tests_exe=$5
command -v xclip >/dev/null || fail "xclip is needed (./scripts/run-tests.sh installs it)"

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_has() { clipboard | grep -q -- "$1"; }

# [1] The sample: a copied message is text for X; text from X pastes as a record.
printf 'nothing yet' | xclip -i -selection clipboard >/dev/null 2>&1
"$wine_run" explorer /desktop=TabulonClipboard,1024x768 "$exe" &
app=$!
# The main window's title gains the document's name once the document is open.
wait_for 60 has_window " - $title\$" || fail "the main window did not appear"
sleep 0.5

# At start a group row is selected; Down selects its first message, Ctrl+C copies it.
xdotool key Down ctrl+c
wait_for 10 clipboard_has $'\t' || fail "the copied message did not reach the X clipboard: '$(clipboard)'"
clipboard > "$out/clipboard-copied.txt"

# Text from X: one line with the sender in the fourth column (From) and a subject.
printf 'x\tx\tx\tPasted Sender\tPasted through X\n' | xclip -i -selection clipboard >/dev/null 2>&1
sleep 0.5
xdotool key ctrl+v
sleep 0.5
# The pasted record is selected: copying it again shows what was pasted.
xdotool key ctrl+c
wait_for 10 clipboard_has "Pasted Sender" ||
    fail "the text from X did not paste as a record: the clipboard holds '$(clipboard)'"
clipboard | grep -q $'Pasted Sender\tPasted through X' || fail "the pasted record's fields: '$(clipboard)'"
xwd -root -silent | convert xwd:- "$out/clipboard-pasted.png"

xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""

# [2] A record dragged with the pointer from one control to the other of a test window.
log="$out/pointer-drag.log"
"$wine_run" "$tests_exe" --gtest_also_run_disabled_tests --gtest_filter='PointerDragTest.*' >"$log" 2>&1 &
app=$!
drag_points() { grep -q '^DRAG ' "$log"; }
wait_for 60 drag_points || fail "the drag window did not show its rows"
read -r _ from_x from_y to_x to_y <<<"$(grep '^DRAG ' "$log" | tr -d '\r')"
xdotool mousemove "$from_x" "$from_y" mousedown 1
sleep 0.2
for step in 4 8 16; do
    xdotool mousemove "$from_x" $((from_y + step))
    sleep 0.1
done
for part in 1 2 3 4; do
    xdotool mousemove $((from_x + (to_x - from_x) * part / 4)) $((from_y + (to_y - from_y) * part / 4))
    sleep 0.2
done
xdotool mouseup 1
wait "$app" || { cat "$log" >&2; app=""; fail "the pointer drag did not move the record"; }
app=""
echo "Clipboard text and screenshot in $out; the drag's log in $log"
