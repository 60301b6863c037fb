#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian's wine64), in the prefix $WINEPREFIX, quietly;
# ctest's emulator for the Windows build. `wine-run.sh --init` makes the prefix first.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Wine keeps the Unix QT_* variables from Windows programs (they are meant for Wine's own
# toolkit); handed over as WINEQT_* they reach the program as QT_* (QT_QPA_PLATFORM=offscreen).
while IFS='=' read -r name value; do
    export "WINE$name=$value"
done < <(env | grep '^QT_[A-Z_]*=' || true)
wine=/usr/lib/wine/wine64
# --init: the prefix made, and its server kept running until `wineserver -k`, so that programs
# started one after another never meet a server on its way out. Wine's own services start with
# the first program and stay with the server: started here, with no output to hold open, they
# never keep a test's output pipe (and ctest waiting on it).
if [[ "${1:-}" == --init ]]; then
    "$wine" wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    /usr/lib/wine/wineserver -p
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1
    exit 0
fi
exec "$wine" "$@"
