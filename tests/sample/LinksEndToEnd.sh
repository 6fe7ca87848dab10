#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop and uses its links and tips as a
# person would. The addresses are drawn in the link colour (pure blue); a click on the
# first one, the sender of message 3, selects that message, whose link then takes the
# selected text colour. Hovering the cut-off sender of the next message shows the cell
# tip over it, and a key puts it away. Screenshots after each step.
#
# Usage: LinksEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/links-*.png

link_colour=0000FF

shoot() { screenshot "$out/links-$1.png"; }

# "x y" of the pixels of a colour in an area (WxH+X+Y) of a screenshot.
colour_pixels() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk -v colour="#$3" -v ox="$4" -v oy="$5" 'NR > 1 && $3 == colour { split($1, at, "[,:]"); print ox + at[1], oy + at[2] }'
}

# The longest run of black pixels along one line of an area (WxH+X+Y): the cell tip's
# frame is a line in the tooltip text colour (black) as wide as the tip, where text
# leaves only short runs.
longest_black_run() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk 'NR > 1 { split($1, at, "[,:]"); x = at[1]; y = at[2]
                      if ($3 == "#000000" && y == ly && x == lx + 1) run++; else run = ($3 == "#000000")
                      if (run > best) best = run; lx = x; ly = y }
             END { print best + 0 }'
}

"$wine_run" explorer /desktop=TabulonLinks,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not appear"
sleep 1
main=$(xdotool search --name " - $title\$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
# The report's rows: below the toolbar (whose help button is blue too) and the header.
body_top=$((Y + 120))
area="${WIDTH}x$((HEIGHT - 150))+$X+$body_top"

# The addresses show in the link colour; the topmost is message 3's.
shoot start
links=$(colour_pixels "$out/links-start.png" "$area" "$link_colour" "$X" "$body_top" | sort -n -k2 -k1)
[ -n "$links" ] || fail "no text in the link colour"
read -r link_x link_y <<<"$(head -1 <<<"$links")"
link_row=$(awk -v y="$link_y" '$2 >= y && $2 <= y + 12' <<<"$links")
link_x=$(awk '{ s += $1; n++ } END { printf "%d", s / n }' <<<"$link_row")

# A click on the address selects its message: the link takes the selected text colour.
xdotool mousemove "$link_x" $((link_y + 4)) click 1
sleep 0.7
shoot link-clicked
near="200x14+$((link_x - 100))+$((link_y - 2))"
left=$(colour_pixels "$out/links-link-clicked.png" "$near" "$link_colour" 0 0 | wc -l)
[ "$left" -eq 0 ] || fail "the clicked link kept the link colour in its selected row ($left pixels)"

# The next message's sender is cut off too: hovering along it shows the cell tip over
# the cell, with the whole address.
hover_y=$((link_y + 23))
tip_shown() {
    shoot hover
    [ "$(longest_black_run "$out/links-hover.png" "400x40+$((hover_x - 200))+$((hover_y - 20))")" -ge 80 ]
}
tip_at=""
for hover_x in $(seq $((X + 60)) 40 $((X + 260))); do
    xdotool mousemove "$hover_x" "$hover_y"
    if wait_for 2 tip_shown; then
        tip_at=$hover_x
        break
    fi
done
[ -n "$tip_at" ] || fail "no cell tip over the cut-off sender below message 3"
mv "$out/links-hover.png" "$out/links-tip.png"

# A key puts the tip away (a click does too, but it also moves the focused row).
xdotool key shift
sleep 0.7
shoot tip-key
[ "$(longest_black_run "$out/links-tip-key.png" "400x40+$((tip_at - 200))+$((hover_y - 20))")" -lt 80 ] ||
    fail "the cell tip stayed after a key"

xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: links-start.png, links-link-clicked.png, links-tip.png, links-tip-key.png"
