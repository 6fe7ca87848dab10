#!/usr/bin/env bash
# Builds Tabulon and runs the population benchmark under Wine.
# Usage: ./scripts/run-bench.sh [N...]   record counts (default 1000 100000 1000000)
# Prints "name records ms baseline_ms ratio" lines. Wine creates windows only with an X
# display, and the interactive figures paint on screen: a private Xvfb serves.
source "$(dirname "${BASH_SOURCE[0]}")/bootstrap.sh"

# Measured optimised, in a build of its own beside the tests' build/.
TABULON_BUILD="$TABULON_ROOT/build-release"
TABULON_BUILD_TYPE=Release

tabulon_install_packages
tabulon_build tabulon_bench

cleanup() { tabulon_stop_wine; tabulon_stop_display; }
trap cleanup EXIT
tabulon_start_display

counts=$(IFS=,; echo "$*")
"$TABULON_BUILD/wine-run" "$TABULON_BUILD/bench/Tabulon.Bench.exe" ${counts:+--records "$counts"}
