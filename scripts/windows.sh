#!/usr/bin/env bash
# The Windows build, from a fresh Debian 12 machine: installs the cross-compiler, Wine and NSIS,
# builds the libraries once into a cache outside the work tree (scripts/windows-libraries.sh),
# cross-builds the program and its tests, runs the tests under Wine, makes the installer, checks
# it under Wine (scripts/windows-installer-test.sh) and prints the installer's path as its last
# line. WALLCALC_WINDOWS_CACHE names the cache folder (default ~/.cache/wallcalc-windows).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-deps.sh --windows
libraries="$(scripts/windows-libraries.sh)"
qt="$(tail -2 <<<"$libraries" | head -1)"
others="$(tail -1 <<<"$libraries")"

build=build-windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DWALL_WINDOWS_LIBRARIES="$others" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The tests, each a Windows program, under Wine in a prefix of their own made afresh. Wine would
# offer a running CUPS server's queues as Windows printers; the tests see none, whatever runs.
export WINEPREFIX="$PWD/$build/wine-prefix"
export CUPS_SERVER="$PWD/$build/no-print-server.sock"
rm -rf "$WINEPREFIX"
scripts/wine-run.sh --init
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
/usr/lib/wine/wineserver -k || true
trap - EXIT
unset CUPS_SERVER

# The installer, laid out as installed, then installed, used and removed under Wine.
version="$(sed -n 's/^project(wallcalc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
rm -rf "$build/stage"
cmake --install "$build" --prefix "$build/stage" --strip >/dev/null
setup="$(scripts/windows-installer.sh "$build/stage" "$version" "$build" | tail -1)"
# The installed program is compared with the Linux build of the report tool.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target wallcalc-report >/dev/null
scripts/windows-installer-test.sh --use "$build/installed" "$setup"
echo "$setup"
