#!/usr/bin/env bash
# Builds the Debian package of the program from the Release build in build/ and prints its
# path as the last line: sudo apt install ./build/wallcalc_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build build --parallel "$(nproc)" --target wallcalc wallcalc-report compressed_docs
# cpack ends with "CPack: - package: <path> generated."
log=$(cd build && cpack -G DEB)
package=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")
[[ -f "$package" ]] || { echo "$log" >&2; echo "package.sh: cpack made no package" >&2; exit 1; }
echo "$package"
