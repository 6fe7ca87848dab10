#!/usr/bin/env bash
# End to end: starts Tabulon.exe on a Wine desktop on the current X display, sets a page
# header in Page Setup, opens Print Preview (its page in the place of the report, zoomed
# and scrolled to its lower edge, then closed again) and prints to the default printer, the PDF queue of CUPS, whose file is
# read back with Ghostscript.
#
# Usage: PrintEndToEnd.sh TABULON_EXE WINE_RUN WINEPREFIX OUTPUT_FOLDER
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSetup.sh" "$@"
rm -f "$out"/print-*.png

# Without a default printer the program's print commands end in a message box that waits
# for a click: say so at once instead.
[[ "$(lpstat -d 2>/dev/null)" == *"system default destination: "* ]] ||
    fail "no default printer: start CUPS with the cups-pdf queue PDF as the default (./scripts/run-tests.sh does)"

# cups-pdf writes a job of this user into ~/PDF.
pdf_folder="$HOME/PDF"
marker=$(mktemp)
trap 'status=$?; rm -f "$marker"; (exit $status); finish' EXIT

# Pixels of the preview's grey background (the application workspace colour) in a screenshot.
grey_pixels() {
    convert "$1" -crop 700x420+10+100 +repage -depth 8 txt:- | grep -c -i '#808080' || true
}

shoot() {
    sleep 0.7
    xwd -root -silent | convert xwd:- "$out/print-$1.png"
}

newest_pdf() { find "$pdf_folder" -maxdepth 1 -name '*.pdf' -newer "$marker" 2>/dev/null | head -1; }
has_new_pdf() { [ -n "$(newest_pdf)" ]; }

"$wine_run" explorer /desktop=TabulonPrint,1024x768 "$exe" &
app=$!
wait_for 60 has_window "$title" || fail "the main window did not open"
sleep 1

# Page Setup: the header box has the focus; OK keeps the format.
xdotool key alt+f
sleep 0.3
xdotool key g
wait_for 20 has_window "^Page Setup$" || fail "Page Setup did not open"
sleep 0.5
xdotool type --delay 20 'Tabulon &p of &P'
xdotool key Return
wait_for 20 lacks_window "^Page Setup$" || fail "Page Setup did not close"

shoot report
report_grey=$(grey_pixels "$out/print-report.png")

xdotool key alt+f
sleep 0.3
xdotool key v
sleep 2
shoot preview
preview_grey=$(grey_pixels "$out/print-preview.png")
[ "$preview_grey" -gt 20000 ] || fail "no preview page on its grey background ($preview_grey grey pixels)"

# Zoom In (its mnemonic on the button bar) enlarges the page past the window; End scrolls
# down to the page's lower part.
xdotool key alt+i
shoot preview-zoomed
zoomed_grey=$(grey_pixels "$out/print-preview-zoomed.png")
[ "$zoomed_grey" -lt "$preview_grey" ] || fail "Zoom In did not enlarge the page ($zoomed_grey grey pixels)"
xdotool key End
shoot preview-scrolled
moved=$(compare -metric AE "$out/print-preview-zoomed.png" "$out/print-preview-scrolled.png" null: 2>&1 || true)
moved=${moved%% *}
[ "${moved%%.*}" -gt 20000 ] 2>/dev/null || fail "End did not scroll the zoomed page ($moved pixels changed)"

xdotool key Escape
sleep 1
shoot closed
closed_grey=$(grey_pixels "$out/print-closed.png")
[ "$closed_grey" -le "$report_grey" ] || fail "the preview stayed after Close ($closed_grey grey pixels)"

xdotool key ctrl+p
wait_for 20 has_window "^Print$" || fail "the print dialog did not open"
sleep 0.5
xdotool key Return
wait_for 60 has_new_pdf || fail "no PDF came from the printer in $pdf_folder"
pdf=$(newest_pdf)
text=""
for tries in $(seq 1 50); do
    text=$(gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=txtwrite -sOutputFile=- "$pdf" 2>/dev/null || true)
    grep -q "Tabulon 1 of 1" <<<"$text" && break
    sleep 0.2
done
grep -q "Tabulon 1 of 1" <<<"$text" || fail "the printed page has no header 'Tabulon 1 of 1': $text"
grep -q "Build Server" <<<"$text" || fail "the printed page has no rows"
cp "$pdf" "$out/print-page.pdf"

xdotool key alt+f
sleep 0.5
xdotool key x
wait_for 30 lacks_window "$title" || fail "File > Exit did not close the main window"
wait "$app" || true
app=""
echo "Screenshots in $out: print-report.png, print-preview.png, print-preview-zoomed.png," \
     "print-preview-scrolled.png, print-closed.png; the printed page print-page.pdf"
