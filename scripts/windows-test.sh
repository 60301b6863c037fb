#!/usr/bin/env bash
# Runs the Windows tests (scripts/windows-build.sh built them), each a Windows program, under
# Wine in a prefix of their own made afresh. Extra arguments go to ctest (-R regex, ...).
# Wine would offer a running CUPS server's queues as Windows printers; the tests see none,
# whatever runs.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-windows
[[ -f "$build/CTestTestfile.cmake" ]] || { echo "windows-test: no Windows build in $build: run scripts/windows-build.sh" >&2; exit 1; }
export WINEPREFIX="$PWD/$build/wine-prefix"
export CUPS_SERVER="$PWD/$build/no-print-server.sock"
rm -rf "$WINEPREFIX"
scripts/wine-run.sh --init
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
ctest --preset windows "$@"
