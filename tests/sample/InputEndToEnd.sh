#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display and works the
# report with the mouse and the keys as a person would: arrow keys, a Ctrl+click, a click
# on the selection, a Shift+click, and a click on a group row's expand button. After
# each step a screenshot shows where the selection is: the selected rows are the bands
# of the selection colour down the middle of the report.
#
# Usage: InputEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/input-*.png

# The colours down the scan column of a screenshot, one "y RRGGBB red green blue" line per pixel.
column_colours() {
    pixels "$1" "1x$((bottom - top))+$scan_x+$top" | awk -v top="$top" '{ print top + $2, $3, $4, $5, $6 }'
}

# The selected rows of a screenshot as "top height" lines: runs of the selection colour,
# joined over the gaps that text in a row leaves (rows are taller than those gaps).
selected_bands() {
    column_colours "$1" | awk -v colour="$selection" '
        $2 == colour { if (start < 0 || $1 - last > 10) { if (start >= 0) print start, last - start + 1; start = $1 } last = $1 }
        BEGIN { start = -1 }
        END { if (start >= 0) print start, last - start + 1 }'
}

# Takes a screenshot named after the step and leaves its bands in $bands.
shoot() {
    sleep 0.7
    xwd -root -silent | convert xwd:- "$out/input-$1.png"
    bands=$(selected_bands "$out/input-$1.png")
}

# Fails unless the bands are `count` bands and the first starts within `slack` pixels
# (3 unless given) of `y` and is within 3 pixels of `height` high. Text crossing the scan
# column blurs a band's edges by a pixel or two.
expect_band() {
    local step=$1 count=$2 y=$3 height=$4 slack=${5:-3}
    local lines first_y first_h
    lines=$(grep -c . <<<"$bands" || true)
    read -r first_y first_h <<<"$(head -1 <<<"$bands")"
    [ "$lines" -eq "$count" ] || fail "$step: $lines selected bands instead of $count ($(tr '\n' ';' <<<"$bands"))"
    [ $((first_y - y)) -le "$slack" ] && [ $((y - first_y)) -le "$slack" ] || fail "$step: the selection starts at $first_y, not $y"
    [ $((first_h - height)) -le 3 ] && [ $((height - first_h)) -le 3 ] ||
        fail "$step: the selection is $first_h pixels high, not $height"
}

click() { xdotool mousemove "$1" "$2" click 1; }
click_with() { xdotool mousemove "$2" "$3" keydown "$1" click 1 keyup "$1"; }

# The pointer starts off the report: one left over it by the script before would show a
# cell tip in the first screenshot.
xdotool mousemove 0 0
"$wine_run" explorer /desktop=TabulonInput,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not appear"
sleep 1
main=$(xdotool search --name " - $title\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
scan_x=$((X + WIDTH / 2))
top=$((Y + 60))
bottom=$((Y + HEIGHT - 60))

# At start the first group row is focused and selected: its colour is the selection's,
# the bluish colour that fills most of the scan column's first coloured run.
xwd -root -silent | convert xwd:- "$out/input-start.png"
selection=$(column_colours "$out/input-start.png" | awk '
    $5 > $3 + 60 { count[$2]++ }
    END { for (c in count) if (count[c] > best) { best = count[c]; pick = c } print pick }')
[ -n "$selection" ] || fail "no selected row at start"
bands=$(selected_bands "$out/input-start.png")
read -r group_y group_h <<<"$(head -1 <<<"$bands")"
expect_band start 1 "$group_y" "$group_h"

# Down: the first message of the group.
xdotool key Down
shoot down
read -r row_y row_h <<<"$(head -1 <<<"$bands")"
expect_band down 1 $((group_y + group_h)) "$row_h"
[ "$row_h" -lt "$group_h" ] || fail "down: the selection did not move to a message row"

# Ctrl+click on the second message adds it: one band of two rows.
click_with ctrl "$scan_x" $((row_y + row_h + row_h / 2))
shoot ctrl-click
expect_band ctrl-click 1 "$row_y" $((2 * row_h))

# A click on the selection selects only that row at the release.
click "$scan_x" $((row_y + row_h / 2))
shoot click-on-selection
expect_band click-on-selection 1 "$row_y" "$row_h"

# Shift+click on the second message: the range from the first.
click_with shift "$scan_x" $((row_y + row_h + row_h / 2))
shoot shift-click
expect_band shift-click 1 "$row_y" $((2 * row_h))

# Shift+Down extends the range past the next group row, which is not selected, to that
# group's first message.
xdotool key shift+Down
shoot shift-down
expect_band shift-down 2 "$row_y" $((2 * row_h))
read -r next_message_y next_message_h <<<"$(tail -1 <<<"$bands")"

# Up passes over the expanded group row to the second message of the first group.
xdotool key Up
shoot up
expect_band up 1 $((row_y + row_h)) "$row_h"

# The first group row's expand button: the glyph at the left of the row. Its box is the
# darkest pixels there; a click on its middle closes the group.
button=$(pixels "$out/input-up.png" "20x${group_h}+$((X + 5))+$group_y" | awk '
    $4 + $5 + $6 < 400 { x += $1; y += $2; n++ }
    END { if (n > 0) printf "%d %d\n", x / n, y / n }')
[ -n "$button" ] || fail "no expand button in the first group row"
read -r button_x button_y <<<"$button"
click $((X + 5 + button_x)) $((group_y + button_y))
shoot collapsed
# The press on the group row selected it. Its two messages are gone: Down leaves the
# group row for the next group's first message, now two rows higher than before.
expect_band collapsed 1 "$group_y" "$group_h"
xdotool key Down
shoot collapsed-down
expect_band collapsed-down 1 $((next_message_y - 2 * row_h)) "$row_h" 6

xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: input-start.png to input-collapsed-down.png"
