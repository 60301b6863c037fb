#!/usr/bin/env bash
# Runs a Windows program under Wine (Debian's wine64), in the prefix $WINEPREFIX, quietly;
# ctest's emulator for the Windows build. `wine-run.sh --init` makes the prefix first.
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=/usr/lib/wine/wine64
if [[ "${1:-}" == --init ]]; then
    "$wine" wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    exit 0
fi
exec "$wine" "$@"
