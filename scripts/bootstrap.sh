#!/usr/bin/env bash
# Installs what the build and the tests need (Debian, apt) and builds.
# Sourced by run-sample.sh, run-tests.sh and run-bench.sh.
set -euo pipefail

TABULON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The tests and the sample build into build/ as "Check" (-O1, assertions on); the
# benchmark sets its own optimised build.
TABULON_BUILD="${TABULON_BUILD:-$TABULON_ROOT/build}"
TABULON_BUILD_TYPE="${TABULON_BUILD_TYPE:-Check}"

# Arguments name further packages a script needs beyond the build's and the tests'.
tabulon_install_packages() {
    local wanted=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                  binutils-mingw-w64-x86-64 wine wine64 xvfb googletest xdotool x11-apps
                  imagemagick xauth xclip cups cups-bsd printer-driver-cups-pdf libcups2 ghostscript
                  fonts-wqy-microhei "$@")
    local missing=()
    local pkg
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures TABULON_BUILD as TABULON_BUILD_TYPE.
tabulon_configure() {
    cmake -S "$TABULON_ROOT" -B "$TABULON_BUILD" \
          -DCMAKE_TOOLCHAIN_FILE="$TABULON_ROOT/cmake/mingw-w64-x86_64.cmake" \
          -DCMAKE_BUILD_TYPE="$TABULON_BUILD_TYPE" >/dev/null
}

# Configures and builds TABULON_BUILD; arguments name the targets to build (default: all).
tabulon_build() {
    tabulon_configure
    cmake --build "$TABULON_BUILD" --parallel "$(nproc)" ${1:+--target "$@"}
}

# Starts a private Xvfb and exports DISPLAY; TABULON_XVFB_PID is set for tabulon_stop_display.
tabulon_start_display() {
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${TABULON_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
        TABULON_XVFB_PID=$!
        local i
        for i in $(seq 1 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
            kill -0 "$TABULON_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
    done
    echo "Could not start Xvfb" >&2
    return 1
}

tabulon_stop_display() {
    if [ -n "${TABULON_XVFB_PID:-}" ]; then
        kill "$TABULON_XVFB_PID" 2>/dev/null || true
        wait "$TABULON_XVFB_PID" 2>/dev/null || true
        TABULON_XVFB_PID=""
    fi
}

# Starts the prefix's wineserver, kept until tabulon_stop_wine, and Wine's own services
# before any test: started by a test instead, they would hold that test's output open, so
# CTest would wait for the last test to end before finishing it.
tabulon_start_wine() {
    mkdir -p "$TABULON_BUILD/wineprefix"
    WINEPREFIX="$TABULON_BUILD/wineprefix" wineserver -p </dev/null >/dev/null 2>&1 || true
    "$TABULON_BUILD/wine-run" wineboot </dev/null >/dev/null 2>&1 || true
}

# Starts CUPS (unless a scheduler runs already) with the cups-pdf queue "PDF" as the
# default printer, which Wine lists at its next start; TABULON_CUPSD_PID is set for
# tabulon_stop_printer when this started the scheduler.
tabulon_start_printer() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # lpstat -r succeeds either way; only its text tells.
    if ! lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
        $sudo mkdir -p /run/cups
        $sudo cupsd -f </dev/null >/dev/null 2>&1 &
        TABULON_CUPSD_PID=$!
        local i
        for i in $(seq 1 50); do
            lpstat -r 2>/dev/null | grep -qx 'scheduler is running' && break
            sleep 0.2
        done
    fi
    lpstat -p PDF >/dev/null 2>&1 ||
        $sudo lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    lpstat -d 2>/dev/null | grep -q ': PDF$' || $sudo lpadmin -d PDF
}

tabulon_stop_printer() {
    if [ -n "${TABULON_CUPSD_PID:-}" ]; then
        kill "$TABULON_CUPSD_PID" 2>/dev/null || true
        wait "$TABULON_CUPSD_PID" 2>/dev/null || true
        TABULON_CUPSD_PID=""
    fi
}

tabulon_stop_wine() {
    local prefix
    # The prefixes of other DPIs (TABULON_WINE_DPI) have wineservers of their own.
    for prefix in "$TABULON_BUILD"/wineprefix "$TABULON_BUILD"/wineprefix-dpi*; do
        [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    done
}
