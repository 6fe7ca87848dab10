#!/usr/bin/env bash
# Builds the API reference with Doxygen from the public headers' comments into
# build/docs/html (open build/docs/html/index.html), and names every public class
# without a comment of its own.
source "$(dirname "${BASH_SOURCE[0]}")/bootstrap.sh"

tabulon_install_packages doxygen

cd "$TABULON_ROOT"
version=$(sed -nE 's/^project\(Tabulon VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
output="$TABULON_BUILD/docs"
mkdir -p "$output"

# A first pass that shows only what is documented warns about the classes that are not;
# the reference itself lists every member, documented or not.
undocumented=$( (cat docs/Doxyfile
                 echo "EXTRACT_ALL = NO"
                 echo "WARN_IF_UNDOCUMENTED = YES"
                 echo "GENERATE_HTML = NO"
                 echo "OUTPUT_DIRECTORY = $output/check") | doxygen - 2>&1 |
                grep -E 'warning: Compound .* is not documented' || true)
(cat docs/Doxyfile
 echo "PROJECT_NUMBER = $version"
 echo "OUTPUT_DIRECTORY = $output") | doxygen - 2>&1 | grep -v 'is not documented' || true
rm -rf "$output/check"

if [ -n "$undocumented" ]; then
    echo "$undocumented"
    echo "Classes above need a comment saying what they are for." >&2
fi
echo "Reference: $output/html/index.html"
