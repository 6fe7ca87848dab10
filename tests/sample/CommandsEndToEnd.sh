#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display and, from the
# keyboard and the mouse as a person would, walks the "Report Control" menu (Office 2003
# column style, solid vertical grid, preview mode, right to left), opens the group-row
# menu and the column header's menu and chooses from them, taking a screenshot of each
# look, and leaves through File > Exit with the layout it found.
#
# Usage: CommandsEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/commands-*.png

# Opens "&Report Control" and runs the keys that lead to a command from its first item.
report_command() {
    report_menu "$@"
    sleep 0.5
}

# Fails unless the two screenshots differ in more than `least` pixels.
expect_change() {
    local changed
    changed=$(compare -metric AE "$out/commands-$1.png" "$out/commands-$2.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt "$3" ] || fail "$2: only $changed pixels differ from $1"
}

"$wine_run" explorer /desktop=TabulonCommands,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not appear"
sleep 1
main=$(xdotool search --name " - $title\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
screenshot "$out/commands-start.png"

# The first group row starts focused and selected: the topmost bluish pixel down the
# middle of the window is its top, and the column header stands right above it.
scan_x=$((X + WIDTH / 2))
group_y=$(pixels "$out/commands-start.png" "1x$((HEIGHT - 60))+$scan_x+$((Y + 60))" |
    awk -v top=$((Y + 60)) '$6 > $4 + 60 && !found { print top + $2; found = 1 }')
[ -n "$group_y" ] || fail "no selected group row at start"
header_y=$((group_y - 8))

# Report Control > Report Paint Manager > Column Style > Office 2003.
report_command Down Down Right Down Right Down Down Down
screenshot "$out/commands-office2003.png"
expect_change start office2003 500

# Report Paint Manager > Grid Line Style > Vertical > Solid.
report_command Down Down Right Right Down Right Down Down Down Down
screenshot "$out/commands-solid-grid.png"
expect_change office2003 solid-grid 200

# Report Control > Toggle Preview Mode: a line of preview text under each message.
report_command Right Down
screenshot "$out/commands-preview.png"
expect_change solid-grid preview 2000

# Report Control > Right To Left: the report is mirrored, its text is not. The selected
# group row's caption (white on the selection colour) moves from the left half of the
# row to the right half and reads the same there, not as its mirror image.
report_command Right Down Down Down
screenshot "$out/commands-right-to-left.png"
expect_change preview right-to-left 5000
# Eighty pixels of the caption's left-to-right ink, white on black, must stand somewhere in
# the right-to-left row as they are; their mirror image would not match.
band() {
    convert "$out/commands-$1.png" -crop "${WIDTH}x27+${X}+$((group_y + 3))" +repage -colorspace Gray -threshold 80% "$out/commands-$1-band.png"
}
band preview
band right-to-left
convert "$out/commands-preview-band.png" -crop 80x27+28+0 +repage "$out/commands-caption.png"
convert "$out/commands-caption.png" -flop "$out/commands-caption-mirrored.png"
# Pixels off at the best place of the picture in the right-to-left row; compare says
# "too dissimilar" instead of a figure when no place comes near.
best_match() {
    compare -metric AE -subimage-search "$out/commands-right-to-left-band.png" "$1" null: 2>&1 |
        awk '/^[0-9.]+ @ / { print int($1); found = 1 } END { if (!found) print 99999 }' || true
}
readable=$(best_match "$out/commands-caption.png")
mirrored=$(best_match "$out/commands-caption-mirrored.png")
[ -n "$readable" ] && [ "$readable" -le 10 ] ||
    fail "right-to-left: the group caption does not read as it did (best match $readable pixels off)"
[ "$mirrored" -gt 40 ] || fail "right-to-left: the caption's mirror image stands in the row ($mirrored pixels off)"
report_command Right Down Down Down
report_command Right Down
screenshot "$out/commands-restored.png"
expect_change right-to-left restored 5000

# The group-row menu from the keyboard on the focused group row: Collapse All Groups.
xdotool key shift+F10
wait_for 10 menu_open || fail "the group-row menu did not open"
sleep 0.3
screenshot "$out/commands-group-menu.png"
xdotool key a
wait_for 10 menu_closed || fail "the group-row menu did not close"
sleep 0.5
screenshot "$out/commands-collapsed.png"
expect_change restored collapsed 2000
xdotool key shift+F10
wait_for 10 menu_open || fail "the group-row menu did not open again"
xdotool key x
wait_for 10 menu_closed || fail "the group-row menu did not close again"
sleep 0.5
screenshot "$out/commands-expanded.png"
expect_change collapsed expanded 2000

# The column header's menu at a right click on the header: Sort Ascending, then No sort.
xdotool mousemove "$scan_x" "$header_y" click 3
wait_for 10 menu_open || fail "the header menu did not open"
sleep 0.3
screenshot "$out/commands-header-menu.png"
xdotool key a
wait_for 10 menu_closed || fail "the header menu did not close"
sleep 0.5
screenshot "$out/commands-sorted.png"
expect_change expanded sorted 500
xdotool mousemove "$scan_x" "$header_y" click 3
wait_for 10 menu_open || fail "the header menu did not open again"
xdotool key n
wait_for 10 menu_closed || fail "the header menu did not close again"

xdotool key alt+f
wait_for 10 menu_open || fail "the File menu did not open"
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: commands-start.png to commands-sorted.png"
