#!/usr/bin/env bash
# End to end: a screen reader's view of Tabulon.exe from another process. The client
# finds the report through AccessibleObjectFromWindow, lists the header and the first
# rows, and records the focus and selection events while the report is worked with the
# keys: Down, Right, Space and Ctrl+C. The focus events must name, in order, the rows the
# keys reach: Down the first message under the focused group row, Right the message
# after it (message rows do not open).
#
# Usage: AccessEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER ACCESS_CLIENT_EXE
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
client_exe=$5
log="$out/access-client.log"
stop="$out/access-client.stop"
rm -f "$log" "$stop"

"$wine_run" explorer /desktop=TabulonAccess,1024x768 "$exe" &
app=$!
wait_for 60 has_window " - $title\$" || fail "the main window did not appear"
sleep 0.5

# The client runs on the program's desktop, where it finds the program's windows.
windows_path() { echo "Z:${1//\//\\}"; }
"$wine_run" explorer /desktop=TabulonAccess,1024x768 "$client_exe" "$(windows_path "$log")" "$(windows_path "$stop")" &
client_ready() { grep -q -e '^ready' -e '^done' "$log" 2>/dev/null; }
wait_for 60 client_ready || fail "the client did not start"
grep -q '^ready' "$log" || fail "the client could not reach the report: $(cat "$log")"

# What the client read before any key: the header and the rows by child id.
grep -q '^header [0-9]* Report Header$' "$log" || fail "no header object: $(cat "$log")"
row_name() { awk -v id="$1" '$1 == "row" && $2 == id { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' "$log"; }
first_message=$(row_name 3)
second_message=$(row_name 4)
[ -n "$first_message" ] && [ -n "$second_message" ] || fail "the rows have no names: $(cat "$log")"

xdotool key Down
sleep 0.5
xdotool key Right
sleep 0.5
xdotool key space
sleep 0.5
xdotool key ctrl+c
sleep 1
xwd -root -silent | convert xwd:- "$out/access-after-keys.png"
touch "$stop"
client_done() { grep -q '^done' "$log"; }
wait_for 20 client_done || fail "the client did not stop: $(cat "$log")"

focused=$(awk '$1 == "focus" && $2 == -4 { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' "$log")
expected=$(printf '%s\n%s' "$first_message" "$second_message")
[ "$focused" = "$expected" ] || fail "the focus events named
$focused
instead of
$expected
(client log: $(cat "$log"))"

xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "The client's log: $log"
