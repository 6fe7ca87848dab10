#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display and works
# the column header with the mouse as a person would: drags "Size" onto the field
# chooser and back before "Received", drags "Subject" into the group-by box and "From"
# out of it, widens "From" by its divider, sorts by a click on "Received", and types a
# word into the filter window. It leaves through File > Exit and reads the layout the
# program stored in the profile, which must show each change.
#
# Usage: HeaderEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/header-*.png

# Item indexes of the message columns.
from=3 subject=4 size=6 received=10
header_face=F5F5F5 shadow=A6A6A6

shot() {
    sleep 0.7
    shot_file="$out/header-$1.png"
    xwd -root -silent | convert xwd:- "$shot_file"
    for name in "Field Chooser" "Filter text"; do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] || continue
        # xwininfo, as xdotool counts the position of these tool windows twice.
        eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print "t_X=" $4 } /Absolute upper-left Y/ { print "t_Y=" $4 }')"
        xwd -id "$id" -silent | convert "$shot_file" xwd:- -geometry "+$t_X+$t_Y" -composite "$shot_file"
    done
}

# "x colour" along a row, or "y colour" down a column, of the last screenshot.
row_colours() { convert "$shot_file" -crop "${3}x1+$1+$2" +repage -depth 8 txt:- | awk -v x0="$1" 'NR > 1 { split($1, at, ","); c = $3; sub("#", "", c); print x0 + at[1], substr(c, 1, 6) }'; }
column_colours() { convert "$shot_file" -crop "1x${3}+$1+$2" +repage -depth 8 txt:- | awk -v y0="$2" 'NR > 1 { split($1, at, "[,:]"); c = $3; sub("#", "", c); print y0 + at[2], substr(c, 1, 6) }'; }

# Finds the group-by box (the first tall run of the shadow colour down the middle of the
# window) and the header row under it: sets box_top, box_bottom, header_top, header_y.
find_header() {
    read -r box_top box_bottom header_top header_bottom <<<"$(column_colours $((X + WIDTH / 2)) "$Y" "$HEIGHT" | awk -v s="$shadow" -v f="$header_face" '
        { if ($2 == prev) { len++ } else { if (prev == s && len > 10 && !bt) { bt = start; bb = start + len - 1 }
                                          else if (prev == f && bt && !ht) { ht = start; hb = start + len - 1 }
                                          prev = $2; start = $1; len = 1 } }
        END { print bt, bb, ht, hb }')"
    [ -n "$header_bottom" ] || fail "$shot_file: no group-by box and header row found"
    header_y=$(((header_top + header_bottom) / 2))
    # The header's left edge (its first face pixel, as the view has no client edge), then
    # the shadow line right of each header.
    dividers=($(row_colours "$X" "$header_y" "$WIDTH" |
        awk -v s="$shadow" -v f="$header_face" '$2 == f && left == "" { left = $1 - 1; printf "%d ", left }
                                                $2 == s && left != "" && $1 > left + 3 { printf "%d ", $1 }'))
}

# The x of the middle of the n-th header (0 is the leftmost), from the dividers.
header_middle() { echo $(((dividers[$1] + dividers[$1 + 1]) / 2)); }
header_width() { echo $((dividers[$1 + 1] - dividers[$1])); }

shows_window() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Presses at one point, moves in steps to another and releases, with `keys` held.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 step
    xdotool mousemove "$x1" "$y1" mousedown 1
    sleep 0.2
    xdotool mousemove $((x1 + 3)) "$y1"
    sleep 0.1
    xdotool mousemove $((x1 + 6)) "$y1"
    sleep 0.1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $((x1 + (x2 - x1) * step / 6)) $((y1 + (y2 - y1) * step / 6))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.3
}

# Opens the "Report Control" menu with a click and clicks the item `offset` pixels down
# its popup.
menu_item() {
    local popup px py
    xdotool mousemove $((X + 162)) $((Y + 32)) click 1
    sleep 0.7
    popup=$(xwininfo -root -tree | awk '/has no name.*"tabulon.exe"/ { print $(NF - 1) }' | head -1)
    [ -n "$popup" ] || fail "the Report Control menu did not open"
    IFS=+ read -r _ px py <<<"$popup"
    xdotool mousemove $((px + 50)) $((py + $1)) click 1
}

# Sets w_X, w_Y, w_WIDTH, w_HEIGHT and centre_x, centre_y for the window of that title.
find_window() {
    local id
    id=$(xdotool search --name "^$1\$" | head -1)
    [ -n "$id" ] || fail "no window \"$1\""
    # xwininfo, as xdotool counts the position of these tool windows twice.
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print "w_X=" $4 } /Absolute upper-left Y/ { print "w_Y=" $4 }
                                      /Width:/ { print "w_WIDTH=" $2 } /Height:/ { print "w_HEIGHT=" $2 }')"
    centre_x=$((w_X + w_WIDTH / 2))
    centre_y=$((w_Y + w_HEIGHT / 2))
}

"$wine_run" explorer /desktop=TabulonHeader,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not appear"
sleep 1
main=$(xdotool search --name " - $title\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
# The first paint may take a moment under Wine. grep reads the whole list: with pipefail,
# a grep -q that stops at the first match would fail the pipeline through SIGPIPE.
header_shown() { shot start && column_colours $((X + WIDTH / 2)) "$Y" "$HEIGHT" | grep " $header_face\$" >/dev/null; }
wait_for 20 header_shown || fail "the header did not show"
find_header
# Importance, Message Class, Attachment, From, Subject, Received, Size, Checked.
# The left edge, then each header's right edge.
count=${#dividers[@]}
[ "$count" -ge 9 ] || fail "start: $count header dividers (${dividers[*]})"

# Report Control > Field chooser; "Size" dragged onto its list is hidden.
menu_item 130
wait_for 10 shows_window "Field Chooser" || fail "the field chooser did not show"
sleep 0.5
find_window "Field Chooser"
list_x=$centre_x list_y=$centre_y
drag "$(header_middle 6)" "$header_y" "$list_x" "$list_y"
shot size-hidden
find_header
[ "${#dividers[@]}" -eq $((count - 1)) ] || fail "size-hidden: still ${#dividers[@]} dividers"

# "Size" is the field chooser's last entry: a click into the list and End select it and
# scroll it into view, drawn inverted.
find_window "Field Chooser"
xdotool mousemove $((w_X + 30)) $((w_Y + 40)) click 1
sleep 0.3
xdotool key End
shot size-chosen
entry_y=$(column_colours $((w_X + 80)) "$w_Y" "$w_HEIGHT" | awk '
    { dark = substr($2, 1, 1) == "0" && substr($2, 3, 1) == "0" && substr($2, 5, 1) == "0" }
    dark { if (!run) start = $1; run++ } !dark { if (run >= 8) { print start + int(run / 2); exit } run = 0 }')
[ -n "$entry_y" ] || fail "size-chosen: no selected entry in the field chooser"
# A click on the main window's status bar activates it; the field chooser stays above it.
xdotool mousemove $((X + 300)) $((Y + HEIGHT - 8)) click 1
sleep 0.5
# The entry onto the left half of "Received" (the sixth header now): shown again before it.
drag $((w_X + 40)) "$entry_y" $((dividers[5] + 10)) "$header_y"
shot size-shown
find_header
[ "${#dividers[@]}" -eq "$count" ] || fail "size-shown: ${#dividers[@]} dividers, not $count"

# "Subject" into the group-by box, right of "From": grouped and hidden.
drag "$(header_middle 4)" "$header_y" $((X + 300)) $(((box_top + box_bottom) / 2))
shot subject-grouped
find_header
[ "${#dividers[@]}" -eq $((count - 1)) ] || fail "subject-grouped: ${#dividers[@]} dividers"

# "From", the first group-by item, dragged down into the rows: no longer grouped.
item_x=$(row_colours "$X" $((box_top + 15)) 200 | awk -v f="$header_face" '$2 == f { print $1 + 25; exit }')
[ -n "$item_x" ] || fail "subject-grouped: no group-by item"
drag "$item_x" $((box_top + 15)) "$item_x" $((header_bottom + 200))
shot from-ungrouped
find_header

# The divider right of "From" (the fourth header) 40 pixels to the right.
from_width=$(header_width 3)
drag "${dividers[4]}" "$header_y" $((dividers[4] + 40)) "$header_y"
shot from-wider
find_header
from_width_after=$(header_width 3)
[ "$from_width_after" -gt "$from_width" ] || fail "from-wider: From stays $from_width_after pixels wide"

# A click on "Received" (the sixth header: Importance, Class, Attachment, From, Size, Received).
xdotool mousemove "$(header_middle 5)" "$header_y" click 1
shot sorted

# Report Control > Filter window; a word typed there filters at every key.
# The rows are looked at between the two tool windows.
busy() { for y in $(seq "$1" 4 "$2"); do row_colours $((X + 245)) "$y" 150; done | awk '$2 != "FFFFFF"' | wc -l; }
menu_item 113
wait_for 10 shows_window "Filter text" || fail "the filter window did not show"
sleep 0.5
find_window "Filter text"
# The edit box fills the bar under the tool window's caption.
xdotool mousemove $((w_X + 60)) $((w_Y + w_HEIGHT - 18)) click 1
sleep 0.3
xdotool type --delay 80 "Build"
shot filtered
# The two messages from "Build Server" under their two subjects: four rows, then nothing.
[ "$(busy $((header_bottom + 2)) $((header_bottom + 60)))" -gt 0 ] || fail "filtered: no rows left"
[ "$(busy $((header_bottom + 120)) $((header_bottom + 220)))" -eq 0 ] || fail "filtered: more rows than the sender's"

xdotool mousemove $((X + 150)) $((Y + 8)) click 1
xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""

# The stored layout: schema marker and number, the columns (item index, internal name,
# sort direction, visibility, alignment, widths, header and footer alignments), the
# groups order and the sort order (each a count of item index and internal name pairs).
state=$("$wine_run" reg query "$profile" /v State 2>/dev/null | tr -d '\r' | awk '$1 == "State" { print $3 }')
[ -n "$state" ] || fail "no stored state"
decoded=$(awk -v hex="$state" 'function digit(c) { return index("0123456789ABCDEF", toupper(c)) - 1 }
    function byte(i) { return 16 * digit(substr(hex, 2 * i + 1, 1)) + digit(substr(hex, 2 * i + 2, 1)) }
    function long(   v) { v = byte(p) + 256 * byte(p + 1) + 65536 * byte(p + 2) + 16777216 * byte(p + 3); p += 4
                          return v >= 2147483648 ? v - 4294967296 : v }
    function text(   n) { n = byte(p); p += 1 + n }
    function order(name,   n, i, list) { n = long(); list = ""; for (i = 0; i < n; i++) { list = list " " long(); text() } print name list }
    BEGIN { p = 8; n = long(); cols = ""
            for (i = 0; i < n; i++) { item = long(); text(); long(); visible = long(); long(); width = long(); long(); long(); long()
                                      cols = cols " " item ":" visible ":" width }
            print "columns" cols; order("groups"); order("sort") }')
echo "$decoded"
columns=$(awk '$1 == "columns"' <<<"$decoded")
grep -q " $size:1:" <<<"$columns" || fail "state: Size is not shown again"
# Size stands right before Received ("Subject", hidden, before it).
order=" $(tr ' ' '\n' <<<"$columns" | awk -F: 'NF == 3 { printf "%s ", $1 }')"
grep -q " $size $received " <<<"$order" || fail "state: Size is not right before Received:$order"
grep -q " $subject:0:" <<<"$columns" || fail "state: Subject is not hidden"
stored_from=$(tr ' ' '\n' <<<"$columns" | awk -F: -v item="$from" '$1 == item && $2 == 1 { print $3 }')
[ "${stored_from:-0}" -ge $((from_width + 30)) ] || fail "state: From is ${stored_from:-not} shown ${stored_from:+pixels wide}, not wider than $from_width"
[ "$(awk '$1 == "groups"' <<<"$decoded")" = "groups $subject" ] || fail "state: not grouped by Subject alone"
[ "$(awk '$1 == "sort"' <<<"$decoded")" = "sort $received" ] || fail "state: not sorted by Received"
echo "Screenshots in $out: header-start.png to header-filtered.png"
