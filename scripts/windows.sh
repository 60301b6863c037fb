#!/usr/bin/env bash
# The Windows build, from a fresh Debian 12 machine, in its steps (each can be run alone once
# the one before it has run):
#   scripts/windows-libraries.sh  Qt and the libraries, built once into a cache outside the work
#                                 tree (WALLCALC_WINDOWS_CACHE, default ~/.cache/wallcalc-windows)
#   scripts/windows-build.sh      the program and its tests, cross-built in build-windows
#   scripts/windows-test.sh       the tests under Wine (extra arguments here go to ctest)
#   scripts/windows-package.sh    the installer, made and checked under Wine
# Prints the installer's path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-deps.sh --windows
scripts/windows-libraries.sh >/dev/null
scripts/windows-build.sh
scripts/windows-test.sh "$@"
scripts/windows-package.sh
