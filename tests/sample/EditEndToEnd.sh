#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display, opens the
# task list from the "Report Control" menu's "Control Test" popup, adds a task, types its
# subject in place and commits it with Enter, picks its due date in the month calendar
# and sets its status to Completed, and checks each step on the screenshots: the typed
# subject and the longer date show as text in the row, the calendar closing (by Escape or
# by a day) leaves no edit box over the cell while its drop-down button stays beside it
# for the rest of the edit, and the completed task turns grey.
#
# Usage: EditEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/edit-*.png
tasks="Task List"

# The colours down the scan column of a screenshot, one "y RRGGBB red green blue" line per pixel.
column_colours() {
    pixels "$1" "1x$((bottom - top))+$scan_x+$top" | awk -v top="$top" '{ print top + $2, $3, $4, $5, $6 }'
}

# The selected row of a screenshot as "top height": the run of the bluish selection colour.
selected_band() {
    column_colours "$1" | awk '
        $5 > $3 + 60 { if (start < 0) start = $1; last = $1 }
        BEGIN { start = -1 }
        END { if (start >= 0) print start, last - start + 1 }'
}

# How many dark (text) pixels the band holds across the task list. The selected row's
# own texts are light on the selection colour; only the focused cell shows dark text.
marks_in_band() {
    pixels "$1" "$((WIDTH - 40))x$2+$((X + 20))+$3" | awk '$4 + $5 + $6 < 300 { n++ } END { print n + 0 }'
}

# The focused cell's dotted frame on a line of a screenshot as "left right" (x in the
# window): the longest run of pixels alternating dark and light. Nothing when no frame
# shows there: an edit box covering the cell hides it.
focus_frame() {
    pixels "$1" "${WIDTH}x1+$X+$2" | awk '
        { dark[$1] = $4 + $5 + $6 < 300 }
        END { for (x = 0; (x + 2) in dark; x++) {
                  if (dark[x] != dark[x + 1] && dark[x] == dark[x + 2]) {
                      if (!run) start = x
                      run = 1
                      if (x + 2 - start > best) { best = x + 2 - start; first = start; last = x + 2 }
                  } else run = 0
              }
              if (best > 40) print first, last }'
}

# Dark pixels just right of a cell (its right edge given), where the arrow of the
# cell's drop-down button shows while the edit runs. The row's own text there is light.
button_marks() {
    pixels "$1" "16x$((row_h - 4))+$((X + $2 + 2))+$((row_y + 2))" | awk '$4 + $5 + $6 < 300 { n++ } END { print n + 0 }'
}

# The calendar has closed: the focused cell shows its frame, with no edit box over it,
# and the edit runs on with its drop-down button beside it.
expect_edit_box_gone() {
    local frame_left frame_right marks
    read -r frame_left frame_right <<<"$(focus_frame "$1" "$row_y")"
    [ -n "${frame_right:-}" ] || fail "an edit box stays over the due date after $2 ($1)"
    marks=$(button_marks "$1" "$frame_right")
    [ "$marks" -ge 3 ] || fail "the drop-down button went from beside the due date after $2: $marks dark pixels ($1)"
}

"$wine_run" explorer /desktop=TabulonEdit,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not appear"
sleep 1

# Report Control > Control Test (the last item) > Task List sample.
xdotool key alt+r
wait_for 10 menu_open || fail "the Report Control menu did not open"
xdotool key Up Right Down Return
wait_for 30 has_window "^$tasks\$" || fail "the task list did not open"
sleep 1
window=$(xdotool search --name "^$tasks\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
scan_x=$((X + WIDTH - 60)) # in the last column, away from the focused cell
top=$((Y + 40))
bottom=$((Y + HEIGHT - 30))
screenshot "$out/edit-opened.png"

# Edit > Add Task starts editing the new task's subject; Escape leaves it empty.
xdotool key alt+e
wait_for 10 menu_open || fail "the Edit menu did not open"
xdotool key Return
wait_for 10 menu_closed || fail "the Edit menu did not close"
sleep 0.5
xdotool key Escape
sleep 0.7
screenshot "$out/edit-added.png"
read -r row_y row_h <<<"$(selected_band "$out/edit-added.png")"
[ -n "${row_y:-}" ] || fail "the new task is not selected"
empty=$(marks_in_band "$out/edit-added.png" "$row_h" "$row_y")

# F2 edits the focused subject cell again; the typed text stays after Enter.
xdotool key F2
sleep 0.5
xdotool type --delay 30 "Order new toner cartridges"
screenshot "$out/edit-typing.png"
xdotool key Return
sleep 0.7
screenshot "$out/edit-committed.png"
read -r after_y after_h <<<"$(selected_band "$out/edit-committed.png")"
[ "${after_y:-0}" -eq "$row_y" ] || fail "the edited task moved from $row_y to ${after_y:-nowhere}"
typed=$(marks_in_band "$out/edit-committed.png" "$row_h" "$row_y")
[ "$typed" -gt $((empty + 100)) ] || fail "the subject did not show: $typed marked pixels, $empty before typing"

# Right moves the focus to the due date ("None"); Alt+Down on its edit box presses the
# drop-down button, and the month calendar pops up under the cell. Escape closes it
# with the date unchanged.
xdotool key Right
sleep 0.5
screenshot "$out/edit-due-none.png"
no_date=$(marks_in_band "$out/edit-due-none.png" "$row_h" "$row_y")
[ -n "$(focus_frame "$out/edit-due-none.png" "$row_y")" ] || fail "the focused due date shows no frame"
xdotool key F2
sleep 0.5
xdotool key alt+Down
wait_for 10 menu_open || fail "the month calendar did not open"
sleep 0.3
xdotool key Escape
wait_for 10 menu_closed || fail "Escape did not close the calendar"
sleep 0.7
screenshot "$out/edit-due-escaped.png"
expect_edit_box_gone "$out/edit-due-escaped.png" "Escape"
escaped=$(marks_in_band "$out/edit-due-escaped.png" "$row_h" "$row_y")
[ "$escaped" -le $((no_date + 10)) ] || fail "Escape changed the due date: $escaped dark pixels, $no_date with None"

# Again, and a click on a day picks it.
xdotool key F2
sleep 0.5
xdotool key alt+Down
wait_for 10 menu_open || fail "the month calendar did not open"
sleep 0.5
screenshot "$out/edit-calendar.png"
read -r calendar cal_x cal_y cal_w cal_h <<<"$(program_windows | while read -r id x y w h; do
    xwininfo -id "$id" | grep -q '(has no name)' && echo "$id $x $y $w $h"; done | tail -1)"
[ "$cal_y" -ge $((row_y + row_h - 3)) ] || fail "the calendar is not under the cell"
# A click in the middle of the day grid picks a day of the shown month and closes it.
xdotool mousemove $((cal_x + cal_w / 2)) $((cal_y + cal_h * 3 / 5)) click 1
wait_for 10 menu_closed || fail "the calendar did not close after a click on a day"
sleep 0.7
screenshot "$out/edit-due-picked.png"
expect_edit_box_gone "$out/edit-due-picked.png" "a click on a day"
dated=$(marks_in_band "$out/edit-due-picked.png" "$row_h" "$row_y")
[ "$dated" -gt $((no_date + 25)) ] || fail "the due date did not show: $dated dark pixels, $no_date with None"

# Two columns to the left, the status: typing C picks Completed, Enter commits it. Up
# moves the selection away, and the task shows in grey.
xdotool key Left Left F2
sleep 0.5
xdotool type c
xdotool key Return Up
sleep 0.7
screenshot "$out/edit-completed.png"
grey=$(pixels "$out/edit-completed.png" "$((WIDTH - 40))x$row_h+$((X + 20))+$row_y" |
    awk '$4 == 128 && $5 == 128 && $6 == 128 { n++ } END { print n + 0 }')
[ "$grey" -gt 100 ] || fail "the completed task is not grey: $grey grey pixels"

# Alt+F4 closes the task list; File > Exit then ends the program.
xdotool key alt+F4
wait_for 10 lacks_window "^$tasks\$" || fail "Alt+F4 did not close the task list"
sleep 0.5
xdotool key alt+f
wait_for 10 menu_open || fail "the File menu did not open"
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: edit-opened.png to edit-completed.png"
