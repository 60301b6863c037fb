#!/usr/bin/env bash
# Makes the Windows installer from the Windows build (scripts/windows-build.sh), laid out as
# installed, then checks it under Wine: installed, used against the Linux build of the report
# tool (built here), and removed (scripts/windows-installer-test.sh). Prints the installer's path
# as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-windows
[[ -f "$build/CMakeCache.txt" ]] || { echo "windows-package: no Windows build in $build: run scripts/windows-build.sh" >&2; exit 1; }
version="$(sed -n 's/^project(wallcalc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
rm -rf "$build/stage"
cmake --install "$build" --prefix "$build/stage" --strip >/dev/null
setup="$(scripts/windows-installer.sh "$build/stage" "$version" "$build" | tail -1)"
cmake --preset linux >/dev/null
cmake --build --preset linux --parallel "$(nproc)" --target wallcalc-report >/dev/null
scripts/windows-installer-test.sh --use "$build/installed" "$setup"
echo "$setup"
