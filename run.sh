#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are not set); start it from a graphical session" >&2
    exit 1
fi

scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build build --parallel "$(nproc)" --target wallcalc
# A first run gets the starter catalogues and walls; an existing data folder is never touched.
if [[ ! -e build/bin/data ]]; then
    cp -r examples build/bin/data
    echo "run.sh: no data folder yet; copied the starter data from examples/ to build/bin/data"
fi
exec build/bin/wallcalc
