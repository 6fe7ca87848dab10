#!/usr/bin/env bash
# Builds the sample (only Tabulon.exe and the libraries it links, not the tests) and
# starts it under Wine: on the user's display when there is one, otherwise on a private
# Xvfb. With --screenshot FILE.png it saves what the screen shows after start-up and exits.
# With --dpi N the program runs with its screen at N DPI (in a Wine prefix of its own for
# that DPI); the private screen and its desktop then grow by N/96, so that the window
# has the room it has at 96.
source "$(dirname "${BASH_SOURCE[0]}")/bootstrap.sh"

usage() { echo "usage: $0 [--screenshot FILE.png] [--dpi N]" >&2; exit 2; }
screenshot=""
dpi=96
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot) [ $# -ge 2 ] || usage; screenshot="$2"; shift 2 ;;
        --dpi) [ $# -ge 2 ] || usage; dpi="$2"; shift 2 ;;
        *) usage ;;
    esac
done
[ -n "$screenshot" ] && screenshot="$(realpath -m "$screenshot")"
case "$dpi" in
    ''|*[!0-9]*|0*) echo "$0: --dpi takes a number of dots per inch such as 144, not '$dpi'" >&2; exit 2 ;;
esac
export TABULON_WINE_DPI="$dpi"
desktop="$((1024 * dpi / 96))x$((768 * dpi / 96))"

tabulon_install_packages
tabulon_configure

cleanup() { tabulon_stop_wine; tabulon_stop_display; tabulon_stop_printer; }
trap cleanup EXIT
tabulon_start_printer
if [ -n "$screenshot" ] || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    TABULON_SCREEN="${desktop}x24" tabulon_start_display
fi
# A new prefix takes Wine seconds to make: it is made while the program compiles.
tabulon_start_wine &
booting=$!
tabulon_build Tabulon
wait "$booting"

sample="$TABULON_BUILD/sample/Tabulon.exe"
if [ -z "$screenshot" ]; then
    "$TABULON_BUILD/wine-run" "$sample"
    exit $?
fi

"$TABULON_BUILD/wine-run" explorer /desktop=Tabulon,"$desktop" "$sample" &
app=$!
for i in $(seq 1 120); do
    xdotool search --name "Halvard Report Control Sample" >/dev/null 2>&1 && break
    sleep 0.5
done
sleep 2
xwd -root -silent | convert xwd:- "$screenshot"
echo "Saved $screenshot"
window=$(xdotool search --name "Halvard Report Control Sample" | head -1)
[ -n "$window" ] && xdotool windowclose "$window" 2>/dev/null || true
sleep 1
kill "$app" 2>/dev/null || true
