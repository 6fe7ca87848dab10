#!/usr/bin/env bash
# End to end: starts Tabulon.exe with its screen at 96, 144 and 192 DPI (a Wine prefix
# for each, see wine-run) on a Wine desktop that grows with the DPI, as
# `run-sample.sh --dpi N` does, and takes a screenshot of each (dpi-N.png). At every DPI
# the main window lies wholly on the desktop, and the report shows the same rows as at
# 96: the same number of check boxes in its check-box column, each larger by the DPI's
# factor (the glyph is found as the squares of its grey outline).
#
# Usage: DpiEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
dpis=(96 144 192)
rm -f "$out"/dpi-*.png

# The desktops outgrow the tests' screen: this script has a screen of its own, as large
# as the largest desktop.
largest=${dpis[-1]}
screen_size="$((1024 * largest / 96))x$((768 * largest / 96))"
xvfb=""
for n in $(seq 150 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${screen_size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for i in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; break; }
    kill "$xvfb" 2>/dev/null || true
    xvfb=""
done
[ -n "$xvfb" ] || fail "no screen of ${screen_size} could be started"
stop_screen() {
    local status=$?
    for dpi in "${dpis[@]}"; do
        [ "$dpi" = 96 ] && continue
        WINEPREFIX="$prefix-dpi$dpi" wineserver -k 2>/dev/null || true
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    return $status
}
trap 'stop_screen; finish' EXIT

# Sides of the closed square outlines drawn in the colour (hex RRGGBB) in a picture, as
# "side count" lines by side.
squares() {
    convert "$1" -depth 8 txt:- | grep -i "#$2 " | awk -F'[,:]' '{print $1, $2}' |
        awk '{ on[$1 "," $2] = 1 }
             END {
                 for (key in on) {
                     split(key, at, ","); x = at[1]; y = at[2]
                     if ((x - 1) "," y in on || x "," (y - 1) in on) continue
                     for (side = 1; (x + side) "," y in on; side++);
                     if (side < 6 || side > 96) continue
                     ok = 1
                     for (i = 0; i < side && ok; i++)
                         ok = (x + i) "," (y + side - 1) in on && x "," (y + i) in on && (x + side - 1) "," (y + i) in on
                     if (ok) found[side]++
                 }
                 for (side in found) print side, found[side]
             }' | sort -n
}

declare -A box_side box_count
for dpi in "${dpis[@]}"; do
    export TABULON_WINE_DPI=$dpi
    desktop_width=$((1024 * dpi / 96))
    desktop_height=$((768 * dpi / 96))
    # Every DPI has a profile of its own: each starts from the initial layout.
    "$wine_run" reg delete "$profile" /f >/dev/null 2>&1 || true
    xdotool mousemove $((desktop_width - 1)) $((desktop_height - 1))
    "$wine_run" explorer /desktop=TabulonDpi$dpi,${desktop_width}x${desktop_height} "$exe" &
    app=$!
    wait_for 90 has_window " - $title\$" || fail "the main window did not appear at $dpi DPI"
    sleep 2
    shot="$out/dpi-$dpi.png"
    screenshot "$shot"
    convert "$shot" -crop "${desktop_width}x${desktop_height}+0+0" +repage "$shot"

    read -r id x y w h < <(program_windows | while read -r id x y w h; do
        xwininfo -id "$id" | grep -q " - $title\"" && echo "$id $x $y $w $h"; done | tail -1)
    [ -n "${id:-}" ] || fail "the main window is not viewable at $dpi DPI"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$desktop_width" ] && [ $((y + h)) -le "$desktop_height" ] ||
        fail "the main window (${w}x${h}+$x+$y) does not fit its desktop of ${desktop_width}x${desktop_height} at $dpi DPI"

    # The most frequent square is the check box: one a message row, where the group rows'
    # expand buttons are one a sender.
    read -r side count < <(squares "$shot" 808080 | sort -k2,2n | tail -1) || true
    [ -n "${side:-}" ] || fail "no check box found at $dpi DPI ($shot)"
    box_side[$dpi]=$side
    box_count[$dpi]=$count
    echo "$dpi DPI: ${count} check boxes of ${side} pixels, main window ${w}x${h}"

    # File > Exit, with the pointer on the status bar: keys go to the window under it.
    xdotool mousemove $((x + 20)) $((y + h - 5))
    xdotool key alt+f
    wait_for 10 menu_open || fail "the File menu did not open at $dpi DPI"
    xdotool key x
    wait_for 30 lacks_window " - $title\$" || fail "File > Exit did not close the main window at $dpi DPI"
    wait "$app" || true
    app=""
done

base=${box_side[96]}
for dpi in "${dpis[@]}"; do
    [ "$dpi" = 96 ] && continue
    # The glyph is the 96-DPI one scaled, give or take the rounding of each edge.
    expected=$((base * dpi / 96))
    [ $(( ${box_side[$dpi]} - expected )) -ge -1 ] && [ $(( ${box_side[$dpi]} - expected )) -le 1 ] ||
        fail "the check box is ${box_side[$dpi]} pixels at $dpi DPI, not about $expected (${base} at 96)"
    # Rows and screen grow together: the same rows are shown, none cut off or added.
    [ $(( ${box_count[$dpi]} - ${box_count[96]} )) -ge -1 ] && [ $(( ${box_count[$dpi]} - ${box_count[96]} )) -le 1 ] ||
        fail "${box_count[$dpi]} check boxes show at $dpi DPI, ${box_count[96]} at 96"
done
echo "Screenshots in $out: $(cd "$out" && ls dpi-*.png | tr '\n' ' ')"
