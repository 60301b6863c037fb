#!/usr/bin/env bash
# Installs what is missing, checks that every source file is formatted (.clang-format), builds
# everything and runs every test through ctest, headless.
# The printing tests print through a real CUPS server that this script starts and stops; where
# it cannot be started they skip and say why.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
scripts/check-format.sh
cmake --preset linux
cmake --build --preset linux --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export WALLCALC_PRINT_OUT="$PWD/build/print-out"
trap 'scripts/print-server.sh stop' EXIT
scripts/print-server.sh start || echo "test.sh: no print server; the printing tests will be skipped"
ctest --preset linux "$@"
