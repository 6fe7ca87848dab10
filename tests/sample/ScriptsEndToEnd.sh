#!/usr/bin/env bash
# End to end: messages whose sender and subject are Polish, Greek, Cyrillic, Japanese and
# an emoji go from an ordinary X client (xclip, UTF-8) into Tabulon.exe and back again
# unchanged, and show on the screen.
#
# Usage: ScriptsEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
command -v xclip >/dev/null || fail "xclip is needed (./scripts/run-tests.sh installs it)"

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_has() { clipboard | grep -q -- "$1"; }

# Sender and subject of each message, in the fourth (From) and fifth (Subject) columns.
lines=(
    $'Łukasz Żółć\tZażółć gęślą jaźń'
    $'Δημήτρης Παπαδόπουλος\tΚαλημέρα κόσμε'
    $'Иван Петров\tПривет, мир'
    $'山田太郎\t会議の資料'
    $'Party 🎉 Crew\tCake 🎂 at four'
)
pasted=""
for line in "${lines[@]}"; do
    pasted+=$'x\tx\tx\t'"$line"$'\n'
done

printf 'nothing yet' | xclip -i -selection clipboard >/dev/null 2>&1
"$wine_run" explorer /desktop=TabulonScripts,1024x768 "$exe" &
app=$!
wait_for 60 has_window " - $title\$" || fail "the main window did not appear"
sleep 0.5

printf '%s' "$pasted" | xclip -i -selection clipboard >/dev/null 2>&1
sleep 0.5
xdotool key ctrl+v
sleep 0.5
# The pasted messages are selected: copying them puts them back on the X clipboard.
xdotool key ctrl+c
wait_for 10 clipboard_has "Łukasz" || fail "the messages did not come back through the clipboard: '$(clipboard)'"
clipboard > "$out/scripts-copied.txt"
for line in "${lines[@]}"; do
    grep -q -F -- "$line" "$out/scripts-copied.txt" || fail "'$line' did not come back whole: '$(clipboard)'"
done
# The messages sort after the others by sender: End shows them.
xdotool key End
sleep 0.5
xwd -root -silent | convert xwd:- "$out/scripts-pasted.png"

xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Clipboard text and screenshot in $out"
