#!/usr/bin/env bash
# Installs the build into a fresh prefix, builds the example program against that prefix
# with find_package alone and runs its self-test under Wine.
# Usage: ExampleFromPackage.sh CMAKE BUILD_DIR EXAMPLE_SOURCE WORK_DIR WINE_RUN
set -euo pipefail
cmake="$1" build="$2" example="$3" work="$4" wine_run="$5"

prefix="$work/prefix"
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# Nothing of the source tree is on the example's paths: only the prefix.
"$cmake" -S "$example" -B "$work/example" -DCMAKE_PREFIX_PATH="$prefix" \
         -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Tabulon/mingw-w64-x86_64.cmake" >/dev/null
"$cmake" --build "$work/example" --parallel 2 >/dev/null

"$wine_run" "$work/example/TabulonExample.exe" --self-test
