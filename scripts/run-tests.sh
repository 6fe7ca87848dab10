#!/usr/bin/env bash
# Builds Tabulon and runs every test executable under Wine on a private Xvfb.
source "$(dirname "${BASH_SOURCE[0]}")/bootstrap.sh"

tabulon_install_packages
tabulon_build

cleanup() { tabulon_stop_wine; tabulon_stop_display; tabulon_stop_printer; }
trap cleanup EXIT
tabulon_start_printer
tabulon_start_display
tabulon_start_wine

status=0
cd "$TABULON_BUILD"
ctest --output-on-failure --parallel 2 --timeout 900 "$@" > ctest.log 2>&1 || status=$?
grep -v '^$' ctest.log | grep -E -v '^(Test project|      Start|[ 0-9]+/[ 0-9]+ Test)' | grep -E -v 'tests passed' | grep -E -i 'fail|error' | head -40 || true
grep -E '^[0-9]+% tests passed' ctest.log || { tail -20 ctest.log; status=1; }
exit $status
