#!/usr/bin/env bash
# Cross-builds the program, its tests and the report tool for 64-bit Windows in build-windows
# (the "windows" preset), with the libraries scripts/windows-libraries.sh has put in its cache.
# It builds no library: while the cache lacks them it fails and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

libraries="$(scripts/windows-libraries.sh --cached)"
WALLCALC_WINDOWS_QT="$(tail -2 <<<"$libraries" | head -1)"
WALLCALC_WINDOWS_LIBRARIES="$(tail -1 <<<"$libraries")"
export WALLCALC_WINDOWS_QT WALLCALC_WINDOWS_LIBRARIES
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
